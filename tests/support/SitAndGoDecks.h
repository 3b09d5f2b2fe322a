#pragma once

// The decks that play the development server's "Sit'n'Go Six" (room 401: six places, a fee of
// 1,000, stacks of 1,500, prizes of 50, 30 and 20 percent) to its end in three hands, the guest
// all in every hand. The guest registers first and takes seat 0; the computer players fill seats
// 1 to 5 (Ada, Boris, Chen, Dara, Emil). Each deck gives the hole cards round the table from the
// seat left of the button, then the burn card and the flop, the burn card and the turn, the burn
// card and the river; the boards pair nobody and make no straight or flush.
namespace testsupport::sitandgo {

inline constexpr const char* kRoom = "401";

// Hand 1, button the guest: Ada kings and Boris queens go all in against the guest's aces; Chen,
// Dara and Emil hold nothing and fold. Places 5 and 6, which pay nothing.
inline constexpr const char* kFirstHand =
    "KING_SPADES QUEEN_SPADES SEVEN_CLUBS EIGHT_CLUBS NINE_CLUBS ACE_SPADES "
    "KING_HEARTS QUEEN_HEARTS TWO_DIAMONDS THREE_DIAMONDS FOUR_DIAMONDS ACE_HEARTS "
    "EIGHT_SPADES SIX_CLUBS JACK_DIAMONDS THREE_HEARTS FOUR_CLUBS NINE_SPADES FIVE_CLUBS TWO_SPADES";
// Hand 2, button Chen (seat 3), dealt from Dara: Dara queens, Emil nothing, the guest aces, Chen
// kings. Places 3 (paid) and 4.
inline constexpr const char* kSecondHand =
    "QUEEN_CLUBS SEVEN_HEARTS ACE_CLUBS KING_CLUBS QUEEN_DIAMONDS TWO_CLUBS ACE_DIAMONDS "
    "KING_DIAMONDS EIGHT_SPADES SIX_HEARTS JACK_SPADES THREE_HEARTS FOUR_CLUBS NINE_SPADES "
    "FIVE_CLUBS TWO_SPADES";
// The same hand where the guest's jacks lose to the aces of Emil, who had folded before: Emil
// takes the main pot and the guest keeps what the others could not cover.
inline constexpr const char* kEmilWinsSecondHand =
    "QUEEN_CLUBS ACE_CLUBS JACK_CLUBS KING_CLUBS QUEEN_DIAMONDS ACE_DIAMONDS JACK_HEARTS "
    "KING_DIAMONDS EIGHT_SPADES SIX_HEARTS NINE_SPADES THREE_HEARTS FOUR_CLUBS FIVE_SPADES "
    "SEVEN_CLUBS TWO_SPADES";
// Hand 3, heads-up with Emil on the button, dealt from the guest.
inline constexpr const char* kGuestWinsLastHand =
    "ACE_SPADES KING_SPADES ACE_HEARTS KING_HEARTS EIGHT_SPADES SIX_CLUBS JACK_DIAMONDS "
    "THREE_HEARTS FOUR_CLUBS NINE_SPADES FIVE_CLUBS TWO_SPADES";
inline constexpr const char* kGuestLosesLastHand =
    "KING_SPADES ACE_SPADES KING_HEARTS ACE_HEARTS EIGHT_SPADES SIX_CLUBS JACK_DIAMONDS "
    "THREE_HEARTS FOUR_CLUBS NINE_SPADES FIVE_CLUBS TWO_SPADES";

}  // namespace testsupport::sitandgo

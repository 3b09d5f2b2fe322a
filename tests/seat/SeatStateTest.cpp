/*
 * Sends the seat the records a server can give about a player and checks the state, cards, badge,
 * bubble and announcements that follow. Records travel over the event bus, and a seat acts on
 * those naming its own player, though an initial state for another player still affects the own
 * seat's backs. Many tests run a table of cases on one seat, so what a case leaves behind is
 * either reset at the top of the loop or deliberately carried into the next case.
 */
#include <string>
#include <vector>

#include "SeatFixture.h"
#include "core/holders/DirectoryHolder.h"
#include "data/records/ChatMessageData.h"
#include "table/RightUIController.h"
#include "table/SeatObjects.h"

namespace seat_test {
namespace {

using SeatStates = SeatFixture;

constexpr double kFrame = 1.0 / 60.0;

TEST_F(SeatStates, EveryInitialStateRecordHidesTheOwnSeatsBacks) {
    UserViewController& own = BuildSeat("OwnSeat");
    Occupy(3, 1000);
    Occupy(own, kOwnId, 1000);
    Holder().gameInfo->round = "FLOP";
    // The two seats start opposite to what is expected, the own backs shown and the other's
    // hidden, so that one record has to change both.
    own.SetCards(true, 2);
    seat->SetCards(false, 0);
    Bus().SendOnUserInitEvent("3", PlayerState::Play);
    EXPECT_FALSE(own.cards.movingCards[0]->activeSelf()) << "a record naming another player";
    EXPECT_TRUE(seat->cards.movingCards[0]->activeSelf()) << "a player in the hand shows his backs";
    EXPECT_TRUE(seat->cards.movingCards[1]->activeSelf());
    EXPECT_FALSE(seat->cards.movingCards[2]->activeSelf()) << "two backs at Texas";
    EXPECT_EQ(seat->playerState, PlayerState::Play);
}

TEST_F(SeatStates, InitialStatesSetTheSeatAndGreyThoseOutOfTheHand) {
    struct Case {
        PlayerState state;
        std::string round;
        bool backs, greyed;
    };
    // Backs need both a player in the hand and a round with cards out: Play at FLOP shows them,
    // Play at START_GAME does not, yet neither is greyed. A player sitting out from the next round
    // still counts as in the hand.
    const std::vector<Case> cases = {
        {PlayerState::Play, "FLOP", true, false},
        {PlayerState::Play, "START_GAME", false, false},
        {PlayerState::SitIn, "FLOP", false, true},
        {PlayerState::NoMoney, "END_GAME", false, true},
        {PlayerState::Fold, "FLOP", false, true},
        {PlayerState::AllIn, "TURN", true, false},
        {PlayerState::SitOut, "START_GAME", false, true},
        {PlayerState::SitOutNextRound, "RIVER", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(table_seat::StateName(c.state) + " at " + c.round);
        Occupy(3, 1000);
        // Clears the grey look and the backs of the previous case, so the values checked come from
        // this record.
        seat->isDisable = false;
        seat->SetCards(false, 0);
        Holder().gameInfo->round = c.round;
        Bus().SendOnUserInitEvent("3", c.state);
        EXPECT_EQ(seat->playerState, c.state);
        EXPECT_EQ(seat->cards.movingCards[0]->activeSelf(), c.backs);
        EXPECT_EQ(seat->isDisable, c.greyed);
        seat->SetPlaceToDefault();
    }
}

TEST_F(SeatStates, ThePlayerSeatedAgainInAnyStateGetsTheChatButton) {
    // The bar sits under the table manager's object, where the table's context gathers its parts,
    // and is added before the own seat is built. A part added after the seats needs HandContext.
    auto& bar = world.CreateObject("RightUIController", &table->gameObject())
                    .AddComponent<RightUIController>();
    bar.chatButton = &world.CreateObject("ChatButton");
    UserViewController& own = BuildSeat("OwnSeat");
    Holder().gameInfo->round = "FLOP";
    for (PlayerState state :
         {PlayerState::SitIn, PlayerState::Play, PlayerState::NoMoney, PlayerState::Fold,
          PlayerState::AllIn, PlayerState::SitOut, PlayerState::SitOutNextRound}) {
        SCOPED_TRACE(table_seat::StateName(state));
        Occupy(own, kOwnId, 1000);
        // Hidden before each record, so a button left on by the previous state cannot pass the
        // check.
        bar.chatButton->SetActive(false);
        Bus().SendOnUserInitEvent(std::to_string(kOwnId), state);
        EXPECT_TRUE(bar.chatButton->activeSelf());
        own.SetPlaceToDefault();
    }
    // Another player's record leaves the own bar alone.
    Occupy(3, 1000);
    bar.chatButton->SetActive(false);
    Bus().SendOnUserInitEvent("3", PlayerState::Play);
    EXPECT_FALSE(bar.chatButton->activeSelf());
}

TEST_F(SeatStates, OnlyANewSitInIsAnnounced) {
    Occupy(3, 1000);
    Holder().gameInfo->round = "END_GAME";
    std::vector<int> sitIns;
    Bus().SitInUser.Add([&](int id) { sitIns.push_back(id); });
    // Both records raise the sit-in event, but only the first changes the state, so the chat gets
    // one line while sitIns holds 3 twice.
    Bus().SendOnUserUpdateEvent("3", PlayerState::SitIn);
    Bus().SendOnUserUpdateEvent("3", PlayerState::SitIn);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].text, "joined the game");
    EXPECT_EQ(sitIns, (std::vector<int>{3, 3}));
    Bus().SendOnUserUpdateEvent("4", PlayerState::Fold);
    // An id must be a number to its last character: "3x" is not read as 3. A record with the state
    // None is ignored as well.
    Bus().SendOnUserUpdateEvent("3x", PlayerState::Fold);
    EXPECT_EQ(seat->playerState, PlayerState::SitIn);
    Bus().SendOnUserUpdateEvent("3", PlayerState::None);
    EXPECT_EQ(seat->playerState, PlayerState::SitIn);
}

TEST_F(SeatStates, AShownCardTurnsUpOnlyItsOwnSlot) {
    Occupy(3, 1000);
    seat->SetCards(true, 2);
    auto& face = world.CreateObject("Face");
    auto& renderer = face.AddComponent<engine::ui::SpriteRenderer>();
    renderer.SetSprite(engine::ui::Sprite::FromFile("ACE_SPADES", "ace.png"));
    // The card's name in the record leads to this object, whose sprite the seat then shows on its
    // own card image.
    table->Cards.spades.ACE = &face;
    struct Case {
        int index;
        std::vector<bool> shown;
        bool wrong;
    };
    const std::vector<Case> cases = {
        {0, {true, false}, false},
        {1, {true, true}, false},
        {2, {false, false}, true},
        {-1, {false, false}, true},  // a negative index from the server is no "all cards"
    };
    // The order of the cases matters: index 1 runs without a reset, on top of the card opened by
    // index 0, and so expects both cards up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Here -1 stands for all cards, so a -1 from the server must be refused instead of being
        // passed on with that meaning.
        if (c.index == 0 || c.wrong) seat->EnableTexasCards(false, -1);
        // A capture for each case keeps an earlier "Wrong index" line from counting for a later
        // one.
        testsupport::LogCapture lines;
        Bus().SendOnShowHand(3, c.index, "ACE_SPADES");
        EXPECT_FALSE(seat->cards.movingCards[0]->activeSelf());
        EXPECT_EQ(seat->cards.texasCards[0]->activeSelf(), c.shown[0]);
        EXPECT_EQ(seat->cards.texasCards[1]->activeSelf(), c.shown[1]);
        EXPECT_EQ(lines.Contains("Wrong index"), c.wrong);
        // The image is looked up by the index itself, which would be out of range for 2 and -1.
        if (!c.wrong) {
            const auto* image = seat->cards.texasCards[c.index]->GetComponent<engine::ui::Image>();
            ASSERT_TRUE(image->sprite);
            EXPECT_EQ(image->sprite->name(), "ACE_SPADES");
        }
    }
}

TEST_F(SeatStates, ALeavingPlayersSeatIsFreedForAWatcherAndHiddenForASeatedPlayer) {
    int leaves = 0;
    Bus().LeaveUser.Add([&] { ++leaves; });
    Occupy(3, 1000);
    // For a watcher the freed seat stays visible with its play button, so that he can take it, and
    // LeaveUser is raised. For a seated player the seat is hidden and the count stays at 1.
    Holder().userState = UserState::Room;
    Bus().SendOnLeaveUser(4);
    EXPECT_EQ(seat->userId, 3) << "another player's leave";
    Bus().SendOnLeaveUser(3);
    EXPECT_EQ(seat->userId, 0);
    EXPECT_TRUE(seat->identity.buttonPlay->activeSelf());
    EXPECT_TRUE(seatObject->activeSelf());
    EXPECT_EQ(leaves, 1);

    Occupy(3, 1000);
    Holder().userState = UserState::Play;
    Bus().SendOnLeaveUser(3);
    EXPECT_FALSE(seatObject->activeSelf());
    Bus().SendOnLeaveUser(3);  // a hidden seat hears nothing
    EXPECT_EQ(leaves, 1);
}

TEST_F(SeatStates, VipLevelsFromTheServerAreNumbersOrNothing) {
    seat->identity.vipIcons.assign(5, engine::ui::Sprite::FromFile("vip", "vip.png"));
    Occupy(3, 1000);
    struct Case {
        std::string level;
        bool shown;
    };
    // The order matters: levels 4 and 3 show the badge, 2 and 1 hide it, and what is not a usable
    // number leaves it as it was. "3" therefore comes before the texts, and the final "1" shows
    // that the badge can still be hidden. The twenty-digit level is too large for a 64-bit integer
    // and is treated like text.
    const std::vector<Case> cases = {
        {"4", true},
        {"2", false},
        {"3", true},
        {"abc", true},
        {"12x", true},
        {"", true},
        {"99999999999999999999", true},
        {"1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Bus().SendOnUserVipUpdate("3", c.level);
        EXPECT_EQ(seat->identity.vipIcon->gameObject().activeSelf(), c.shown)
            << "text kept the badge";
    }
}

TEST_F(SeatStates, AChatLineShowsInTheBubbleUnlessLockedOrIgnored) {
    Occupy(3, 1000);
    ChatMessageData message;
    message.playerId = 3;
    message.message = "<b>hi</b>";
    struct Case {
        const char* what;
        bool locked, ignored, shown;
    };
    const std::vector<Case> cases = {
        {"shown", false, false, true},
        {"locked", true, false, false},
        {"ignored", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->LockChat = c.locked;
        DirectoryHolder::Instance()->userData->ignored.clear();
        if (c.ignored) DirectoryHolder::Instance()->userData->ignored.push_back({"3", "", ""});
        // The bubble and the kept lines are cleared for each case, since the first case leaves
        // both filled.
        seat->chatField->chatField->SetActive(false);
        chat.clear();
        Bus().GetChatMsg(message);
        EXPECT_EQ(seat->chatField->chatField->activeSelf(), c.shown);
        // The lock and the ignore list hold back the dealer-chat line along with the bubble.
        EXPECT_EQ(chat.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(seat->chatField->textField->text, "<b>hi</b>");
            // With rich text off, the tags a player types appear as plain characters instead of
            // styling the line.
            EXPECT_FALSE(seat->chatField->textField->richText);
        }
    }
    world.AdvanceSeconds(2, kFrame);
}

}  // namespace
}  // namespace seat_test

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Decimal.h"

// Free chip transfers and brags: the requests' replies and the rules that turn them into
// popups and wall posts.
namespace economy {

// What a chips-limit answer opens toward the receiver.
struct FreeTransferOffer {
    // The popup's message when the transfer is refused before it is sent: "Daily Limit Reached!"
    // for an amount of 0, "You don't have enough chips!" for more than the balance.
    std::optional<std::string> refusal;
    // Otherwise the transfer popup's data: receiver id, name, amount, limit, what is left.
    std::vector<std::string> popup;
};

// The offer of a chips-limit answer; nothing for an answer that does not read or is no success.
std::optional<FreeTransferOffer> ReadFreeTransferOffer(std::string_view answer,
                                                       const std::string& playerId,
                                                       const std::string& playerName,
                                                       const Decimal& balance);

// Asks for the allowance toward the player and opens what its answer gives (the transfer popup
// or the refusal).
void OfferFreeTransfer(const std::string& playerId, const std::string& playerName);

// The message of a refused free transfer: "You don't have enough chips!" when the reply says
// "Not enough money", else "Daily Limit Reached!".
const std::string& FreeTransferRefusal(std::string_view reply);

// Sends a free transfer. Its reply: a success posts "chips-send" to the own wall, a refusal
// shows its message; either way the balance is read again. A reply that does not read does
// nothing more.
void SendFreeChips(const std::string& userId);
void FreeTransferReply(const std::string& reply);

// The brag's feed kind by the two ranks: "brag-equal", "brag-lower" (the friend ranks above)
// or "brag-higher".
std::string_view BragKind(int myRank, int friendRank);

// Asks for the ranks and posts the brag to the friend's wall.
void BragToFriend(const std::string& userId);
void BragReply(const std::string& reply);

}  // namespace economy

/*
 * Runs free chip transfers and brags, each as a request whose reply comes back to a function here.
 * A transfer starts with the limit request, whose answer opens either the transfer popup or a
 * refusal; sending is a separate step, and its reply leads to a wall post or a message. A brag
 * fetches both ranks and posts text chosen by comparing them. Replies that cannot be parsed are
 * logged and go no further.
 */
#include "economy/ChipTransfers.h"

#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/Shop.h"
#include "economy/WallPost.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "ui/PopupViewManager.h"

namespace economy {

namespace {

void ShowMessage(const std::string& text) {
    // Without a popup manager the message is dropped.
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {text});
}

// A count the server sends as text; 0 when it is none.
long long Count(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        // The whole text must be a number: "250" gives 250, but "250x" stops after 3 of 4
        // characters and gives 0.
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        // stoll throws for text with no number, such as an empty one, and for a value beyond long
        // long.
        return 0;
    }
}

}  // namespace

std::optional<FreeTransferOffer> ReadFreeTransferOffer(std::string_view answer,
                                                       const std::string& playerId,
                                                       const std::string& playerName,
                                                       const Decimal& balance) {
    auto limit = core::json::Read<ChipsLimit>(answer);
    if (!limit) {
        engine::Log::Warning("chips limit not read: " + limit.error().Describe());
        return std::nullopt;
    }
    if (!limit->success) return std::nullopt;
    FreeTransferOffer offer;
    // Zero is tested first, so a player with an empty balance and no allowance sees the daily
    // limit message. An amount equal to the balance passes both tests.
    if (limit->amount.IsZero()) {
        offer.refusal = ErrorMsg::GetError(Error::Daily_Limit_Reached);
    } else if (limit->amount > balance) {
        offer.refusal = ErrorMsg::GetError(Error::Not_Enough_Chips);
    } else {
        // The last entry is the limit less what was sent: a limit of "1000" and a send of "250"
        // give "750".
        offer.popup = {playerId, playerName, limit->amount.ToString(), limit->limit,
                       std::to_string(Count(limit->limit) - Count(limit->send))};
    }
    return offer;
}

void OfferFreeTransfer(const std::string& playerId, const std::string& playerName) {
    ConnectionManager* connection = services::Connection();
    if (!connection) return;
    // The id and name are captured by value, since the caller's references may be gone when the
    // answer arrives.
    connection->GetChipsLimit(
        [playerId, playerName](const std::string& answer) {
            const PlayerHolder* holder = PlayerHolder::Instance();
            // The balance is read when the answer arrives, not when the request is made. With no
            // player info it is zero, so a positive amount is refused as more than the balance.
            const Decimal balance =
                holder && holder->userInfo() ? holder->userInfo()->balance : Decimal();
            auto offer = ReadFreeTransferOffer(answer, playerId, playerName, balance);
            if (!offer) return;
            if (offer->refusal) return ShowMessage(*offer->refusal);
            PopupViewManager* popups = PopupViewManager::Instance();
            if (!popups) return;
            popups->OpenPopup(WindowType::SendChips, WindowState::Null, offer->popup);
            // The profile window is taken off the stack only once the transfer popup has been
            // opened; a refusal leaves it there.
            popups->RemovePopupFromStackFromType(WindowType::ProfileRoot);
        },
        playerId);
}

const std::string& FreeTransferRefusal(std::string_view reply) {
    // The raw reply is searched, not a parsed field, so the match depends on the exact wording and
    // case.
    return ErrorMsg::GetError(reply.find("Not enough money") != std::string_view::npos
                                  ? Error::Not_Enough_Chips
                                  : Error::Daily_Limit_Reached);
}

void SendFreeChips(const std::string& userId) {
    if (ConnectionManager* connection = services::Connection())
        connection->SendChips(userId, FreeTransferReply);
}

void FreeTransferReply(const std::string& reply) {
    auto answer = core::json::Read<SendChipsResponseObject>(reply);
    if (!answer) {
        engine::Log::Warning("free transfer reply not read: " + answer.error().Describe());
        return;
    }
    if (answer->success) {
        PostToWall("chips-send", {}, {}, Picture::Required);
    } else {
        ShowMessage(FreeTransferRefusal(reply));
    }
    // Reached after both a success and a refusal, but not after the early return above.
    if (ConnectionManager* connection = services::Connection()) connection->GetUserInfo();
}

std::string_view BragKind(int myRank, int friendRank) {
    if (myRank == friendRank) return "brag-equal";
    // A smaller number is a better rank: mine 5 against a friend's 2 gives "brag-lower".
    return friendRank < myRank ? "brag-lower" : "brag-higher";
}

void BragToFriend(const std::string& userId) {
    if (ConnectionManager* connection = services::Connection())
        connection->BragToFriend(userId, BragReply);
}

void BragReply(const std::string& reply) {
    auto answer = core::json::Read<BragResponseObject>(reply);
    // The order matters: the two blocks may be looked at only once the answer itself is known to
    // have been read.
    if (!answer || !answer->my_data || !answer->friend_data) {
        engine::Log::Warning("brag reply not read");
        return;
    }
    const int mine = answer->my_data->rank;
    const int theirs = answer->friend_data->rank;
    // The bracketed keys are the placeholders to be replaced by the ranks, and the friend's
    // facebookId picks the wall.
    PostToWall(BragKind(mine, theirs), answer->friend_data->facebookId,
               {{"[my_rank]", std::to_string(mine)}, {"[friend_rank]", std::to_string(theirs)}});
}

}  // namespace economy

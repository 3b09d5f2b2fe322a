#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "core/EventTypes.h"
#include "core/Singleton.h"
#include "core/UserState.h"
#include "data/Decimal.h"
#include "data/records/CurrentUserInfo.h"
#include "data/records/GameInfo.h"
#include "data/records/GetXP.h"
#include "data/records/PvpRoomReady.h"
#include "data/records/RoomInfo.h"
#include "data/records/SitNGoWinner.h"
#include "data/records/UserInfo.h"
#include "data/records/UserProfile.h"
#include "engine/event/Event.h"

// The game server's view of the signed-in player: who he is and his chips, where he is, the
// running hand and the room, the profile being looked at, the Sit'n'Go results waiting to be
// shown, and the one-to-one challenge in play with its "ready" message. The records start as empty records
// and are replaced whole; the player's own record (`info`) is absent until the login event.
class PlayerHolder : public Singleton<PlayerHolder> {
  public:
    std::string gameType;  // "poker" or "sitngo": the word in the game server's table paths
    UserState userState = UserState::None;
    std::optional<UserInfo> info;
    std::optional<CurrentUserInfo> currentUserInfo = CurrentUserInfo{};
    std::chrono::system_clock::time_point timeBonusDate{};
    std::optional<GameInfo> gameInfo = GameInfo{};
    std::optional<RoomInfo> roomInfo = RoomInfo{};
    std::optional<UserProfile> userProfile = UserProfile{};
    bool pvpFailed = false;
    PvpRoomReady pvpRoomData;
    // A one-to-one challenge in play: the other player's id and the challenge's number, as
    // decimal text. `pvpPending` is the challenge this player sent, kept until an answer to it
    // has been handled (a cancel keeps it, so that a late acceptance is answered); `pvpAccepted`
    // the challenge he accepted, kept until its room announcement has been handled.
    struct PvpChallenge {
        std::string opponentId;
        std::string aaid;
        bool operator==(const PvpChallenge&) const = default;
    };
    std::optional<PvpChallenge> pvpPending;
    std::optional<PvpChallenge> pvpAccepted;
    CurrentUserData userData;  // the live balance
    // Raised with this holder as sender and empty arguments; nothing in the client listens.
    using SenderEvent = engine::Event<const PlayerHolder&, const EventArgs&>;
    SenderEvent OnInit;
    SenderEvent OnLevelUp;

    const std::optional<UserInfo>& userInfo() const { return info; }
    // Stores the player's record and takes its balance as the live balance.
    void SetUserInfo(UserInfo value);
    void OnInitUserInfo();

    // The poker variant, "texas" or "omaha", kept in the stored setting "pokerType".
    std::string pokerType() const;
    void SetPokerType(const std::string& type);

    const Decimal& Balance() const { return userData.balance; }
    // The balance update: the live balance and, once the player's record exists, its balance.
    void UpdateBalance(const Decimal& amount);

    std::deque<SitNGoWinner>& GetWinners() { return sngWinner; }
    int WinnerCount() const { return static_cast<int>(sngWinner.size()); }
    void AddSNGWinner(SitNGoWinner winner);
    // The oldest queued result, taken off the queue; none when the queue is empty.
    std::optional<SitNGoWinner> GetSNGWinner();

    // Takes a higher level from the XP event, hands it to the level-up popup and raises
    // OnLevelUp; in every case adds the XP gained.
    void UpdateLevel(const GetXP& update);
    void LevelUp() { OnLevelUp.Raise(*this, EventArgs{}); }
    void SendOnInit() { OnInit.Raise(*this, EventArgs{}); }

    // The photo of the seated player with that id; empty (and the error "Invalid id") for none.
    std::string GetUserPhoto(int userId) const;

    int MessageReceiverId() const { return messageReceiverId; }
    void SetMessageReceiverId(int id) { messageReceiverId = id; }
    // Private messages and one-to-one requests go to the player of the shown profile.
    void ChangeMessageReceiver();

    // Prepares the "1x1_ready" message for the sender of a one-to-one request.
    void SetPvpRoomData(const std::string& senderId, const std::string& aaid,
                        const std::string& senderName, const std::string& roomId);

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    std::deque<SitNGoWinner> sngWinner;
    int messageReceiverId = 0;
};

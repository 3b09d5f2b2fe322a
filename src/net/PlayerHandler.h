#pragma once

#include <cstdint>
#include <string>

#include "core/ApplicationState.h"
#include "core/RequestStatus.h"
#include "core/Singleton.h"
#include "data/json/JsonValue.h"
#include "data/records/Bonuses.h"
#include "engine/event/Event.h"
#include "engine/loop/Task.h"

class PlayerPopups;

// Turns the game server's realtime events about the signed-in player into state and screens.
// The envelope dispatch calls one operation per event with the event's payload; the application
// controller starts the seat layout and start-screen tasks when it builds those screens. The
// login event decides where the player lands after every sign-in: back at his table, or on the
// start screen. Screens and the application controller are reached through the interfaces of
// this layer (ApplicationControl, TableView, StartScreenPanel, PlayerPopups); while one of them
// is missing, the step that needs it is skipped with a log line.
class PlayerHandler : public Singleton<PlayerHandler> {
  public:
    explicit PlayerHandler(PlayerPopups& popups);

    engine::Event<> OnLogin;
    // Raised when the player's own VIP level rose: the social posting posts the "vip" wall post
    // (when the player is signed in to the social network).
    engine::Event<> OnVipWallPost;

    void SendOnLogin() { OnLogin.Raise(); }

    // "LoginEvent": the player record, and the table he is at, if any.
    void LoginPlayer(const core::json::JsonTable& data);
    // The player channel's "JoinRoomEvent": the table just joined. Enters the room only with a
    // readable table; without one the join's waiters learn it was refused. True when the table
    // was taken.
    bool JoinRoom(const core::json::JsonTable& data);
    // "PocketCardsEvent": starts InitCards.
    void PocketCards(const core::json::JsonTable& data);
    // "ErrorEvent": the popup of its code.
    void ErrorPlayer(const core::json::JsonTable& data);
    // "NotificationEvent": buddy, gift, VIP and balance notifications.
    void GetNotification(const core::json::JsonTable& data);
    // "JackpotEvent" (while at a table): the player's own jackpot win.
    void GetJackpot(const core::json::JsonTable& data);
    // "AchievementEvent": the new-achievement popup.
    void GetAchievement(const core::json::JsonTable& data);
    // "PrivateMessageEvent": private messages and the one-to-one match handshake.
    void GetPrivateMessage(const core::json::JsonTable& data);
    // The Sit'n'Go has started: its waiting notice goes.
    void SNG_GameStarted();
    // Applies a collected time bonus; stops at the first step that cannot be done.
    void GetTimeBonus(const Collect_TimeBonus& bonus);

    // The one-to-one match handshake (PlayerHandlerPvp.cpp). An answer or a room announcement
    // counts only when it comes from the player of the challenge in play, with its number, and
    // only once; every step that waits for the server ends on its event or after
    // kPvpStepSeconds.
    static constexpr double kPvpStepSeconds = 20;
    // Challenges the player with that id: false, with nothing sent, while he refused one of this
    // player's challenges within the anti-spam hold; otherwise the challenge goes out and waits
    // for its answer.
    bool SendChallenge(const std::string& opponentId);
    // The challenged player's answers from his request popup.
    void AcceptChallenge(const std::string& challengerId, const std::string& aaid);
    void RefuseChallenge(const std::string& challengerId, const std::string& aaid);
    // The next step once the own table is left (subscribed to LeaveRoomEvent for that step).
    void LeaveRoom(RequestStatus status);
    // The challenger's last step once the match room is joined: its announcement.
    void JoinRoomEvent(RequestStatus status);
    // The declined notice, after 1 s.
    engine::Task Wait_1X1_Decline(std::string senderPhoto);
    // The declined notice at once.
    void ViewPvPDecline(const std::string& senderPhoto);

    // Frame tasks.
    // Lays out the seats once the table and its seat list exist.
    engine::Task WaitInitPlace();
    // Shows the own hole cards once the own seat exists.
    engine::Task InitCards(core::json::JsonTable data);
    // Fills the start screen's player panel once it exists.
    engine::Task InitStartScreenData();
    // The loader, 0.5 s, then the start screen.
    engine::Task WaitAndLoadStartScreen();

  protected:
    // Hears the answers of the request popups on the bus from the first frame on (the bus skips
    // the handler once this component is gone).
    void Start() override;

  private:
    void BuddyRequest(const std::string& details);
    void BuddyResponse(const std::string& type, const std::string& details);
    void Gift(const std::string& details);
    void VipUpdate(const std::string& details);
    void BalanceUpdate(const core::json::JsonTable& data, const std::string& details);
    void ReadEvent(const std::string& eventId);

    // The handshake's steps.
    void TakeAnswer(const std::string& type, const std::string& senderId, const std::string& aaid,
                    const std::string& senderName, const std::string& senderPhoto);
    void TakeRoomReady(const std::string& senderId, const std::string& aaid,
                       const std::string& senderName, const std::string& roomId);
    void LeaveForTheMatch(CurrentRoom kind, const std::string& senderId, const std::string& aaid,
                          const std::string& senderName, const std::string& roomId);
    void CreateMatchRoom();
    // The own table was not left (the leave failed or was refused): the player stays at it, as
    // the kind of room it is.
    void TableNotLeft();
    void JoinRefused();
    // The accepting player's join of the room the challenger announced.
    void AnnouncedRoomJoined(RequestStatus status);
    // The match given up once the own table was left: the player is a lobby player again.
    void GiveUpTheMatchRoom();
    void AnswerChallenge(const std::string& challengerId, const std::string& aaid, bool accepted);
    void EndPvpStep();
    engine::Task PvpStepTimeOut(std::uint64_t step);

    enum class PvpStep { None, Leaving, Joining };
    PvpStep pvpStep_ = PvpStep::None;
    std::uint64_t pvpStepCount_ = 0;
    // The kind of the table that the leave step leaves, given back when the player stays at it.
    CurrentRoom tableKind_ = CurrentRoom::Public;

    PlayerPopups& popups_;
};

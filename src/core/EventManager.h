/*
 * Pairs each public event with one const method that raises it: a sender calls the method, a
 * receiver subscribes to the event member itself. Arguments pass straight through to the handlers
 * and no value is kept here, so a handler that subscribes after a raise has missed it. Because the
 * calls are synchronous, records and strings passed by reference need to live only until the raise
 * method returns, and a handler that wants them later has to copy them. Three of the events also
 * hand over the bus itself as their first argument.
 */
#pragma once

#include <string>

#include "core/EventTypes.h"
#include "core/UserState.h"
#include "data/Decimal.h"
#include "engine/event/Event.h"

// Realtime records carried by two of the events (defined with the realtime records).
struct UpdateWaitListData;
// Forward declarations are enough because both records are only passed on by reference; code that
// builds one or reads its fields needs the full definition.
struct ChatMessageData;

// The event bus between the network handlers and table logic and the screens that show their
// results. Raising is a plain synchronous call of every handler subscribed when the raise starts,
// in subscription order; raising with no handler does nothing.
class EventManager {
  public:
    // Handler shapes.
    using OnAction = engine::Event<>;
    using OnActionInt = engine::Event<int>;
    using OnActionBool = engine::Event<bool>;
    using OnActionString = engine::Event<const std::string&>;
    using OnActionShowHand = engine::Event<int, int, const std::string&>;
    using OnUserState = engine::Event<UserState>;
    using PlayStepDelegate = engine::Event<PlayStep>;
    using PlayTurnDelegate = engine::Event<int>;
    using WaitListDelegate = engine::Event<const UpdateWaitListData&>;
    using WinnerDelegate = engine::Event<WinnerCheckState>;
    using UserBalanceUpdate = engine::Event<const std::string&, const Decimal&>;
    using UserVipUpdate = engine::Event<const std::string&, const std::string&>;
    using UpdateBuddyStateDelegate = engine::Event<const std::string&, const std::string&, bool>;
    using UserInitEvent = engine::Event<const std::string&, PlayerState>;
    using SenderHandler = engine::Event<const EventManager&, const EventArgs&>;
    using MessageHandler = engine::Event<const EventManager&, const MessageData&>;
    using ChatHandler = engine::Event<const EventManager&, const ChatData&>;
    using ChatMessageAction = engine::Event<const ChatMessageData&>;
    using DecimalAction = engine::Event<const Decimal&>;
    // A one-to-one challenge answered: the challenger's id, the challenge's number, accepted.
    using PvpAnswer = engine::Event<const std::string&, const std::string&, bool>;

    // The events, in declaration order.
    SenderHandler OnRoomLoad;
    PlayStepDelegate OnPlayState;
    PlayTurnDelegate PlayTurnEvent;
    // Carries no id, unlike OnLeaveUser further down, which passes an int. Each has its own raise
    // method and neither triggers the other.
    OnAction LeaveUser;
    OnActionInt SitInUser;
    WaitListDelegate InitWaitList;
    OnAction OnCloseMenu;
    WinnerDelegate OnWinnerPartState;
    // Every handler gets every record, whichever seat it is meant for: one with userId 7 also
    // reaches the handler of user 3, which has to compare the id and ignore it.
    MessageHandler OnMessage;
    // Passes ChatData together with the bus, while OnGetChatMsg passes a ChatMessageData alone, so
    // a handler written for one does not fit the other.
    ChatHandler OnSendChatMsg;
    ChatMessageAction OnGetChatMsg;
    OnAction OnUpdateTimeBonus;
    OnUserState OnSitInClick;
    // Gives an amount without saying whose it is; OnUserBalanceUpdate puts the user's id in front
    // of it.
    DecimalAction OnUpdateBalance;
    UserBalanceUpdate OnUserBalanceUpdate;
    UserVipUpdate OnUserVipUpdate;
    OnAction OnUserSitDown;
    OnActionBool OnShowLeaderBoard;
    OnAction OnResetRoom;
    OnAction OnShowRoom;
    OnActionBool OnShowPlayerChat;
    OnActionBool OnShowDealerChat;
    OnActionBool OnShowPopup;
    OnAction OnRoomInPlayToDefault;
    OnActionBool OnLockChat;
    UpdateBuddyStateDelegate OnBuddyStateUpdate;
    OnActionString OnAnnouncement;
    OnActionBool OnBuddyResponse;
    // Has the same handler type as OnUserUpdateEvent, so subscribing to the wrong one of the two
    // still compiles.
    UserInitEvent OnUserInitEvent;
    UserInitEvent OnUserUpdateEvent;
    OnActionBool OnSleep;
    OnAction OnServerReboot;
    OnActionInt OnLeaveUser;
    OnActionShowHand OnShowHand;
    OnActionBool OnMenu;
    OnActionString OnGetJackpot;
    PvpAnswer OnPvpAnswer;

    // Raise methods.
    void SendRoomLoad() const { OnRoomLoad.Raise(*this, EventArgs{}); }
    void SendPlayStep(PlayStep step) const { OnPlayState.Raise(step); }
    void SendPlayTurnEvent(int id) const { PlayTurnEvent.Raise(id); }
    void SendLeaveUser() const { LeaveUser.Raise(); }
    void SendSitInUser(int id) const { SitInUser.Raise(id); }
    void SendInitWaitList(const UpdateWaitListData& data) const { InitWaitList.Raise(data); }
    void SendCloseMenu() const { OnCloseMenu.Raise(); }
    void SendWinnerPartState(WinnerCheckState state) const { OnWinnerPartState.Raise(state); }
    void SendIncomingMessage(const MessageData& data) const { OnMessage.Raise(*this, data); }
    void SendChatMsg(const ChatData& data) const { OnSendChatMsg.Raise(*this, data); }
    // Returns nothing despite its name: it hands the record to the handlers of OnGetChatMsg.
    void GetChatMsg(const ChatMessageData& data) const { OnGetChatMsg.Raise(data); }
    void UpdateTimeBonus() const { OnUpdateTimeBonus.Raise(); }
    void SitInClick(UserState state) const { OnSitInClick.Raise(state); }
    void UpdateBalance(const Decimal& balance) const { OnUpdateBalance.Raise(balance); }
    void SendUserBalanceUpdate(const std::string& userId, const Decimal& amount) const {
        OnUserBalanceUpdate.Raise(userId, amount);
    }
    void SendOnUserVipUpdate(const std::string& userId, const std::string& vipStatus) const {
        OnUserVipUpdate.Raise(userId, vipStatus);
    }
    void UserSitDown() const { OnUserSitDown.Raise(); }
    void ShowLeaderBoard(bool enable) const { OnShowLeaderBoard.Raise(enable); }
    // The first two arguments are both strings, so the compiler cannot notice a swap: the
    // challenger's id goes first, the challenge's number second.
    void SendPvpAnswer(const std::string& challengerId, const std::string& aaid,
                       bool accepted) const {
        OnPvpAnswer.Raise(challengerId, aaid, accepted);
    }
    void ResetRoom() const { OnResetRoom.Raise(); }
    void ShowRoom() const { OnShowRoom.Raise(); }
    void ShowPlayerChat(bool enable) const { OnShowPlayerChat.Raise(enable); }
    void ShowDealerChat(bool enable) const { OnShowDealerChat.Raise(enable); }
    void ShowPopup(bool open) const { OnShowPopup.Raise(open); }
    void SendOnRoomInPlayToDefault() const { OnRoomInPlayToDefault.Raise(); }
    void LockChat(bool enable) const { OnLockChat.Raise(enable); }
    void SenBuddyStateUpdate(const std::string& playerId, const std::string& targetId,
                             bool add) const {
        OnBuddyStateUpdate.Raise(playerId, targetId, add);
    }
    // Calls the handlers only for a text that is not empty.
    void SendAnnouncementEvent(const std::string& message) const {
        // Without this test every handler would run with nothing to show. A text of a single blank
        // is not empty and still goes out.
        if (!message.empty()) OnAnnouncement.Raise(message);
    }
    void SendOnBuddyResponse(bool add) const { OnBuddyResponse.Raise(add); }
    void SendOnUserInitEvent(const std::string& userId, PlayerState userStatus) const {
        OnUserInitEvent.Raise(userId, userStatus);
    }
    void SendOnUserUpdateEvent(const std::string& userId, PlayerState userStatus) const {
        OnUserUpdateEvent.Raise(userId, userStatus);
    }
    void SendOnSleep(bool sleep) const { OnSleep.Raise(sleep); }
    void SendOnServerReboot() const { OnServerReboot.Raise(); }
    void SendOnLeaveUser(int userid) const { OnLeaveUser.Raise(userid); }
    // Takes the user's id as an int, as MessageData does, whereas the init, update, balance and
    // VIP events take it as a string.
    void SendOnShowHand(int userId, int index, const std::string& card) const {
        OnShowHand.Raise(userId, index, card);
    }
    void SendOnMenu(bool open) const { OnMenu.Raise(open); }
    // Does no check of its own, unlike SendAnnouncementEvent, so handlers of OnGetJackpot can be
    // given an empty text.
    void UpdateJackpot(const std::string& value) const { OnGetJackpot.Raise(value); }
};

#pragma once

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/EventTypes.h"
#include "core/UserState.h"
#include "data/Decimal.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "table/SeatCards.h"
#include "table/SeatChips.h"
#include "table/SeatClock.h"
#include "table/SeatIdentity.h"
#include "table/TableContext.h"
#include "table/UserImageState.h"
#include "ui/table/ChatField.h"

struct ChatMessageData;

// One seat at the poker table, the face of its parts: who sits there (`identity`: name, photo,
// VIP badge, gift, the free seat's button), his stack and his bet with its chip pile (`stack`),
// his cards (`cards`), his turn clock, action caption and result (`clock`); the seat itself
// keeps its player (userId, placeId, his state), the dealer and blind markers, the sit-out
// marker, the chat bubble and the seat menu. Each part owns its scene objects and draws only its
// concern; the seat's operations hand each step to the part it concerns, and the seat's news of
// its player (HandleMessage, the player's states) to each part it concerns.
//
// The table manager fills and frees the seat directly and hands it the news of its own player
// alone, while the seat is shown (a hidden seat reacts to nothing): the messages of a hand, his
// state, his leaving, his shown cards, his VIP level and his chat lines. While shown, the seat's
// stack follows the table's state at its place: the stack of its player is drawn from there as
// it changes. The hand's steps reach every seat through the event bus, to which the seat is
// subscribed while shown. A free seat (userId 0) ignores every record.
//
// The seat and its parts reach the table and the main scene's services through the table's
// context the seat is handed when the table screen is built; they look nothing up.
//
// The frame tasks of the seat and its parts run on the seat, remember the player they were
// started for and do nothing once the seat has changed hands. Every list a part indexes (card
// backs, face-up cards, VIP badges) is checked before it is read.
class UserViewController : public engine::Component, public TableContextUser {
  public:
    // The most seconds left of a turn that a record may give (more reads as this many).
    static constexpr int kMaxTurnSeconds = 3600;

    // The seated player, which every part reads ----------------------------------------------
    int userId = 0;          // the game server's user id; 0 for a free seat
    int placeId = 0;         // the server's place number of the slot
    bool isDisable = false;  // out of the current hand (folded, or greyed by the table)
    PlayerState playerState = PlayerState::None;

    // The seat's parts -------------------------------------------------------------------------
    SeatIdentity identity{*this};
    SeatChips stack{*this};
    SeatCards cards{*this};
    SeatClock clock{*this};

    // Set in the layout (the parts' objects are set on the parts) ----------------------------
    engine::Ref<engine::GameObject> UIElements;  // overlay shown while the seat is shown
    engine::Ref<engine::GameObject> dealer;
    engine::Ref<ChatField> chatField;          // the seat's chat bubble
    engine::Ref<engine::GameObject> afkState;  // the sitting-out marker
    engine::Ref<engine::GameObject> userMenu;  // the seat menu
    engine::Ref<engine::GameObject> sbIcon;
    engine::Ref<engine::GameObject> bBIcon;

    // The seat -------------------------------------------------------------------------------
    // A player sits here, and he is the own player.
    bool IsOwnSeat() const;
    // Enabled on an active object: follows the bus and the table's state.
    bool IsShown() const { return shown_; }
    bool PhotoLoaded() const { return identity.PhotoLoaded(); }
    void SetPhotoLook(UserImageState state) { identity.SetPhotoLook(state); }
    UserImageState PhotoLook() const { return identity.PhotoLook(); }
    // Shows the first word of the name exactly as typed (never read as markup); an empty name
    // hides the label.
    // Then asks for the own gift-block list, which the seat menu shows.
    void SetName(const std::string& data);
    // The seat's photo control: the menu over another player's seat when the own player sits
    // at the table; the profile otherwise. Nothing while the button bar blocks taps (the own turn).
    void OpenUserMenu();
    void SetPhoto(const std::string& url) { identity.SetPhoto(url); }
    void SetPhoto(bool enable) { identity.SetPhoto(enable); }
    void SetVipIcon(int index) { identity.SetVipIcon(index); }
    void SetButtonPlayState(bool enable);
    void SetCards(bool enable, int cardCount) { cards.SetCards(enable, cardCount); }
    // cardIndex 0 or more: that one face-up card ("Wrong index" past the list); negative: all.
    void EnableTexasCards(bool enable, int cardIndex) { cards.EnableTexasCards(enable, cardIndex); }
    void EnableOmahaCards(bool enable, int cardIndex) { cards.EnableOmahaCards(enable, cardIndex); }
    void SetDealer(bool enable);
    void AddGiftObj(engine::GameObject& giftObject) { identity.AddGiftObj(giftObject); }
    void SetGift(bool enable) { identity.SetGift(enable); }
    void SetPlaceToDefault();
    void ResetPlace();
    // Announces "stopped playing" (a seat with a player only) and frees the seat after `time`
    // seconds, unless another player has taken it meanwhile.
    engine::Task WaitAndSetPlaceToDefault(float time);

    // Stack, bet and chip pile -----------------------------------------------------------------
    // The stack is the table's state's (its seat of this seat's player): these read and write
    // it there. UpdateMoney and SetMoney also draw it; SetUserStack leaves the text as it is,
    // until the seat draws it. Without a table manager there is no stack (0).
    void UpdateMoney(const Decimal& mn);
    void SetMoney(const Decimal& data);
    void SetUserStack(const Decimal& amount) { stack.SetUserStack(amount); }
    Decimal GetUserStack() const { return stack.GetUserStack(); }
    // Draws the stack's text from the table's state (and shows it in the caption's place).
    void UpdateViewUserChips() { stack.UpdateViewUserChips(); }
    void SetShapeData(const Decimal& data) { stack.SetShapeData(data); }
    const Decimal& GetShapeData() const { return stack.shapeMoney; }
    const Decimal& GetMoney() const { return stack.shapeMoney; }
    void DisableUserShape() { stack.DisableUserShape(); }
    // The bet grows by `data` after SeatChips::kBetLandingSeconds.
    engine::Task UpdateShape(Decimal data) { return stack.UpdateShape(data); }
    void SetUserChips(const Decimal& moneyAmount, float delay) {
        stack.SetUserChips(moneyAmount, delay);
    }
    void SetUserChips(const Decimal& moneyAmount) { stack.SetUserChips(moneyAmount); }
    void DisableUserChips() { stack.DisableUserChips(); }
    void SetChips(bool enable) { stack.SetChips(enable); }
    engine::Task UpdateUserChipsWithDelay(Decimal moneyAmount, float delay) {
        return stack.UpdateUserChipsWithDelay(moneyAmount, delay);
    }

    // Turn clock, caption and effects --------------------------------------------------------
    void SetStaticWheel(bool enable) { clock.SetStaticWheel(enable); }
    void SetRadialTimer(int time) { clock.SetRadialTimer(time); }
    void ViewProgress(const std::string& text) { clock.ViewProgress(text); }
    void ShowResult(const std::string& line) { clock.ShowResult(line); }
    void HideResult() { clock.HideResult(); }
    void SetUserToGrayScale();
    void SetUserToNormal();
    engine::Task ViewSitOut();

    // The news of this seat's player, from the table ------------------------------------------
    // A message about him, or the table's button or clock.
    void MessageHandler(const EventManager& sender, const MessageData& data);
    void OnUserInitEvent(const std::string& id, PlayerState state);
    void OnUserUpdateEvent(const std::string& id, PlayerState state);
    void OnLeaveUser(int id);
    void OnShowHand(int id, int index, const std::string& card);
    void OnUserVipUpdate(const std::string& id, const std::string& vipStatus);
    void OnGetChatMsg(const ChatMessageData& data);
    // From the bus: the hand's steps.
    void OnPlayState(PlayStep step);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void TableContextHanded() override;

  private:
    // The parts reach the table through the seat's context.
    friend class SeatIdentity;
    friend class SeatChips;
    friend class SeatCards;
    friend class SeatClock;

    void OpenProfile() const;
    void HandleMessage(const MessageData& data);
    // The stack leaves room for a rebuy: at most the room's maximum buy-in less a small bet.
    bool CanRebuy(const Decimal& amount) const;
    // A record's seconds left of a turn, whole, from 0 up to kMaxTurnSeconds.
    static int TurnSecondsLeft(const Decimal& seconds);
    void SetOwnUserState(UserState state) const;
    // The short form of an amount for the dealer chat.
    std::string ShortMoney(const Decimal& amount) const;
    // A Sit'n'Go table (by the room's game type).
    bool IsSitnGoRoom() const;
    // On the own seat after a hand: the buy-now or sit-in offer when the stack is below a bet.
    void OfferChipsWhenShort();
    void Subscribe(bool subscribe);
    void SendChatLine(const std::string& text) const;
    engine::Task DisableAfkText();

    bool shown_ = false;  // enabled on an active object: follows the bus
    // The context whose bus the seat follows; none while it follows none.
    std::shared_ptr<const TableContext> subscribedWith_;
};

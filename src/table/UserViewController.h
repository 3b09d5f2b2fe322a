#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/EventTypes.h"
#include "core/UserState.h"
#include "data/Decimal.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "table/ClockAnimation.h"
#include "table/TableContext.h"
#include "table/UserImageState.h"
#include "ui/table/ChatField.h"

struct ChatMessageData;
struct SeatState;
class TableState;

// One seat at the poker table: who sits there (name, photo, VIP badge, gift), his stack and his
// bet with its chip pile, his cards, the dealer and blind markers, his turn clock, action caption
// and winner effect.
//
// The table manager fills and frees the seat directly and hands it the news of its own player
// alone, while the seat is shown (a hidden seat reacts to nothing): the messages of a hand, his
// state, his leaving, his shown cards, his VIP level and his chat lines. While shown, the seat
// follows the table's state at its place: the stack of its player is drawn from there as it
// changes. The hand's steps reach
// every seat through the event bus, to which the seat is subscribed while shown. A free seat
// (userId 0) ignores every record.
//
// The seat reaches the table and the main scene's services through the table's context it is
// handed when the table screen is built; it looks nothing up.
//
// The seat's frame tasks remember the player they were started for and do nothing once the seat
// has changed hands. Every list the seat indexes (card backs, face-up cards, VIP badges) is
// checked before it is read.
class UserViewController : public engine::Component, public TableContextUser {
  public:
    // How many VIP levels have no badge: levels below this show none.
    static constexpr int kFirstBadgeLevel = 3;
    // The clip of the clock's animation that the clock poses at its fill.
    static constexpr const char* kTimerClip = "Timer";
    // The bet pile rebuild and the bet growth both run this long after a bet.
    static constexpr float kBetLandingSeconds = 0.5f;
    // The most seconds left of a turn that a record may give (more reads as this many).
    static constexpr int kMaxTurnSeconds = 3600;

    // The seated player ---------------------------------------------------------------------
    int userId = 0;          // the game server's user id; 0 for a free seat
    int placeId = 0;         // the server's place number of the slot
    bool isDisable = false;  // out of the current hand (folded, or greyed by the table)
    PlayerState playerState = PlayerState::None;
    Decimal shapeMoney;  // the bet of the current betting round, as the bet spot shows it

    // Set in the layout --------------------------------------------------------------------
    engine::Ref<engine::GameObject> userPhoto;   // the photo group of an occupied seat
    engine::Ref<engine::GameObject> photo;       // the photo image: download target, greyed look
    engine::ui::SpritePtr defaultPhoto;          // put on photo when the seat becomes free
    engine::Ref<engine::GameObject> UIElements;  // overlay shown while the seat is shown
    engine::Ref<engine::GameObject> photoBg;     // placeholder while no photo is loaded
    engine::Ref<engine::GameObject> buttonPlay;  // take-this-seat control of a free seat
    engine::Ref<engine::ui::Text> myName;
    engine::Ref<engine::ui::Text> money;  // the stack
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> chips;  // where a bet's flying chips start
    engine::Ref<engine::GameObject> dealer;
    engine::Ref<engine::GameObject> shape;                             // the bet spot
    engine::Ref<engine::ui::Text> shapeData;                           // the bet text
    std::vector<engine::Ref<engine::GameObject>> movingCards;          // the face-down cards
    std::vector<engine::Ref<engine::ui::RectTransform>> cardPositions;  // where dealt cards land
    std::vector<engine::Ref<engine::GameObject>> texasCards;  // face-up cards of a Texas hand
    std::vector<engine::Ref<engine::GameObject>> omahaCards;  // face-up cards of an Omaha hand
    engine::Ref<engine::GameObject> targetChips;              // parent of the bet pile
    engine::Ref<engine::ui::Text> movingText;                 // the action caption
    engine::Ref<engine::ui::Image> timer;                     // the radial turn clock
    engine::Ref<engine::GameObject> timerParticle;            // effect on the clock
    engine::Ref<ChatField> chatField;                         // the seat's chat bubble
    engine::Ref<engine::GameObject> afkState;                 // the sitting-out marker
    engine::Ref<engine::GameObject> giftPlace;                // parent of the gift picture
    engine::Ref<engine::ui::Image> vipIcon;
    std::vector<engine::ui::SpritePtr> vipIcons;  // badge of VIP level n at index n - 2
    engine::Ref<engine::GameObject> userMenu;     // the seat menu
    engine::Ref<engine::GameObject> sbIcon;
    engine::Ref<engine::GameObject> bBIcon;
    engine::Ref<engine::GameObject> winnerAnimator;  // the winner effect
    engine::Ref<engine::GameObject> startStep;       // effect shown when the clock goes on or off
    engine::Ref<ClockAnimation> timerAnimation;      // the clock's "Timer" animation
    engine::Ref<engine::GameObject> result;          // the hand's result at the seat
    engine::Ref<engine::ui::Text> resultText;        // its payout lines

    // The turn clock and the caption ----------------------------------------------------------
    bool moveTimer = false;  // the clock loop runs
    float tempTime = 0;      // game time at which the clock reference was last set
    float startTime = 0;     // seconds of the turn already gone at tempTime
    float alpha = 0;         // the caption's opacity

    // The seat -------------------------------------------------------------------------------
    // True once the photo download of the current player has called back.
    bool PhotoLoaded() const { return photoLoaded_; }
    // The photo's look is a state of the seat: every image under `photo` (inactive ones too)
    // takes it now, and again when a photo download calls back, whatever it replaced.
    void SetPhotoLook(UserImageState state);
    UserImageState PhotoLook() const { return photoLook_; }
    // Shows the first word of the name exactly as typed (never read as markup); an empty name
    // hides the label.
    // Then asks for the own gift-block list, which the seat menu shows.
    void SetName(const std::string& data);
    // The seat's photo control: the menu over another player's seat when the own player sits
    // at the table; the profile otherwise. Nothing while the button bar blocks taps (the own turn).
    void OpenUserMenu();
    void SetPhoto(const std::string& url);
    void SetPhoto(bool enable);
    void SetVipIcon(int index);
    void SetButtonPlayState(bool enable);
    void SetCards(bool enable, int cardCount);
    // cardIndex 0 or more: that one face-up card ("Wrong index" past the list); negative: all.
    void EnableTexasCards(bool enable, int cardIndex);
    void EnableOmahaCards(bool enable, int cardIndex);
    void SetDealer(bool enable);
    void AddGiftObj(engine::GameObject& giftObject);
    void SetGift(bool enable);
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
    void SetUserStack(const Decimal& stack);
    Decimal GetUserStack() const;
    // Draws the stack's text from the table's state (and shows it in the caption's place).
    void UpdateViewUserChips();
    void SetShapeData(const Decimal& data);
    const Decimal& GetShapeData() const { return shapeMoney; }
    const Decimal& GetMoney() const { return shapeMoney; }
    void DisableUserShape();
    // The bet grows by `data` after kBetLandingSeconds.
    engine::Task UpdateShape(Decimal data);
    void SetUserChips(const Decimal& moneyAmount, float delay);
    void SetUserChips(const Decimal& moneyAmount);
    void DisableUserChips();
    void SetChips(bool enable);
    engine::Task UpdateUserChipsWithDelay(Decimal moneyAmount, float delay);

    // Turn clock, caption and effects --------------------------------------------------------
    void SetStaticWheel(bool enable);
    void SetRadialTimer(int time);
    void ViewProgress(const std::string& text);
    // The seat's payout lines of a hand's result ("wins 1,500 with ..."), one for each pot it is
    // paid from, shown until the table is cleared for the next hand.
    void ShowResult(const std::string& line);
    void HideResult();
    void SetUserToGrayScale();
    void SetUserToNormal();
    engine::Task ViewSitOut();

    // The news of this seat's player, from the table ------------------------------------------
    // A message about him, or the table's button or clock.
    void MessageHandler(const EventManager& sender, const MessageData& data);
    void OnUserInintEvent(const std::string& id, PlayerState state);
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
    bool IsOwnSeat() const;
    void OpenProfile() const;
    void HandleMessage(const MessageData& data);
    // The bet's chips fly from the seat to its bet spot (the table manager's flight).
    void FlyToBet(const Decimal& amount);
    // The stack leaves room for a rebuy: at most the room's maximum buy-in less a small bet.
    bool CanRebuy(const Decimal& stack) const;
    // A record's seconds left of a turn, whole, from 0 up to kMaxTurnSeconds.
    static int TurnSecondsLeft(const Decimal& seconds);
    void SetOwnUserState(UserState state) const;
    // The room's turn time in seconds (0 when no room is known).
    int TurnSeconds() const;
    // The text of a stack or bet: "0" for zero, else the amount in the table's money format.
    std::string AmountText(const Decimal& amount) const;
    // The short form of an amount for the dealer chat.
    std::string ShortMoney(const Decimal& amount) const;
    // A Sit'n'Go table (by the room's game type).
    bool IsSitnGoRoom() const;
    // On the own seat after a hand: the buy-now or sit-in offer when the stack is below a bet.
    void OfferChipsWhenShort();
    void Subscribe(bool subscribe);
    // Shows one face-up card of the list, or all of them for a negative index.
    static void EnableCards(std::vector<engine::Ref<engine::GameObject>>& cards, bool enable,
                            int cardIndex);
    void HideGameKindCards();
    void SendChatLine(const std::string& text) const;
    void SetStackTextShown(bool shown);
    void RebuildPile(const Decimal& amount);
    engine::Task RadialMove(float time);
    engine::Task TimerCount();
    engine::Task SetProgress(float delta);
    engine::Task EnableWinnerAnimation();
    engine::Task DisableWinnerAnimation();
    engine::Task DisableAfkText();

    void ApplyPhotoLook();
    // Follows the table's state at the seat's place (again, when the place or the context has
    // changed), or stops following it.
    void FollowPlace();
    void StopFollowingPlace();
    // A change of the state's seat at this place: the stack's text of this seat's player (but
    // not a result's, which its payout's landing draws).
    void OnSeatChanged(const SeatState& seat);
    // One face-up card at its index of the game kind's faces.
    void ShowFaceUpCard(int index, const std::string& card);
    // The state of the hand at this seat's table; null without a table manager.
    TableState* Model() const;
    // The bet of this seat's player in the table's state: the whole bet, landed or flying.
    Decimal BetInModel() const;

    bool photoLoaded_ = false;
    UserImageState photoLook_ = UserImageState::Normal;
    bool shown_ = false;  // enabled on an active object: follows the bus
    // The context whose bus the seat follows; none while it follows none.
    std::shared_ptr<const TableContext> subscribedWith_;
    // The context whose table's state the seat follows, at which place, under which id.
    std::shared_ptr<const TableContext> followedWith_;
    int followedPlace_ = -1;
    int followId_ = 0;
    std::string shownName_;  // the name as the label shows it, before escaping
};

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EventTypes.h"
#include "core/Singleton.h"
#include "data/Decimal.h"
#include "data/records/RoomUser.h"
#include "data/records/StatusReplies.h"
#include "engine/loop/Task.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/TableView.h"
#include "table/CardsIdent.h"
#include "table/ChipStack.h"
#include "table/Mask.h"
#include "table/TableContext.h"
#include "table/TableState.h"
#include "table/UserImageState.h"
#include "ui/TableInterfaces.h"

class EventManager;
struct ChatMessageData;
class UserViewController;

// The winner display's phase.
enum class WinnerState : int {
    None = 0,
    WinnerShow = 1,
    WinnerShowEnd = 2,
};

// One seat slot of the table: the object that carries the seat's view.
struct PlaceGame {
    engine::Ref<engine::GameObject> rootObject;
};

// The table screen's coordinator, on the room screen root. It owns the nine seat slots and maps
// the server's place numbers onto them, builds the table from the game state once after a join
// (InitPlace), seats and removes players, turns the server's status texts into seat states,
// shows and hides the own action panel and the waiting panel, keeps the player's table options
// and the hand-result sub-state, draws chip stacks and flies them between seats, bet spots and
// the pot, and shows the cards. The game server decides everything; every value shown comes
// from PlayerHolder or from a room event.
//
// Life: registers itself as the instance when it wakes; while enabled it follows the
// leaderboard and chat-lock events and marks the window state Room; from its start to its
// destruction it follows the hand-result sub-state and the play steps.
class RoomGameManager : public Singleton<RoomGameManager>,
                        public TableManagerFlags,
                        public CardFaces,
                        public TableView,
                        public TableContextUser {
  public:
    // Chip carriers in flight, keyed by the user id as decimal text.
    using FlightList = std::map<std::string, engine::Ref<engine::GameObject>>;

    // ---- fields, layout-set where marked ------------------------------------------------------
    std::vector<IgnoredUser> blockedUsers;     // the own block list, filled by the seats
    engine::Ref<engine::ui::Canvas> UICanvas;  // layout
    std::vector<PlaceGame> placesGame;         // layout: the nine seat slots, 0 to 8
    Mask mask;
    std::vector<int> userSequence;  // seats that posted a blind, called or got the turn
    CardsIdent Cards;               // layout: the 52 faces
    engine::Ref<engine::GameObject> defaultCard;  // layout: its sprite is the card back
    std::vector<engine::ui::SpritePtr> Chips;  // layout: chip pictures, cycled over denominations
    engine::ui::Vec2 chipSize{28, 28};         // layout: the size of one chip
    ChipStack::Denominations chipsMask{};      // built when the screen starts
    std::vector<engine::Ref<engine::GameObject>> communityCards;  // layout: the five slots
    engine::Ref<engine::ui::RectTransform> cardDeck;              // layout: where dealt cards start
    engine::Ref<engine::GameObject> shape;                        // layout: the pot display
    engine::Ref<engine::ui::Text> shapeData;                      // layout: the pot amount
    Decimal shapeMoney;                                           // the pot amount last set
    // The folded bets that landed in the pot since the server's last pot amount: the pot shows
    // them with it until the server's next amount, which counts them, replaces them.
    Decimal landedMoney;
    // Counts the server's pot amounts: a bet that set off before the latest one is in it.
    int potRevision = 0;
    engine::Ref<engine::GameObject> movedCards;  // layout: present for dealt cards to fly
    engine::Ref<engine::GameObject> bankChips;   // layout: holder of the pot's chip stack
    int selectedPlace = 0;                       // place chosen for the next sit-down; -1 none
    engine::Ref<engine::GameObject> waitUi;      // layout: the waiting panel
    engine::Ref<engine::GameObject> gameUI;      // layout: the own action panel
    engine::Ref<engine::GameObject> Call, Check, Bet, AllIn, Fold, Raise;  // layout: the buttons
    engine::Ref<UserViewController> playerController;  // the own seat; none while not seated
    engine::Ref<engine::GameObject> rebuyButton;       // layout: the table's Rebuy button
    bool autoRebuy = false;
    bool showMuck = false;  // the show-muck toggle; true: no show request on a win at the river
    WinnerCheckState winnerCheckState = WinnerCheckState::None;
    engine::Ref<engine::GameObject> screenFill;  // layout: full-screen dimmer
    std::string giftUrlPath;
    engine::Ref<engine::GameObject> giftTemplate;  // layout
    engine::Ref<engine::GameObject> gift;          // the gift object made last by InitPlace
    std::vector<engine::Ref<engine::GameObject>> giftsInFlight;  // loading or flying to a seat
    bool gameIsStarted = false;                                  // a Sit'n'Go table has started
    bool roomIsInit = false;                                     // InitPlace has finished
    WinnerState winnerState = WinnerState::None;
    // How many result displays have ended (winnerState reached WinnerShowEnd): what waits for the
    // end of a result sees it even when the next hand's start moves the state on in the same frame.
    int resultsEnded = 0;
    engine::Ref<engine::ui::SpriteRenderer> logo;  // layout: the table logo
    engine::ui::SpritePtr logoTexasSitNGo, logoOmahaSitNGo, logoTexasHoldem, logoOmahaHoldem,
        logoTexasSpinNGo, logoOmahaSpinNGo;  // layout
    FlightList moveToShapeList;              // stake to bet spot
    FlightList moveToBankList;               // bet spot to pot
    FlightList movedFrombankList;            // pot to seat
    int playerIndex = 0;                     // index in gameInfo.players found by the last isFreely

    // The state of the hand at this table: what the room events say, which the views draw.
    TableState& State() { return state_; }
    const TableState& State() const { return state_; }

    // ---- lookups ------------------------------------------------------------------------------
    // The seat view bearing that user id (the last in slot order, inactive seats included); null
    // for none.
    UserViewController* GetController(int userId) const;
    // The seat view of a slot; null for a slot outside the nine or one without a view.
    UserViewController* ViewOfSlot(int slot) const;
    // The own seat's stack; 0 when not seated.
    Decimal GetUserChips() const;
    // A player of gameInfo.players with that id has status "player".
    bool CheckPlayerInGame(int userId) const;
    // No player of gameInfo.players sits at the place; else false and playerIndex is his index.
    bool isFreely(int place);
    // Exactly one active, occupied seat that is not greyed out.
    bool GetAutoWin() const;
    // The room's own poker type ("texas", "omaha"); the lobby's variant when the room has none.
    std::string RoomPokerType() const;
    // The number of hole cards of the room's own poker type: 2 at Texas, 4 otherwise.
    int HoleCardCount() const;

    // ---- places -------------------------------------------------------------------------------
    // Builds the table from the game state; a count outside 1 to 9 builds no seats.
    void InitPlace(int count) override;
    // Seats a player who sat down in the state; his seat is filled as the state tells of it.
    void SitDownUser(const RoomUser& roomUser);
    void LeaveUser(int userId);
    void UpdateUserStatus(const RoomUser& roomUser);
    void InitUserStatus(const RoomUser& roomUser, UserViewController& view);
    void InitCommands(UserViewController& view, const std::string& command);
    void UpdateCommands(const std::string& userId, const std::string& command);
    void AddUserToSequence(int id) { userSequence.push_back(id); }
    void DisableUser(int userId);
    // The seat's photo look: put on its photo now, and again by the seat once a photo that is
    // still loading arrives (no task waits for it).
    void SetUserGrayscale(UserViewController* view, UserImageState state);

    // ---- panels -------------------------------------------------------------------------------
    void DisableAllUI();
    void EnableWaitUI(bool enable);
    bool isEnableWaitUI() const;
    // Opens or closes the own action panel. Opened on the own turn, the amount model takes the
    // turn's bounds and the row offers what the turn allows (ShowTurnActions).
    void SetGameUI(bool open);
    bool isGameUIActive() const;
    // DisableAllUI when only one player is left.
    void CheckPlayerCount();

    // ---- options ------------------------------------------------------------------------------
    // Shows or hides the Rebuy button; nothing at a Sit'n'Go or Spin'n'Go table.
    void SetRebuyButton(bool visible);
    void SetAutoRebuyState(bool enable) { autoRebuy = enable; }
    // Sends the automatic rebuy when the option is on (never at a Sit'n'Go or Spin'n'Go table)
    // and returns the option: call it once per decision.
    bool GetAutoRebuy();
    // The amount of an automatic rebuy: the balance, but no more than fills the stack to the
    // maximum buy-in.
    static Decimal AutoRebuyAmount(const Decimal& balance, const Decimal& stack,
                                   const Decimal& maxBuyIn);
    void SetShowMuckState(bool enable) { showMuck = !enable; }
    void SetSitOut(bool enable);
    void CancelBuyIn();
    void SetWinnerPart(WinnerCheckState state);
    void SetLogo(const std::string& roomType, const std::string& gameType);
    void EnableScreenFill(bool enable);

    // ---- cards --------------------------------------------------------------------------------
    // The face object of a card text; null for a text that names no card.
    engine::GameObject* GetCard(const std::string& card) const { return Cards.Find(card); }
    // The picture of GetCard's face; none for a text that names no card.
    engine::ui::SpritePtr GetCardSprite(const std::string& card) const;
    engine::ui::SpritePtr CardFace(const std::string& card) const override {
        return GetCardSprite(card);
    }
    // Shows the face in the first free community slot; nothing without a face or a free slot.
    void SetCommunityCard(const engine::GameObject* face);
    // Deals the hole cards of a new hand (round "PREFLOP").
    void CardsDeal();
    // End of a betting round: the bets fly into the pot, the pot shows the server's amount and
    // the round's new community cards are laid. Started as kFlopTask when the state gains a
    // street; a folded bet flies into the pot as the state tells of the fold.
    static constexpr const char* kFlopTask = "Flop";
    engine::Task Flop(std::vector<std::string> cards, Decimal bankAmount);
    void AllCardToDefaults();

    // ---- chips and pot ------------------------------------------------------------------------
    // Draws the chip stack of count on target (on top of what it holds).
    void ViewChips(engine::GameObject& target, const Decimal& count);
    // Appends the chips of count to the list (whose first entry is the holder) and hands the
    // list to the completion.
    void GetChips(const Decimal& count, std::vector<engine::GameObject*>& list,
                  const std::function<void(std::vector<engine::GameObject*>&)>& completion);
    // Stacks the chips of the list under its first entry: entry i at (0, 5·i).
    static void FinalizeCalculateChips(std::vector<engine::GameObject*>& list);
    void SetShape(bool open);
    void SetShapeData(const Decimal& money);
    void AddShapeData(const Decimal& money);
    Decimal GetShapeData() const { return shapeMoney; }
    void MoveFromStackToUserShape(UserViewController& view, const Decimal& amount);
    void MoveFromUserToBank(int userId, bool update);
    // A result's payouts leave the pot this long after it, as the state tells of it.
    static constexpr float kPayoutDelaySeconds = 2;
    void MoveFromBankToUser(int userId, const Decimal& money, float delay);
    void ClearMovedList();

    // ---- gifts on seats -------------------------------------------------------------------------
    // A flight takes this long; the gift is put on the receiver's seat this long after it left.
    static constexpr double kGiftFlightSeconds = 1.0;
    static constexpr double kGiftLandingSeconds = 1.2;
    // Where a gift starts when neither its sender nor the dealer has a seat: this far from the
    // table's centre.
    static constexpr engine::ui::Vec2 kGiftFallback{0, 95};
    static constexpr const char* kGiftMoveTask = "Move";
    static constexpr const char* kGiftLoadTask = "LoadGift";
    // The address of a gift picture; none (logged) for a name that is not a plain file name
    // (gifts::PictureUrl).
    std::optional<std::string> GiftPictureUrl(const std::string& pic) const;
    // The position of the gift place of a player's seat, else of the dealer's seat, else the
    // fallback point.
    engine::ui::Vec2 GetPosition(int id) const;
    // A gift for a listed player: with a sender (above 0) it flies from the sender's seat to the
    // receiver's once its picture has loaded; without one it is put on the receiver's seat.
    void MoveGift(int senderId, int receiverId, const std::string& pic);
    void ShowGift(int receiverId, engine::Ref<engine::GameObject> newGift, engine::ui::Vec2 start,
                  engine::ui::Vec2 end);
    void SetupUserGift(int receiverId, engine::GameObject& newGift);
    // Ends the flights under way; their gifts go.
    void StopGiftMove();

    // ---- the table as the realtime handlers see it ---------------------------------------------
    bool RoomIsInit() const override { return roomIsInit; }
    bool HasPlaces() const override { return !placesGame.empty(); }
    void SetGameIsStarted() override { gameIsStarted = true; }
    bool HasPlayerController() const override { return static_cast<bool>(playerController); }
    bool ShowsWinner() const override { return winnerState == WinnerState::WinnerShow; }
    int TexasCardSlots() const override;
    int OmahaCardSlots() const override;
    void HideDealtCards() override;
    void ShowTexasCard(int slot, const std::string& card) override;
    void ShowOmahaCard(int slot, const std::string& card) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLockChat(bool enable) { LockChat = enable; }
    void OnShowLeaderBoard(bool enable) { EnableScreenFill(enable); }
    void OnWinnerPartState(WinnerCheckState state);
    // What the table draws of its state's changes that is more than the state: the flights.
    void OnTableNews(const TableState& state, const TableNews& news);
    void OnPlayState(PlayStep step);
    // A seat message reaches the shown seat of the player it names, and no other; the dealer's
    // button and the turn clock, which move from seat to seat, reach each occupied shown seat.
    void OnSeatMessage(const EventManager& sender, const MessageData& data);
    // The other news of one player (his state when the table is built and when it changes, his
    // leaving, his shown cards, his VIP level, his chat line) reach his shown seat alone too.
    void OnSeatInit(const std::string& id, PlayerState state);
    void OnSeatUpdate(const std::string& id, PlayerState state);
    void OnSeatLeave(int id);
    void OnSeatShowHand(int id, int index, const std::string& card);
    void OnSeatVip(const std::string& id, const std::string& vipStatus);
    void OnSeatChat(const ChatMessageData& data);
    // Calls `tell` on each occupied shown seat of that player.
    void TellSeatOf(int userId, const std::function<void(UserViewController&)>& tell);

    engine::Task Move(int receiverId, engine::Ref<engine::GameObject> newGift,
                      engine::ui::Vec2 end);
    // The seat view bearing that user id, first in slot order; null for none.
    UserViewController* FirstSeatOf(int userId) const;
    engine::Task MoveCards(engine::Ref<UserViewController> view, float delay);
    engine::Task StartMoveCards(engine::Ref<UserViewController> view);
    void RemoveFlight(FlightList& list, const std::string& userId,
                      const engine::Ref<engine::GameObject>& carrier);
    engine::Task LandOnBetSpot(engine::Ref<engine::GameObject> carrier, std::string userId);
    engine::Task LandInPot(engine::Ref<engine::GameObject> carrier, Decimal money,
                           std::string userId, bool update, int revision);
    engine::Task MoneyToUser(engine::Ref<UserViewController> view, Decimal money, float delay);
    engine::Task LandAtSeat(engine::Ref<UserViewController> view, Decimal money,
                            engine::Ref<engine::GameObject> carrier);

    // A new empty object under the manager, placed at a point of the logical screen.
    engine::GameObject& NewCarrier(engine::ui::Vec2 at);
    void DrawPotChips(const Decimal& money);
    void SeatPlayer(UserViewController& view, const RoomUser& player);
    // Fills the seat of a player who sat down: his name, photo, stack and VIP mark, his state.
    void ShowSeated(const RoomUser& roomUser);
    void ShowInboxGifts(UserViewController& view, const RoomUser& player);
    // The buy-chips page or the buy-in when the own player lacks the chips to play on.
    void CheckOwnMoney();
    void HideEmptySeats();
    void ShowOwnTurn();
    // The row's buttons as the state's own turn allows them (an all-in room offers only All in
    // and Fold, a stack below the small bet no raise); nothing on another's turn.
    void ShowTurnActions();
    // The pre-selected action stored for this hand comes back on its box.
    void RestorePreselectedAction(const std::string& gameId);
    void ShowFaceUpCards(UserViewController& view, const RoomUser& player);
    bool InRoom() const;
    // The table is still on screen: in the room, or at a finished tournament whose first place
    // has moved the application to the lobby while the table stays until the player leaves it.
    bool TableShown() const;

    TableState state_;
    EventManager* bus_ = nullptr;
    bool subscribedSteps_ = false;
};

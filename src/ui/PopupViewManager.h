#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventTypes.h"
#include "core/Singleton.h"
#include "core/holders/ILevelUpPopup.h"
#include "data/records/SitNGoWinner.h"
#include "engine/event/Event.h"
#include "engine/loop/Task.h"
#include "engine/object/Ref.h"
#include "ui/PopupPages.h"
#include "ui/WindowState.h"
#include "ui/WindowType.h"

class DealerChat;
class EventManager;
class PlayerChatPanel;
class TableManagerFlags;
namespace engine::ui {
class RectTransform;
}

// The one owner of popup windows. A popup is requested by its kind (optionally with a variant and
// texts); the manager creates it from its layout, hands it its data, shows it at once or keeps it
// hidden behind the one shown, brings hidden ones back last-in first-out, hides the current one
// while the player must act at a table, removes popups by kind or by sender and clears them on
// sleep, on a server reboot and when the screen root changes.
//
// Popups are held through handles: a popup destroyed elsewhere (or waiting for its destruction at
// the end of the frame) reads as absent in the current slot, the held list and the stack.
class PopupViewManager : public Singleton<PopupViewManager>, public ILevelUpPopup {
  public:
    // Descriptions of a pending popup, by kind with its texts or with its window.
    struct PopUpHolder {
        WindowType name = WindowType::None;
        std::vector<std::string> msg;
    };
    struct NotPopUp {
        WindowType name = WindowType::None;
        engine::Ref<engine::GameObject> window;
    };

    // The current popup: the one shown, or the one hidden by the turn rules.
    engine::Ref<engine::GameObject> openedGamePopup;
    // Every popup opened and not yet closed, in opening order (shown, stacked or hidden).
    std::vector<engine::Ref<engine::GameObject>> gamePopUpHolder;
    // The hidden popups; the last entry is the top.
    std::vector<engine::Ref<engine::GameObject>> _stack;
    // Names of requested kinds whose opening sound has not played yet; duplicates allowed.
    std::vector<std::string> openedType;
    // Set by the table's turn logic around one hide: hide even the kinds that normally stay.
    bool hideAll = false;
    // The request loader overlay; it is hidden and shown together with the current popup.
    engine::Ref<engine::GameObject> requestLoader;
    engine::Ref<engine::GameObject> startLogin;  // the login screen (layout-set)
    ProfilePage profilePage = ProfilePage::Profile;
    TabLeaderboardName startLeaderboardPage = TabLeaderboardName::FriendsTop;
    // Raised by SendUnloadResources; the manager's own handler frees assets no longer in use.
    engine::Event<> UnloadResources;

    // Opening and closing ------------------------------------------------------------------------
    void OpenPopup(WindowType type);
    void OpenPopup(WindowType type, WindowState state, std::vector<std::string> msg);
    // Closes the current popup and shows the top of the stack.
    void ClosePopup();
    void CloseNotPopUps() { ClosePopup(); }
    void CloseNotPopUp(WindowType) { ClosePopup(); }
    // True when a held popup's name contains the kind's name (SitIn also finds SitInSitnGo).
    bool ContainPopup(WindowType type) const;
    engine::GameObject* GetOpenedPopup() const;

    // Hiding and re-showing the current popup for the table's turn rules.
    void HideGamePopup() { HidePopup(true); }
    void UnHideGamePopup() { HidePopup(false); }
    void OpenPopUpFromHolder() { UnHideGamePopup(); }

    // Removal of one held popup by kind or sender.
    void RemovePopupFromStackFromType(WindowType type);
    void CloseTableCashier();
    void ClosePvPGameRequestWait();
    void CloseUserProfile();
    void RemoveBuddyRequestPopup(const std::string& senderId);
    void RemovePvpRequestPopup(const std::string& senderId);

    // Destroys every held popup; the stack and the current slot keep their (now absent) entries.
    void ClearGamePopupsList();
    // Empties the stack without destroying anything.
    void ClearPopupStack();

    // The request loader overlay, from the screen-root folder: opening makes one when there is
    // none; closing removes one entry of its name from openedType and destroys it.
    void OpenRequestLoader(bool open);

    // The table's overlays ----------------------------------------------------------------------
    // The chat panels of the table screen; when none is set, the loaded one is found by type.
    engine::Ref<DealerChat> dealerChat;
    engine::Ref<PlayerChatPanel> playerChat;
    // Created on demand, destroyed when closed.
    engine::Ref<engine::GameObject> handRankings;
    engine::Ref<engine::GameObject> sitNgoMessage;
    // The parent of the hand rankings panel (none: the top of the scene).
    engine::Ref<engine::ui::RectTransform> canvas;
    // The template of the prize spinner, copied for each use.
    engine::Ref<engine::GameObject> spinner;
    // Hand-combination names by the game server's code ("FH": "Full House").
    std::map<std::string, std::string> jackpotCombination;

    // Dealer chat open: close it; closed: open it with the alert sound.
    void ShowDealerChat();
    // As ShowDealerChat for the player chat; while the table's chat is locked only the blocked
    // sound plays.
    void ShowPlayerChat();
    void ClosePlayerChat();
    // Handler of EventManager.OnLockChat: locking closes the player chat.
    void OnLockChat(bool enable);
    // Closes both chat panels and destroys the hand rankings panel.
    void ResetChats();
    void ClearDealerChat();
    // A toggle: destroys the panel when it exists, else creates it with the alert sound.
    void OpenHandRankings();
    void CloseHandRankings();

    // Waits for the hand's winners, then opens JackpotWinner for the winner with that id (nothing
    // when none has it): [name, hand name, amount, photo, the combination's cards...].
    void OpenJackpotWinner(const std::string& winnerId, const std::string& amount);
    engine::Task CheckWinCards(std::string winnerId, std::string amount);

    // The most Sit'n'Go results that wait to be shown; a result past them is dropped with a log
    // line (a table has at most nine places).
    static constexpr int kMaxQueuedSitNGoWinners = 9;
    // Queues a Sit'n'Go result and opens one SNG_Winner popup for it: at once, or 5 s later
    // when the hand is at its showdown.
    void SetSitNGoWinner(SitNGoWinner winner);
    engine::Task ShowSitNGoWinnerWithTiming(float seconds);
    // Closes the current popup, so the next stacked winner popup shows.
    void OpenNextWinner() { ClosePopup(); }
    bool HasWinnersInStack() const;
    // Destroys every Sit'n'Go winner popup, shown or stacked; nothing else is shown.
    void DestroyWinner();

    // "Waiting for {count} players" while count is above 0; removes the notice otherwise.
    void ViewSitnGoMessage(int count);
    // A copy of the spinner template, given the possible prizes and the prize drawn.
    void ShowSpinner(const std::string& possibleValuesjson, const std::string& value);

    // Results announced by the player channel --------------------------------------------------
    // Opens LevelUp with the level (refused at a table), then posts "YOU REACHED LEVEL {0}" in
    // red to the dealer chat.
    void SaveLevelUp(int level) override;

    void ShowStartLoginScreen();
    void HideStartStartScreen();
    void SendUnloadResources() { UnloadResources.Raise(); }

    // Internal steps, public for the table services and tests ------------------------------------
    // Placement decision: false when the new popup takes over the screen, true when it waits.
    bool CheckTypeAndClose(WindowType type);
    void AddToStack(engine::GameObject& popUp);
    bool TakeFromStack() const { return !_stack.empty(); }
    void CheckOpenedType(const std::string& name);
    void PlaySound(const std::string& name);
    void CheckPopupList();
    // What is left of the older opening step: it only drops the absent held popups.
    void View(WindowType type, WindowState state, const std::vector<std::string>& msg);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    struct PopupData {
        WindowState state;
        std::vector<std::string> msg;
    };

    bool AtTable() const;
    TableManagerFlags* TableManager() const;
    void HideMenuPanel() const;
    void ShowPopupEvent(bool open) const;
    void Request(WindowType type, std::optional<PopupData> data);
    engine::Task WaitAndView(WindowType type, std::optional<PopupData> data);
    void Place(WindowType type, engine::GameObject& popUp);
    void HidePopup(bool hide);
    // Removes one held popup and destroys it; true when it was showing.
    bool DestroyHeld(std::size_t index);
    // The last held popup becomes current; when the one shown was just destroyed, it is shown.
    void MakeLastHeldCurrent(bool clearWhenEmpty, bool shownWasDestroyed);
    engine::Task ViewFromFolder();

    // Event handlers.
    void PlayTurnEvent(int id);
    void OnPlayState(PlayStep step);
    void OnAnnouncement(const std::string& text);
    void OnSleep(bool sleep);
    void OnServerReboot();

    DealerChat* DealerChatPanel();
    PlayerChatPanel* PlayerChatView();
    void PlayAlert(bool blocked = false) const;

    EventManager* bus_ = nullptr;
    engine::EventToken unloadToken_;
};

/*
 * Translates player events into calls on the scene's popup manager, error handler and chat bus.
 * Windows with a type and texts pass through Open, which chooses the manager's overload, while
 * removals and the jackpot window go to the manager directly. The adapter keeps no state: each
 * call looks its target up afresh, so a call made while that target is absent is dropped, not
 * queued.
 */
#include "ClientPopups.h"

#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/Services.h"
#include "engine/log/Log.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"

namespace {

void Open(WindowType type, WindowState state = WindowState::Null,
          std::vector<std::string> texts = {}) {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    // The short overload serves only calls with neither texts nor a state. OpenLogOut takes it,
    // and so does OpenNewGift with an empty list; OpenGetTimeBonus passes one text, so it takes
    // the long overload even though its state is Null.
    if (texts.empty() && state == WindowState::Null) {
        popups->OpenPopup(type);
    } else {
        popups->OpenPopup(type, state, std::move(texts));
    }
}

void RedChatLine(const std::string& text) {
    if (EventManager* bus = services::Bus()) bus->SendChatMsg(ChatData(text, TextColor::red));
}

class PopupPlayerPopups final : public PlayerPopups {
  public:
    void OpenBuddyRequest(std::vector<std::string> texts) override {
        Open(WindowType::Buddy_Request, WindowState::Null, std::move(texts));
    }
    void OpenBuddyNotification(bool accepted, std::vector<std::string> texts) override {
        // Both answers share one window type, so the state alone tells an acceptance from a
        // refusal.
        Open(WindowType::Buddy_Notification,
             accepted ? WindowState::Buddy_Accepted : WindowState::Buddy_Declined,
             std::move(texts));
    }
    void RemoveBuddyRequestPopup(const std::string& senderId) override {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->RemoveBuddyRequestPopup(senderId);
    }
    void OpenNewGift(std::vector<std::string> texts) override {
        Open(WindowType::NewGift, WindowState::Null, std::move(texts));
    }
    void OpenNewChips(std::vector<std::string> texts) override {
        Open(WindowType::NewChips, WindowState::Null, std::move(texts));
    }
    void OpenGetTimeBonus(const std::string& amount) override {
        Open(WindowType::GetTimeBonus, WindowState::Null, {amount});
    }
    void OpenLogOut() override { Open(WindowType::LogOut); }
    void OpenServerReload() override { Open(WindowType::ServerReload); }
    void ShowPlayerError(int code) override {
        if (ErrorHandler* errors = ErrorHandler::Instance()) errors->HandlePlayerError(code);
    }
    void CheckWinCards(const std::string& winnerId, const std::string& amount) override {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenJackpotWinner(winnerId, amount);
    }
    void SaveNewAchievement(const std::string& pic, const std::string& bonus,
                            const std::string& name, const std::string& description) override {
        Open(WindowType::NewAchievement, WindowState::Null, {pic, bonus, name, description});
        // The chat line depends on the bus and not on the popup manager, so it is still sent when
        // no window could open.
        RedChatLine("YOU UNLOCKED A NEW ACHIEVEMENT " + name);
    }
    void OpenPvpRequest(std::vector<std::string> texts) override {
        Open(WindowType::PvPGameRequest, WindowState::Null, std::move(texts));
    }
    void RemovePvpRequestPopup(const std::string& senderId) override {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->RemovePvpRequestPopup(senderId);
    }
    void ClosePvpRequestWait() override {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->ClosePvPGameRequestWait();
    }
    void OpenPvpDeclined(std::vector<std::string> texts) override {
        // A declined game shares the buddy notification's window type; PvpDeclined sets it apart
        // from the two buddy answers.
        Open(WindowType::Buddy_Notification, WindowState::PvpDeclined, std::move(texts));
    }
    void RemoveSitnGoMessage() override {
        if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ViewSitnGoMessage(0);
    }
};

}  // namespace

PlayerPopups& SharedPlayerPopups() {
    // Built on the first call and kept until the program ends, so references handed to handlers
    // outlive their scenes.
    static PopupPlayerPopups popups;
    return popups;
}

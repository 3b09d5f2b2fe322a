#include "table/UserMenuController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/BaseResponce.h"
#include "data/records/StatusReplies.h"
#include "engine/log/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Input.h"
#include "net/ConnectionManager.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* entry = object.Get()) entry->SetActive(shown);
}

int OwnId() {
    const PlayerHolder* holder = PlayerHolder::Instance();
    return holder && holder->userInfo() ? holder->userInfo()->id : 0;
}

UseData* OwnLists() {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->userData ? &*directory->userData : nullptr;
}

ConnectionManager* Connection() {
    Provider* locator = Provider::Instance();
    return locator ? locator->ConnectionManager() : nullptr;
}

// Sends a request about the player `target`; its reply goes to `reply` with his id, so that it
// updates him even when the menu has moved on to another seat.
void AskAbout(int target,
              void (ConnectionManager::*request)(const std::string&,
                                                 ConnectionManager::ReplyHandler),
              void (*reply)(int targetId, const std::string& reply)) {
    ConnectionManager* connection = Connection();
    if (!connection) return;
    (connection->*request)(std::to_string(target),
                           [target, reply](const std::string& answer) { reply(target, answer); });
}

void RaiseBuddyResponse(bool add) {
    Provider* locator = Provider::Instance();
    if (EventManager* bus = locator ? locator->EventManager() : nullptr)
        bus->SendOnBuddyResponce(add);
}

// A finger on the screen this frame; one lifted in this frame no longer touches it.
bool FingerDown() {
    const engine::ui::Input* input = engine::ui::Input::Current();
    if (!input) return false;
    return std::any_of(input->Touches().begin(), input->Touches().end(), [](const auto& touch) {
        return touch.phase != engine::ui::TouchPhase::Ended &&
               touch.phase != engine::ui::TouchPhase::Canceled;
    });
}

bool IsIgnored(const UseData& lists, const std::string& id) {
    return std::any_of(lists.ignored.begin(), lists.ignored.end(),
                       [&](const Ignored& entry) { return entry.id == id; });
}

}  // namespace

int UserMenuController::TargetId() const {
    const UserViewController* seat = userController.Get();
    return seat ? seat->userId : 0;
}

void UserMenuController::SetOpenerClickable(bool clickable) {
    if (engine::ui::Button* opener = OpenUserMenuButton.Get()) opener->interactable = clickable;
}

void UserMenuController::HideEntries() {
    for (const auto* entry : {&sendGiftButton, &openProfileButton, &addToBuddyButton,
                              &removeFromBuddyButton, &blockInChat, &unBlockInChat})
        SetShown(*entry, false);
}

// ---- opening and closing ------------------------------------------------------------------------

void UserMenuController::SetActiveMenu() {
    gameObject().SetActive(true);
    SetOpenerClickable(false);
    SetShown(sendGiftButton, true);
    SetShown(openProfileButton, true);
    SetShown(blockInChat, true);
    SetShown(unBlockInChat, true);
    Enable();
    isOpen = true;
}

void UserMenuController::Enable() {
    const int target = TargetId();
    const bool other = target != OwnId();
    if (addToBuddyButton) {
        SetShown(addToBuddyButton, other);
    } else {
        SetShown(removeFromBuddyButton, other);
    }
    SetShown(sendGiftButton, other);
    SetShown(blockInChat, other);
    SetShown(unBlockInChat, other);
    if (!other) return;

    const UseData* lists = OwnLists();
    if (!lists) return;
    if (!lists->blist.empty()) {
        const bool buddy =
            std::find(lists->blist.begin(), lists->blist.end(), target) != lists->blist.end();
        SetShown(addToBuddyButton, !buddy);
        SetShown(removeFromBuddyButton, buddy);
    }
    if (IsIgnored(*lists, std::to_string(target))) {
        SetShown(blockInChat, false);
    } else {
        SetShown(unBlockInChat, false);
    }
}

void UserMenuController::OnEnable() {
    const int target = TargetId();
    Log::Info("[UserMenuController][OnEnable] menu of " + std::to_string(target));
    engine::ui::Toggle* toggle = giftBlock.Get();
    const RoomGameManager* table = RoomGameManager::Instance();
    if (!toggle || !table) return;
    const std::string id = std::to_string(target);
    const auto entry = std::find_if(table->blockedUsers.begin(), table->blockedUsers.end(),
                                    [&](const IgnoredUser& user) { return user.id == id; });
    // Showing the list's state is no change of the player's: it sends nothing.
    toggle->SetIsOnWithoutNotify(entry != table->blockedUsers.end() && entry->gifts);
}

void UserMenuController::OnDisable() {
    HideEntries();
    isOpen = false;
    // A menu hidden by the seat (its player left) must not leave the seat's control dead.
    SetOpenerClickable(true);
}

void UserMenuController::Update() {
    if (isOpen && FingerDown()) StartCoroutine(CloseMenu(), kCloseTask);
}

engine::Task UserMenuController::CloseMenu() {
    co_await engine::WaitSeconds(kCloseSeconds);
    SetOpenerClickable(true);
    HideEntries();
    isOpen = false;
    gameObject().SetActive(false);
}

// ---- entries ------------------------------------------------------------------------------------

void UserMenuController::SendGift() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    popups->OpenPopup(WindowType::GiftsShop, WindowState::Null, {std::to_string(TargetId())});
}

void UserMenuController::OpenProfile() {
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->profilePage = ProfilePage::Profile;
    Log::Warning(
        "[UserMenuController][OpenProfile] this client has no profile window yet: the "
        "profile of " +
        std::to_string(TargetId()) + " is not asked for");
}

void UserMenuController::AddToBuddy() {
    AskAbout(TargetId(), &ConnectionManager::SendBuddyRequest, &SendBuddyRequest_Response);
}

void UserMenuController::RemoveFromBuddy() {
    AskAbout(TargetId(), &ConnectionManager::SendBuddyDelete, &SendBuddyDelete_Response);
}

void UserMenuController::BlockInChat() {
    AskAbout(TargetId(), &ConnectionManager::BlockInChat, &BlockInChatResponce);
}

void UserMenuController::UnBlockInChat() {
    AskAbout(TargetId(), &ConnectionManager::UnBlockInChat, &UnBlockInChatResponce);
}

void UserMenuController::GiftsBlocking(bool block) {
    ConnectionManager* connection = Connection();
    if (!connection) return;
    const std::string target = std::to_string(TargetId());
    if (block) {
        connection->BlockGiftUser(target, &UserMenuController::BlockResponse);
    } else {
        connection->UnBlockGiftUser(target, &UserMenuController::BlockResponse);
    }
}

// ---- replies ------------------------------------------------------------------------------------

void UserMenuController::SendBuddyRequest_Response(int targetId, const std::string& reply) {
    Log::Info("<color=green> SendBuddyRequest_Respons: </color>" + reply);
    RaiseBuddyResponse(true);
    auto answer = core::json::Read<BaseResponce>(reply);
    if (!answer) return;
    if (!answer->success) {
        if (ErrorHandler* errors = ErrorHandler::Instance()) errors->Handle(&*answer);
        return;
    }
    if (UseData* lists = OwnLists(); lists && std::find(lists->blist.begin(), lists->blist.end(),
                                                        targetId) == lists->blist.end())
        lists->blist.push_back(targetId);
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {kBuddyAdded});
}

void UserMenuController::SendBuddyDelete_Response(int targetId, const std::string& reply) {
    Log::Info("<color=green> SendBuddyAccepted_Response: </color>" + reply);
    RaiseBuddyResponse(false);
    auto answer = core::json::Read<ResponceDefaultData>(reply);
    if (!answer || !answer->success) return;
    UseData* lists = OwnLists();
    if (!lists) return;
    if (auto found = std::find(lists->blist.begin(), lists->blist.end(), targetId);
        found != lists->blist.end())
        lists->blist.erase(found);
}

void UserMenuController::BlockInChatResponce(int targetId, const std::string& reply) {
    auto answer = core::json::Read<ResponceDefaultData>(reply);
    if (!answer || !answer->success) return;
    UseData* lists = OwnLists();
    const std::string id = std::to_string(targetId);
    if (!lists || IsIgnored(*lists, id)) return;
    Ignored entry;
    entry.id = id;
    lists->ignored.push_back(entry);
}

void UserMenuController::UnBlockInChatResponce(int targetId, const std::string& reply) {
    auto answer = core::json::Read<ResponceDefaultData>(reply);
    if (!answer || !answer->success) return;
    Log::Info("Tick UnBlockInChatResponce");
    UseData* lists = OwnLists();
    if (!lists) return;
    const std::string id = std::to_string(targetId);
    if (auto found = std::find_if(lists->ignored.begin(), lists->ignored.end(),
                                  [&](const Ignored& entry) { return entry.id == id; });
        found != lists->ignored.end())
        lists->ignored.erase(found);
}

void UserMenuController::BlockResponse(const std::string& reply) {
    Log::Info("RESPONSE -> " + reply);
    if (ConnectionManager* connection = Connection())
        connection->GetGiftsIgnored(&UserMenuController::Response);
}

void UserMenuController::Response(const std::string& reply) {
    auto list = core::json::Read<BlockList>(reply);
    if (!list || !list->success) return;
    if (RoomGameManager* table = RoomGameManager::Instance())
        table->blockedUsers = std::move(list->ignored);
}

void RegisterUserMenuController() {
    using M = UserMenuController;
    engine::ui::ComponentRegistry::Register<M>("UserMenuController", [](auto& b) {
        b.Field("OpenUserMenuButton", &M::OpenUserMenuButton);
        b.Field("userController", &M::userController);
        b.Field("sendGiftButton", &M::sendGiftButton);
        b.Field("openProfileButton", &M::openProfileButton);
        b.Field("addToBuddyButton", &M::addToBuddyButton);
        b.Field("removeFromBuddyButton", &M::removeFromBuddyButton);
        b.Field("blockInChat", &M::blockInChat);
        b.Field("unBlockInChat", &M::unBlockInChat);
        b.Field("giftBlock", &M::giftBlock);
        b.Handler("SendGift", &M::SendGift);
        b.Handler("OpenProfile", &M::OpenProfile);
        b.Handler("AddToBuddy", &M::AddToBuddy);
        b.Handler("RemoveFromBuddy", &M::RemoveFromBuddy);
        b.Handler("BlockInChat", &M::BlockInChat);
        b.Handler("UnBlockInChat", &M::UnBlockInChat);
        b.Handler("GiftsBlocking", &M::GiftsBlocking);
    });
}

/*
 * Runs the popup menu over a seat: it picks the visible entries from the own buddy and ignore
 * lists, sends the chosen request and folds the reply back into those lists. SetActiveMenu opens
 * it, Update watches for a touch and starts CloseMenu, and OnDisable resets the state when the
 * menu is hidden in another way. Replies are static functions that get the shared table context
 * and, for buddy and chat requests, the target's id, so they need no living menu. The lists they
 * change are the ones Enable reads at the next opening.
 */
#include "table/UserMenuController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/BaseResponse.h"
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

// Zero when no player is loaded, the same value TargetId gives without a seat.
int OwnId(const TableContext& context) {
    const PlayerHolder* holder = context.Holder();
    return holder && holder->userInfo() ? holder->userInfo()->id : 0;
}

// The pointer leads into the directory's own record, so a change made through it by a reply is
// what the next Enable sees. Null until that record is there, and callers must check for it.
UseData* OwnLists(const TableContext& context) {
    DirectoryHolder* directory = context.Directory();
    return directory && directory->userData ? &*directory->userData : nullptr;
}

using Reply = void (*)(const TableContext& context, int targetId, const std::string& reply);

// Sends a request about the player `target`; its reply goes to `reply` with his id, so that it
// updates him even when the menu has moved on to another seat or the table has gone.
void AskAbout(std::shared_ptr<const TableContext> context, int target,
              void (ConnectionManager::*request)(const std::string&,
                                                 ConnectionManager::ReplyHandler),
              Reply reply) {
    ConnectionManager* connection = context->Requests();
    if (!connection) return;
    (connection->*request)(
        std::to_string(target),
        [context, target, reply](const std::string& answer) { reply(*context, target, answer); });
}

void RaiseBuddyResponse(const TableContext& context, bool add) {
    if (EventManager* bus = context.Bus()) bus->SendOnBuddyResponse(add);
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

// Ignore entries hold their ids as text, unlike the buddy list with its numbers, so callers pass
// the id through std::to_string first.
bool IsIgnored(const UseData& lists, const std::string& id) {
    return std::any_of(lists.ignored.begin(), lists.ignored.end(),
                       [&](const Ignored& entry) { return entry.id == id; });
}

}  // namespace

// Read anew on each call: the seat's player can change while the menu exists, so code that
// outlasts the call must keep its own copy.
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
    // The entries are first all but fully shown and then narrowed by Enable. The profile entry is
    // the one shown here that Enable does not touch, so it stays visible on the own seat too.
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
    // With neither a seat nor a loaded player both ids are 0, which counts as the own seat and
    // hides the entries for others.
    const bool other = target != OwnId(context());
    if (addToBuddyButton) {
        SetShown(addToBuddyButton, other);
    } else {
        SetShown(removeFromBuddyButton, other);
    }
    SetShown(sendGiftButton, other);
    SetShown(blockInChat, other);
    SetShown(unBlockInChat, other);
    if (!other) return;

    const UseData* lists = OwnLists(context());
    // Without the lists both chat entries stay visible, as nothing tells which one fits.
    if (!lists) return;
    // An empty buddy list skips this step and leaves the choice made above. Otherwise exactly one
    // of the two entries shows: with a list of 7 and 12, target 12 gets the remove entry and
    // target 9 the add entry.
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

// Brings the gift toggle in line with the table's block list. A player can be listed without his
// gifts being blocked, so the entry's gifts flag decides, and a player not listed shows as off.
void UserMenuController::OnEnable() {
    const int target = TargetId();
    Log::Info("menu of " + std::to_string(target));
    engine::ui::Toggle* toggle = giftBlock.Get();
    const RoomGameManager* table = context().Table();
    if (!toggle || !table) return;
    const std::string id = std::to_string(target);
    const auto entry = std::find_if(table->blockedUsers.begin(), table->blockedUsers.end(),
                                    [&](const IgnoredUser& user) { return user.id == id; });
    // Showing the list's state is no change of the player's: it sends nothing.
    toggle->SetIsOnWithoutNotify(entry != table->blockedUsers.end() && entry->gifts);
}

// Repeats the reset of CloseMenu for a menu that is hidden without passing through it, so that
// isOpen does not stay true.
void UserMenuController::OnDisable() {
    HideEntries();
    isOpen = false;
    // A menu hidden by the seat (its player left) must not leave the seat's control dead.
    SetOpenerClickable(true);
}

void UserMenuController::Update() {
    // CloseMenu clears isOpen, so touches after the close start no further one.
    if (isOpen && FingerDown()) StartCoroutine(CloseMenu(), kCloseTask);
}

engine::Task UserMenuController::CloseMenu() {
    // The entries stay visible and active during this wait; hiding them at once would take a
    // button away before the finger that pressed it is lifted.
    co_await engine::WaitSeconds(kCloseSeconds);
    SetOpenerClickable(true);
    HideEntries();
    isOpen = false;
    gameObject().SetActive(false);
}

// ---- entries ------------------------------------------------------------------------------------

void UserMenuController::SendGift() {
    PopupViewManager* popups = context().Popups();
    if (!popups) return;
    // The shop receives the target's id as text, its one argument.
    popups->OpenPopup(WindowType::GiftsShop, WindowState::Null, {std::to_string(TargetId())});
}

void UserMenuController::OpenProfile() {
    // The page is chosen before the request goes out, so it is already set when the profile
    // arrives.
    if (PopupViewManager* popups = context().Popups()) popups->profilePage = ProfilePage::Profile;
    if (ConnectionManager* connection = context().Requests())
        connection->GetUserProfile(TargetId());
}

void UserMenuController::AddToBuddy() {
    AskAbout(sharedContext(), TargetId(), &ConnectionManager::SendBuddyRequest,
             &SendBuddyRequest_Response);
}

void UserMenuController::RemoveFromBuddy() {
    AskAbout(sharedContext(), TargetId(), &ConnectionManager::SendBuddyDelete,
             &SendBuddyDelete_Response);
}

void UserMenuController::BlockInChat() {
    AskAbout(sharedContext(), TargetId(), &ConnectionManager::BlockInChat, &BlockInChatResponse);
}

void UserMenuController::UnBlockInChat() {
    AskAbout(sharedContext(), TargetId(), &ConnectionManager::UnBlockInChat,
             &UnBlockInChatResponse);
}

// Unlike the buddy and chat entries, this one does not patch a local list by id. Either reply
// leads to BlockResponse, which fetches the whole block list again, and Response puts it on the
// table.
void UserMenuController::GiftsBlocking(bool block) {
    ConnectionManager* connection = context().Requests();
    if (!connection) return;
    const std::string target = std::to_string(TargetId());
    auto reply = [context = sharedContext()](const std::string& answer) {
        BlockResponse(context, answer);
    };
    if (block) {
        connection->BlockGiftUser(target, std::move(reply));
    } else {
        connection->UnBlockGiftUser(target, std::move(reply));
    }
}

// ---- replies ------------------------------------------------------------------------------------

void UserMenuController::SendBuddyRequest_Response(const TableContext& context, int targetId,
                                                   const std::string& reply) {
    Log::Info(" SendBuddyRequest_Respons: " + reply);
    // Sent before the reply is read, so the listeners hear of an answer that turns out to be
    // refused or unreadable as well, and they hear of it before the list changes.
    RaiseBuddyResponse(context, true);
    auto answer = core::json::Read<BaseResponse>(reply);
    if (!answer) return;
    if (!answer->success) {
        // The handler gets a pointer to a local record that ends with this function, so it must
        // not be kept.
        if (ErrorHandler* errors = context.Errors()) errors->Handle(&*answer);
        return;
    }
    // The id is added once even if the request is answered twice. The removal below erases a
    // single match, so a duplicate would leave the player a buddy after he was removed.
    if (UseData* lists = OwnLists(context);
        lists &&
        std::find(lists->blist.begin(), lists->blist.end(), targetId) == lists->blist.end())
        lists->blist.push_back(targetId);
    if (PopupViewManager* popups = context.Popups())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {kBuddyAdded});
}

void UserMenuController::SendBuddyDelete_Response(const TableContext& context, int targetId,
                                                  const std::string& reply) {
    Log::Info(" SendBuddyAccepted_Response: " + reply);
    RaiseBuddyResponse(context, false);
    auto answer = core::json::Read<ResponseDefaultData>(reply);
    // A refused or unreadable reply ends here without a message and leaves the list as it was; the
    // chat replies below do the same.
    if (!answer || !answer->success) return;
    UseData* lists = OwnLists(context);
    if (!lists) return;
    if (auto found = std::find(lists->blist.begin(), lists->blist.end(), targetId);
        found != lists->blist.end())
        lists->blist.erase(found);
}

void UserMenuController::BlockInChatResponse(const TableContext& context, int targetId,
                                             const std::string& reply) {
    auto answer = core::json::Read<ResponseDefaultData>(reply);
    if (!answer || !answer->success) return;
    UseData* lists = OwnLists(context);
    const std::string id = std::to_string(targetId);
    // A player already ignored is not added again, since unblocking erases just the first entry
    // found.
    if (!lists || IsIgnored(*lists, id)) return;
    Ignored entry;
    entry.id = id;
    lists->ignored.push_back(entry);
}

void UserMenuController::UnBlockInChatResponse(const TableContext& context, int targetId,
                                               const std::string& reply) {
    auto answer = core::json::Read<ResponseDefaultData>(reply);
    if (!answer || !answer->success) return;
    Log::Info("Tick UnBlockInChatResponce");
    UseData* lists = OwnLists(context);
    if (!lists) return;
    const std::string id = std::to_string(targetId);
    if (auto found = std::find_if(lists->ignored.begin(), lists->ignored.end(),
                                  [&](const Ignored& entry) { return entry.id == id; });
        found != lists->ignored.end())
        lists->ignored.erase(found);
}

// The reply's own success is not looked at: the list fetched next shows what the server holds in
// either case. The table is asked for when that list arrives, not when it is requested, so a table
// that has gone by then is seen as null.
void UserMenuController::BlockResponse(const std::shared_ptr<const TableContext>& context,
                                       const std::string& reply) {
    Log::Info("RESPONSE -> " + reply);
    if (ConnectionManager* connection = context->Requests())
        connection->GetGiftsIgnored(
            [context](const std::string& answer) { Response(context->Table(), answer); });
}

void UserMenuController::Response(RoomGameManager* table, const std::string& reply) {
    auto list = core::json::Read<BlockList>(reply);
    if (!list || !list->success) return;
    // The list is replaced as a whole, and the toggle picks it up at the next OnEnable. A failed
    // reply returns above and keeps the former list.
    if (table) table->blockedUsers = std::move(list->ignored);
}

void RegisterUserMenuController() {
    using M = UserMenuController;
    // The texts are the names under which fields and handlers are registered, separate from the
    // C++ members: renaming a member needs no new text, while changing a text breaks layouts that
    // use it.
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

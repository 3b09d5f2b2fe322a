/*
 * Lists the buddies of the shown profile a page at a time and sends the requests that add or
 * remove one. GetBuddys asks for a page, the reply comes back to SetBuddiesSearch, and a
 * successful one goes on to InitUserBlocks, which fills the rows. The arrows and the removal event
 * only ask again, so the rows change when an answer arrives and not at the tap. The buttons send
 * their request and leave the list alone.
 */
#include "social/BuddyPage.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/ui/ButtonListening.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "social/Invites.h"
#include "social/ListPaging.h"
#include "ui/DataLoadManager.h"

using engine::Log;

namespace {

// The id of the profile shown, if one is.
std::optional<int> ShownProfileId() {
    const PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userProfile || !player->userProfile->info) return std::nullopt;
    return player->userProfile->info->id;
}

// The signed-in account's id is the one that profiles and buddies go by.
bool IsOwnProfile(int shownId) {
    // False also while the signed-in user is not known, so the delete buttons are then hidden as
    // on another player's profile.
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->user && directory->user->userId == shownId;
}

std::string FirstWord(const std::string& name) {
    // Without a space, find gives npos and the whole name is kept: "Big Slick" becomes "Big",
    // "Slick" stays. A name that starts with a space gives an empty text.
    return name.substr(0, name.find(' '));
}

}  // namespace

void BuddyUserBlock::SetDefaultPhoto() {
    engine::GameObject* picture = photo.Get();
    if (!picture) return;
    if (auto* image = picture->GetComponent<engine::ui::Image>()) image->SetSprite(defaultPhoto);
}

void BuddyUserBlock::DeleteBuddy() {
    if (ConnectionManager* connection = services::Connection())
        connection->SendBuddyDelete(user_id);
    else
        Log::Warning("no connection: buddy " + user_id + " is not removed");
}

void BuddyPageController::OnEnable() {
    if (EventManager* bus = services::Bus()) {
        bus->OnBuddyStateUpdate.Add(this, &BuddyPageController::UpdateBuddy);
        // Set only when the handler was really added, so OnDisable does not remove one that never
        // was.
        subscribed_ = true;
    }
    GetBuddys();
}

void BuddyPageController::OnDisable() {
    if (!subscribed_) return;
    // Cleared before the bus is looked up, so the flag does not stay set when the bus has already
    // gone.
    subscribed_ = false;
    if (EventManager* bus = services::Bus())
        bus->OnBuddyStateUpdate.Remove(this, &BuddyPageController::UpdateBuddy);
}

void BuddyPageController::GetBuddys() {
    ConnectionManager* connection = services::Connection();
    const std::optional<int> shown = ShownProfileId();
    if (!connection || !shown) {
        // The rows and the last answer stay as they were.
        Log::Warning("no connection or no profile shown: no buddies asked for");
        return;
    }
    // The reply may come after the tab is destroyed; the Ref then gives null and the reply is
    // dropped.
    connection->SearchBuddiesFromId(
        [self = engine::Ref<BuddyPageController>(this)](const std::string& reply) {
            if (BuddyPageController* tab = self.Get()) tab->SetBuddiesSearch(reply);
        },
        "", std::to_string(page), "0", *shown, "2", kPerPage);
}

void BuddyPageController::SetBuddiesSearch(const std::string& reply) {
    auto answer = core::json::Read<Buddies>(reply);
    if (!answer) {
        Log::Warning("no buddies page (" + answer.error().Describe() + ")");
        // With no answer held, the right arrow does nothing until a page has been read again.
        buddies.reset();
        return;
    }
    buddies = *std::move(answer);
    // An unsuccessful answer is kept as well, but the rows go on showing the earlier one.
    if (buddies->success) InitUserBlocks(*buddies);
}

void BuddyPageController::InitUserBlocks(const Buddies& answer) {
    // All rows are hidden first, so an answer with three buddies leaves three rows and none from
    // the page before.
    for (const auto& frame : frames)
        if (engine::GameObject* row = frame.Get()) row->SetActive(false);
    const std::optional<int> shown = ShownProfileId();
    const bool own = shown && IsOwnProfile(*shown);
    DataLoadManager* pictures = DataLoadManager::Instance();
    // Bounded by both lists: the answer may be shorter than the rows, or longer.
    for (std::size_t i = 0; i < answer.buddies.size() && i < frames.size(); ++i) {
        engine::GameObject* row = frames[i].Get();
        if (!row) continue;
        row->SetActive(true);
        BuddyUserBlock* block = row->GetComponent<BuddyUserBlock>();
        if (!block) continue;
        const Buddies::Buddy& buddy = answer.buddies[i];
        // The row may still show another buddy's picture, which would otherwise stay until the new
        // one has loaded.
        block->SetDefaultPhoto();
        if (block->my_name) block->my_name->SetWrittenText(FirstWord(buddy.name));
        block->user_id = buddy.id;
        if (!own && block->deleteButton) block->deleteButton->SetActive(false);
        if (pictures && block->photo)
            block->StartCoroutine(pictures->LoadPhoto(buddy.photo, block->photo), "LoadPhoto");
    }
}

void BuddyPageController::LeftClick() {
    if (paging::Back(page)) GetBuddys();
}

void BuddyPageController::RightClick() {
    // The total is raised to at least 0 before the cast: -1 as a size_t would be a huge count, and
    // there would seem to be a next page.
    if (buddies &&
        paging::Forward(page, kPerPage, static_cast<std::size_t>(std::max(buddies->bTotal, 0))))
        GetBuddys();
}

void BuddyPageController::UpdateBuddy(const std::string& playerId, const std::string&, bool add) {
    const std::optional<int> shown = ShownProfileId();
    // The event's ids are text while the profile's is a number, hence the conversion. Additions
    // and other players' lists are ignored.
    if (add || !shown || playerId != std::to_string(*shown)) return;
    GetBuddys();
}

void BuddyButton::OnEnable() {
    engine::ui::ListenToClicks(component.Get(), this, &BuddyButton::OnClick, true);
}

// Has to name the same button and method as OnEnable, so that the listener added there is the one
// taken off.
void BuddyButton::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &BuddyButton::OnClick, false);
}

void InviteBuddyButton::OnClick() {
    if (ConnectionManager* connection = services::Connection())
        connection->SendBuddyRequest(playerId);
}

void DeleteBuddy::OnClick() {
    if (ConnectionManager* connection = services::Connection())
        connection->SendBuddyDelete(playerId);
}

void InviteToApp::Click() {
    // The qualifier is needed: inside this class plain InviteToApp means the class, so the call
    // would create a component instead of inviting.
    social::InviteToApp();
}

void InviteAllButton::Start() {
    // Looked at once, in Start; a missing application counts as not being at a table.
    const ApplicationControl* application = ApplicationControl::Listed();
    if (!application || application->State() != ApplicationState::Room)
        gameObject().SetActive(false);
}

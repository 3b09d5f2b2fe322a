/*
 * Lists the player's online buddies and takes the player to the table of the chosen one. The list
 * is one request whose reply rebuilds the rows in SetBuddiesSearch. Joining takes a second one: a
 * tap stores the row, Join reads its buddy's id, and CheckAndJoin acts on the state the server
 * reports at that moment, not on what the list said. The reply handlers hold a Ref to the popup
 * and do nothing if it is gone.
 */
#include "social/JoinBuddy.h"

#include <charconv>

#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "data/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "social/Invites.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

// The game that the join goes through for a buddy's table.
std::string GameOf(const std::string& gameType) {
    // The mark may stand anywhere in the type; a type without it, an empty one included, goes
    // through "poker".
    return gameType.find("QZ_POKER_SITNGO") != std::string::npos ? "sitngo" : "poker";
}

}  // namespace

void BuddyFrame::InitUserData(const std::string& id, const std::string& data) {
    userId = id;
    if (userData) userData->SetWrittenText(data);
}

void BuddyFrame::SetState(int index) {
    if (bg) bg->SetSprite(index % 2 != 0 ? firstState : secondState);
}

void BuddyFrame::Click() {
    if (JoinBuddy* popup = joinBuddy.Get()) popup->SetSelectedFrame(*this);
}

void JoinBuddy::Start() {
    GetBuddies();
}

void JoinBuddy::GetBuddies() {
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Warning("no connection: the buddies are not asked for");
        return;
    }
    connection->SearchBuddies(
        [self = engine::Ref<JoinBuddy>(this)](const std::string& reply) {
            if (JoinBuddy* popup = self.Get()) popup->SetBuddiesSearch(reply);
        },
        "", "0", "1", "2", 0);
}

void JoinBuddy::Refresh() {
    // Dropped at once, not when the reply comes: the old rows stay on show until then, and Join
    // must not act on a choice made before the refresh.
    selectedFrame = nullptr;
    GetBuddies();
}

void JoinBuddy::ClearRows() {
    for (const auto& row : buddiesList)
        if (engine::GameObject* object = row.Get()) object->world().Destroy(*object);
    buddiesList.clear();
}

void JoinBuddy::SetBuddiesSearch(const std::string& reply) {
    auto answer = core::json::Read<Buddies>(reply);
    // Runs before the reply is judged, so an unreadable, refused or empty answer leaves an empty
    // list and not the buddies of an earlier one.
    ClearRows();
    if (!answer) {
        Log::Warning("no buddies list (" + answer.error().Describe() + ")");
        return;
    }
    if (!answer->success || answer->buddies.empty() || !userFrame) return;
    int count = 0;
    for (std::size_t i = 0; i < answer->buddies.size(); ++i) {
        const Buddies::Buddy& buddy = answer->buddies[i];
        const std::string server = GetServerName(buddy.serverId);
        if (server.empty()) continue;
        // Tested only after the server name was found, so buddies on unknown servers use up none
        // of the limit, and an answer with exactly kMaxRows showable buddies gives no warning.
        if (buddiesList.size() == kMaxRows) {
            Log::Warning("the answer lists more than " + std::to_string(kMaxRows) +
                         " online buddies: the first " + std::to_string(kMaxRows) + " are shown");
            break;
        }
        engine::GameObject* row = engine::ui::Clone(*userFrame, content.Get());
        if (!row) {
            Log::Error("the row template cannot be copied");
            return;
        }
        // Recorded as soon as it exists, because ClearRows destroys only the rows in this list.
        buddiesList.emplace_back(row);
        row->SetActive(true);
        if (BuddyFrame* frame = row->GetComponent<BuddyFrame>()) {
            // The index counts skipped buddies too: if buddy 1 is left out, rows 0 and 2 stand
            // next to each other and both get secondState.
            frame->SetState(static_cast<int>(i));
            frame->InitUserData(buddy.id, buddy.name + " (" + server + ")");
            // The row keeps the whole record, from which Join later takes the id.
            frame->buddy = buddy;
        }
        ++count;
    }
    if (friendCount) friendCount->text = kCountText + std::to_string(count);
    if (scroll) scroll->SetVerticalNormalizedPosition(10);
    // The group is rebuilt once, after the last row is in, not for each row.
    if (content)
        if (auto* group = content->GetComponent<engine::ui::LayoutGroup>()) group->Rebuild();
}

std::string JoinBuddy::GetServerName(const std::string& serverId) {
    const ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration || !config->pokerConfiguration->servers) return {};
    // The ids are compared as text, so "7" finds server 7 while "07" finds none.
    for (const auto& server : config->pokerConfiguration->servers->servers)
        if (std::to_string(server.id) == serverId) return server.name;
    return {};
}

void JoinBuddy::SetSelectedFrame(BuddyFrame& frame) {
    selectedFrame = &frame;
}

void JoinBuddy::Join() {
    const BuddyFrame* frame = selectedFrame.Get();
    if (!frame) return;
    const std::string& id = frame->buddy.id;
    int buddyId = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), buddyId);
    // Both tests are needed: from_chars reads "12a" as 12 without an error and only shows by `end`
    // that it stopped early. An empty id or one too large for an int comes back as an error.
    if (error != std::errc{} || end != id.data() + id.size()) {
        Log::Warning("the buddy's id '" + id + "' is not a number: no join");
        return;
    }
    CheckBuddyStateAndJoin(buddyId);
}

void JoinBuddy::CheckBuddyStateAndJoin(int buddyId) {
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Warning("no connection: the buddy's table is not asked for");
        return;
    }
    connection->CheckBuddyState(
        [self = engine::Ref<JoinBuddy>(this)](const std::string& reply) {
            if (JoinBuddy* popup = self.Get()) popup->CheckAndJoin(reply);
        },
        {std::to_string(buddyId)});
}

void JoinBuddy::CheckAndJoin(const std::string& reply) {
    auto answer = core::json::Read<CheckBuddyResponse>(reply);
    if (!answer) {
        Log::Warning("no buddy state (" + answer.error().Describe() + ")");
        return;
    }
    if (!answer->success || answer->people.empty()) return;
    // The request named a single buddy, so only the first entry is looked at.
    const CheckBuddyResponse::People& buddy = answer->people.front();
    PopupViewManager* popups = PopupViewManager::Instance();
    // An empty or "0" gameInfo counts as no table. The return leaves the list open beneath the
    // message, so another buddy can be chosen.
    if (buddy.gameInfo.empty() || buddy.gameInfo == "0") {
        if (popups) popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {kNotAtTable});
        return;
    }
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    // Without a directory or a user in it the server counts as a different one, and the join goes
    // by way of the server switch.
    const bool sameServer = directory && directory->user && directory->user->serverId == buddy.serverId;
    if (sameServer) {
        if (ConnectionManager* connection = services::Connection())
            connection->GetJoinRoom(buddy.gameInfo, "", GameOf(buddy.gameType));
    } else if (ApplicationControl* application = ApplicationControl::Listed()) {
        application->ReconnectToServer(buddy.serverId, buddy.gameInfo);
    } else {
        Log::Warning("no application controller: no switch to server " +
                     std::to_string(buddy.serverId));
    }
    // Nothing above reports back here, so the list closes at once, whichever branch was taken.
    if (popups) popups->ClosePopup();
}

void JoinBuddy::JoinMore() {
    social::InviteToApp();
}

void OpenJoinBuddyPopup::Click() {
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::JoinBuddy);
}

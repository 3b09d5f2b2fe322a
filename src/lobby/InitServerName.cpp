/*
 * Shows which game server the player is on and lets him pick another, through either a dropdown or
 * a list of cloned rows. Both are filled from the configured servers and mark the one whose id the
 * user data holds. A dropdown choice takes effect when Reconnect runs; a tap on a row switches at
 * once in the lobby, and elsewhere just records the selection and updates the label. The list is
 * built on its first opening, and each row carries its server id and the lobby flag, so it can
 * handle its own tap.
 */
#include "lobby/InitServerName.h"

#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "net/ApplicationControl.h"
#include "net/Payload.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace lobby {
namespace {

// The pointer borrows from the loaded configuration and owns nothing, so it must not be held
// across a co_await; tasks copy the list or fetch it after waiting.
const std::vector<config::Servers::Server>* ConfiguredServers() {
    const ConfigurationData* config = ConfigurationData::Instance();
    const auto& loaded = config ? config->pokerConfiguration : nullptr;
    return loaded && loaded->servers ? &loaded->servers->servers : nullptr;
}

// Gives 0 when no user is loaded; callers then compare 0 with the configured ids like any other.
int CurrentServerId() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->user ? directory->user->serverId : 0;
}

void SwitchTo(int serverId) {
    if (ApplicationControl* application = FindHook<ApplicationControl>())
        application->ReconnectToServer(serverId, "");
    else
        Log::Warning("no application controller: no switch to server " + std::to_string(serverId));
}

void Paint(const engine::Ref<engine::ui::Text>& name, const engine::ui::Color& color) {
    if (engine::ui::Text* text = name.Get()) text->color = color;
}

}  // namespace

void InitServerName::Start() {
    UpdateServerName();
    if (servers) StartCoroutine(FillServers(), "FillServers");
}

engine::Task InitServerName::FillServers() {
    const auto* configured = ConfiguredServers();
    if (!configured) co_return;
    const int current = CurrentServerId();
    // A copy: the configuration may be replaced while the task waits.
    const std::vector<config::Servers::Server> list = *configured;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!servers) co_return;
        // Inactive servers are added too: the loop index doubles as the option index below, so
        // skipping an entry would shift the selection.
        servers->options.push_back(list[i].name);
        if (list[i].id != current) continue;
        // The task pauses at the current server alone, and the dropdown may be destroyed during
        // that frame, hence the second test of `servers`. The remaining options are added after
        // the wait.
        co_await engine::EndOfFrame();
        if (!servers) co_return;
        // Set without notifying, so that showing the current server is not taken for a choice by
        // the player.
        servers->SetValueWithoutNotify(static_cast<int>(i));
        servers->RefreshShownValue();
    }
}

void InitServerName::Click() {
    engine::GameObject* panel = listBackground.Get();
    if (!panel) return;
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    // The rows are built once; later openings just show the panel again.
    if (ServersList* list = serverList.Get(); list && !list->isInit) list->InitList();
}

void InitServerName::ClearServerList() {
    if (engine::GameObject* content = contentObject.Get())
        for (engine::GameObject* row : content->children()) world().Destroy(*row);
    if (engine::GameObject* panel = listBackground.Get()) panel->SetActive(false);
}

void InitServerName::InitSelectedServer(int serverId) {
    const auto* configured = ConfiguredServers();
    if (!configured) return;
    for (const auto& server : *configured) {
        // An unknown or inactive server matches nothing, and both the label and selectedServerId
        // keep their earlier values.
        if (server.active != 1 || server.id != serverId) continue;
        if (engine::ui::Text* label = currentServer.Get()) label->SetText(server.name);
        selectedServerId = serverId;
        return;
    }
}

void InitServerName::UpdateServerName() {
    InitSelectedServer(CurrentServerId());
}

void InitServerName::Reconnect() {
    StartCoroutine(ReconnectLater(), "Reconnect");
}

engine::Task InitServerName::ReconnectLater() {
    // The dropdown's value and the configuration are read after the wait, so the choice is the one
    // standing at the end of the frame.
    co_await engine::EndOfFrame();
    const auto* configured = ConfiguredServers();
    if (!configured || !servers) co_return;
    const int chosen = servers->value();
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= servers->options.size()) co_return;
    const std::string& name = servers->options[static_cast<std::size_t>(chosen)];
    for (const auto& server : *configured) {
        // Matched by name, since an option holds no id; if two servers share a name, the first in
        // the configuration is taken.
        if (server.name != name) continue;
        SwitchTo(server.id);
        break;
    }
    // Reached even when no server has the chosen name, so the popup closes then too; the early
    // returns above leave it open.
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

void ServersList::InitList() {
    tempList.clear();
    const auto* configured = ConfiguredServers();
    ServerField* original = serverField.Get();
    // Leaves isInit false, so the next opening of the panel tries again once the configuration is
    // there.
    if (!configured || configured->empty() || !original) return;
    const int current = CurrentServerId();
    engine::GameObject* parent =
        contentField ? contentField.Get() : original->gameObject().parent();
    // The template row is active while it is being copied and hidden after the loop, which leaves
    // the copies as the visible rows.
    original->gameObject().SetActive(true);
    for (std::size_t i = 0; i < configured->size(); ++i) {
        const auto& server = (*configured)[i];
        if (server.active != 1) continue;
        engine::GameObject* copy = engine::ui::Clone(original->gameObject(), parent);
        ServerField* row = copy ? copy->GetComponent<ServerField>() : nullptr;
        if (!row) continue;
        tempList.emplace_back(row);
        row->serverId = server.id;
        row->isLobby = isLobby;
        if (row->serverName) row->serverName->SetText(server.name);
        const bool isCurrent = server.id == current;
        if (row->controlToggle) {
            row->controlToggle->SetIsOnWithoutNotify(isCurrent);
            // In the lobby a tap reconnects at once, so the row of the current server is locked;
            // outside it a tap merely selects, and the row stays usable.
            row->controlToggle->interactable = !(isCurrent && isLobby);
        }
        Paint(row->serverName, isCurrent ? kChosenServerColor : kOtherServerColor);
        if (row->splitter && i + 1 == configured->size()) row->splitter->SetActive(false);
        copy->SetActive(true);
    }
    original->gameObject().SetActive(false);
    isInit = true;
}

void ServersList::SetDefaultColor() {
    for (const auto& row : tempList)
        if (row) Paint(row->serverName, kOtherServerColor);
}

void ServerField::Click() {
    // The flag was copied from the list when the row was made, and decides between switching now
    // and only selecting.
    if (isLobby) {
        SwitchTo(serverId);
        if (InitServerName* box = initServer.Get()) box->ClearServerList();
        return;
    }
    // The reset has to come before the tapped row is painted, or it would wipe that row's colour
    // as well.
    if (ServersList* list = serversList.Get()) list->SetDefaultColor();
    Paint(serverName, kChosenServerColor);
    if (InitServerName* box = serverNameController.Get()) {
        if (box->listBackground) box->listBackground->SetActive(false);
        box->InitSelectedServer(serverId);
    }
}

void SelectServer::Click() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    popups->OpenPopup(WindowType::SelectServer);
    // Takes the failed-login popup out of the stack, so it does not remain beneath the server
    // choice that replaces it.
    popups->RemovePopupFromStackFromType(WindowType::CantLoginToServer);
}

}  // namespace lobby

/*
 * Keeps the game server's view of the player current as login, balance, XP and Sit'n'Go results
 * come in. The balance lives in two places, the live balance and the player's record, and the
 * setters here write both so that they agree. The record is absent before login, so the methods
 * that need it test for it first. Bus updates of the balance reach UpdateBalance once Start has
 * registered it.
 */
#include "core/holders/PlayerHolder.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/EventManager.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/ILevelUpPopup.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"

void PlayerHolder::SetUserInfo(UserInfo value) {
    info = std::move(value);
    OnInitUserInfo();
}

void PlayerHolder::OnInitUserInfo() {
    if (info) userData.balance = info->balance;
}

std::string PlayerHolder::pokerType() const {
    return engine::Prefs::Get().GetString("pokerType");
}

void PlayerHolder::SetPokerType(const std::string& type) {
    engine::Prefs::Get().SetString("pokerType", type);
}

void PlayerHolder::UpdateBalance(const Decimal& amount) {
    userData.balance = amount;
    // Before login there is no record to update; SetUserInfo later overwrites the live balance
    // with the record's own.
    if (info) info->balance = amount;
}

void PlayerHolder::AddSNGWinner(SitNGoWinner winner) {
    engine::Log::Info("AddSNGWinner: " + std::to_string(sngWinner.size()));
    sngWinner.push_back(std::move(winner));
}

std::optional<SitNGoWinner> PlayerHolder::GetSNGWinner() {
    engine::Log::Info("GetSNGWinner: " + std::to_string(sngWinner.size()));
    if (sngWinner.empty()) return std::nullopt;
    // The result is moved out before pop_front destroys the queue's first element.
    SitNGoWinner oldest = std::move(sngWinner.front());
    sngWinner.pop_front();
    return oldest;
}

void PlayerHolder::UpdateLevel(const GetXP& update) {
    if (!info) {
        engine::Log::Warning(
            "XP event before the login event: ignored");
        return;
    }
    // Levels only rise here: an event with an equal or lower level still adds its XP below but
    // announces nothing.
    if (info->level < update.level) {
        info->level = update.level;
        if (ILevelUpPopup* popups = world().FindObjectOfType<ILevelUpPopup>()) {
            // The new level is already stored at this point, so a popup that reads the player's
            // record sees it.
            popups->SaveLevelUp(update.level);
        } else {
            engine::Log::Warning("no popup manager: level " +
                                 std::to_string(update.level) + " is not announced");
        }
        LevelUp();
    }
    // A count from the server that would run past the counter's range stops at its end.
    const long long xp = static_cast<long long>(info->xp) + update.xp;
    // The sum was made in long long, so it can be clamped before it is narrowed: 2147483600 plus
    // 100 gives 2147483700, which is kept as 2147483647.
    const long long kept = std::clamp<long long>(xp, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max());
    if (kept != xp)
        engine::Log::Warning("XP " + std::to_string(update.xp) + " added to " +
                             std::to_string(info->xp) + " passes the counter's range: it stops at " +
                             std::to_string(kept));
    info->xp = static_cast<int>(kept);
}

std::string PlayerHolder::GetUserPhoto(int userId) const {
    if (gameInfo) {
        for (const RoomUser& player : gameInfo->players) {
            if (player.id == userId) return player.photo;
        }
    }
    engine::Log::Error("Invalid id");
    return {};
}

void PlayerHolder::ChangeMessageReceiver() {
    // Without a profile the previous receiver stays in force.
    if (!userProfile || !userProfile->info) {
        engine::Log::Warning("no profile loaded");
        return;
    }
    messageReceiverId = userProfile->info->id;
}

void PlayerHolder::SetPvpRoomData(const std::string& senderId, const std::string& aaid,
                                  const std::string& senderName, const std::string& roomId) {
    // The request's sender becomes the only receiver, since the message answers him.
    pvpRoomData.receivers = {senderId};
    PvpRoomReady::Message message;
    message.type = "1x1_ready";
    message.gameType = gameType;
    const ConfigurationData* configuration = ConfigurationData::Instance();
    // Each link from the configuration to its server group may be absent, and any gap ends in a
    // null pointer and the warning below. The rest of the message is still prepared.
    const auto* servers = configuration && configuration->pokerConfiguration
                              ? configuration->pokerConfiguration->servers.get()
                              : nullptr;
    if (servers && !servers->servers.empty()) {
        message.serverId = std::to_string(servers->servers.front().id);
    } else {
        engine::Log::Warning("no game server configured: no server id");
    }
    message.aaid = aaid;
    // The player's own name comes first, as in "Ann VS Bob"; before login that part is empty.
    message.roomName = (info ? info->userName : std::string()) + " VS " + senderName;
    message.roomId = roomId;
    pvpRoomData.message = std::move(message);
}

void PlayerHolder::Start() {
    if (EventManager* bus = services::Bus())
        bus->OnUpdateBalance.Add(this, &PlayerHolder::UpdateBalance);
}

void PlayerHolder::OnDisable() {
    if (EventManager* bus = services::Bus())
        bus->OnUpdateBalance.Remove(this, &PlayerHolder::UpdateBalance);
}

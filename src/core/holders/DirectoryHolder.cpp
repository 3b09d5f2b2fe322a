/*
 * Edits the signed-in player's records in place when a gift or buddy request is dealt with or a
 * buddy changes. Both removals go through one helper that matches on event type and id, while
 * buddy changes arrive over the event bus between Start and OnDestroy. An absent record turns an
 * edit into no change.
 */
#include "core/holders/DirectoryHolder.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Services.h"
#include "data/json/JsonValue.h"
#include "engine/log/Log.h"

namespace {

// Erases the first pending event of that type that `matches`; nothing when none does.
template <class Match>
void RemoveFirstEvent(std::optional<UseData>& userData, const std::string& type, Match matches) {
    if (!userData) return;
    auto& events = userData->events;
    auto found = std::find_if(events.begin(), events.end(), [&](const UserEvents& event) {
        return event.type == type && matches(event);
    });
    // One call erases one event, so a second gift with the same id stays pending until the next
    // call.
    if (found != events.end()) events.erase(found);
}

}  // namespace

const Achievements::Achievement* DirectoryHolder::GetAchievement(int id) const {
    if (!achievements) return nullptr;
    for (const auto& achievement : achievements->achievements) {
        if (achievement.id == id) return &achievement;
    }
    return nullptr;
}

void DirectoryHolder::RemoveGift(const std::string& giftId) {
    RemoveFirstEvent(userData, "gift", [&](const UserEvents& event) {
        return event.gift && event.gift->id == giftId;
    });
}

void DirectoryHolder::RemoveBuddyRequest(const std::string& senderId) {
    RemoveFirstEvent(userData, "buddy_request", [&](const UserEvents& event) {
        return event.sender && event.sender->id == senderId;
    });
}

void DirectoryHolder::BuddyStateUpdate(const std::string& /*playerId*/, const std::string& targetId,
                                       bool add) {
    // The id arrives as text but the list holds ints; text that does not parse is logged and
    // changes nothing.
    const std::optional<int> target = core::json::IntFromText(targetId);
    if (!target) {
        engine::Log::Warning("not a player id: \"" + targetId +
                             "\"");
        return;
    }
    if (!userData) return;
    auto& buddies = userData->blist;
    auto found = std::find(buddies.begin(), buddies.end(), *target);
    // Adding an id already listed, or removing one that is not, matches neither branch and leaves
    // the list as it was.
    if (add && found == buddies.end()) {
        buddies.push_back(*target);
    } else if (!add && found != buddies.end()) {
        buddies.erase(found);
    }
}

void DirectoryHolder::Start() {
    if (EventManager* bus = services::Bus())
        bus->OnBuddyStateUpdate.Add(this, &DirectoryHolder::BuddyStateUpdate);
}

void DirectoryHolder::OnDestroy() {
    if (EventManager* bus = services::Bus())
        bus->OnBuddyStateUpdate.Remove(this, &DirectoryHolder::BuddyStateUpdate);
}

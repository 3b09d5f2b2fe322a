#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/ConnectionManager.h"

struct UserProfile;

// The reply object of one buddy removal: it remembers the buddy and handles the reply. On a
// successful reply while a player profile is shown, the buddy-state event tells the screens that
// the pair is no longer buddies.
class ConnectionManager::DeleteBuddyHandler
    : public std::enable_shared_from_this<ConnectionManager::DeleteBuddyHandler> {
  public:
    // Where the profile shown to the player is read when the reply arrives (none: no profile).
    using ProfileSource = std::function<const UserProfile*()>;

    static std::shared_ptr<DeleteBuddyHandler> Create(std::string userId, ProfileSource profile);

    // The reply handler bound to this object; it keeps the object alive while it is held.
    ReplyHandler GetResponce();
    void SendBuddyDelete_Response(const std::string& reply);

    // The buddy being removed.
    const std::string userId;

  private:
    DeleteBuddyHandler(std::string userId, ProfileSource profile);

    ProfileSource profile_;
};

#pragma once

#include <memory>
#include <string>

#include "net/ConnectionManager.h"

// The reply object of one buddy removal: it remembers the buddy and handles the reply. On a
// successful reply while a player profile is loaded (PlayerHolder.userProfile with its player's
// record), the buddy-state event tells the screens that the pair is no longer buddies.
class ConnectionManager::DeleteBuddyHandler
    : public std::enable_shared_from_this<ConnectionManager::DeleteBuddyHandler> {
  public:
    static std::shared_ptr<DeleteBuddyHandler> Create(std::string userId);

    // The reply handler bound to this object; it keeps the object alive while it is held.
    ReplyHandler GetResponse();
    void SendBuddyDelete_Response(const std::string& reply);

    // The buddy being removed.
    const std::string userId;

  private:
    explicit DeleteBuddyHandler(std::string userId);
};

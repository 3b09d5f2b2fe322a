#pragma once

#include <functional>

#include "core/Singleton.h"

struct BaseResponse;

// Turns a server's error code into what the player sees: a message popup with a fixed text, the
// sit-down error popup, or the social-network login error popup. Callers hand it the reply record
// of a refused request; the player channel's error event uses the same table without code 500.
class ErrorHandler : public Singleton<ErrorHandler> {
  public:
    // Set when the main scene is wired: deletes the social network's token ("FACEBOOK_TOKEN")
    // from the credential store.
    std::function<void()> deleteSocialToken;

    // Shows what the reply's code maps to; a code not in the table, or no record, shows nothing.
    void Handle(const BaseResponse* data);
    // The player channel's error event: the same table, except that code 500 shows nothing.
    void HandlePlayerError(int code);

  private:
    // Shows the popup of every code but 500.
    void ShowCode(int code);
};

#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "ui/IPopUpMsg.h"

// A buddy request from another player. The popup manager compares `senderId` to remove the
// request of a player who has answered it elsewhere.
class BuddyRequestPopUp : public engine::Component, public IPopUpMsg {
  public:
    std::string senderId;

    // msg: 0 sender photo, 1 own photo, 2 sender id, 3 own name, 4 sender name.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// A one-to-one challenge from another player. The popup manager searches `receivers` to remove
// the challenge of a given sender.
class PvpGameRequestPopUp : public engine::Component, public IPopUpMsg {
  public:
    std::vector<std::string> receivers;
    std::string aaid;

    // msg: 0 challenger photo, 1 own photo, 2 the challenge's id, 3 challenger id.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

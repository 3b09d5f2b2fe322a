#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"

// Short-lived lists of player ids on the locator's object: a player's buddy requests are shown
// at most once per 60 s, a player who refused the player's one-to-one request is not asked again
// for 60 s, and social-network invites are limited to one per 24 hours. The holds run in game
// time, so they last longer while the game is paused; the lists start empty with every main
// scene. Only the invite stamp is stored ("timespam", seconds since 1970 as decimal text).
class AntiSpamManager : public engine::Component {
  public:
    static constexpr double kHoldSeconds = 60;
    static constexpr long long kInviteSeconds = 86400;
    static constexpr const char* kInviteRefusedText =
        "SORRY, INVITE ALREADY HAS BEEN SENT PLEASE TRY AGAIN IN 24HRS";

    std::vector<std::string> buddyRequestUserList;
    std::vector<std::string> pvpRequestUserList;
    std::vector<std::string> myPvpRequestUserList;

    // Shows a message popup (ViewMessage in state Null with the one text); set when the main
    // scene is wired.
    std::function<void(const std::string& text)> openViewMessage;
    // The current time in whole seconds since 1970-01-01 UTC; tests replace it.
    std::function<long long()> now;

    AntiSpamManager();

    // True for a repeat within 60 s of the player's last shown request (the caller refuses it);
    // otherwise holds the id for 60 s and answers false.
    bool BlockBuddyAntispam(const std::string& userId);
    bool BlockPvPAntispam(const std::string& userId) const;
    bool BlockMyPvPAntispam(const std::string& userId) const;
    // One entry per refusal, each held for 60 s.
    void AddToMyPvpRequestList(const std::string& userId);
    // True, and the stamp set, when no invite went out in the last 24 hours; otherwise the
    // message popup and false.
    bool InviteIsAvailable();

    engine::Task BuddyAntiSpam(std::string userId);
    engine::Task PvPAntiSpam(std::string userId);
    engine::Task MyPvPAntiSpam(std::string userId);
};

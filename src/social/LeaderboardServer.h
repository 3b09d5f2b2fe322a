#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/PageType.h"
#include "ui/WindowType.h"

// The buddy search's fixed fields: the level "2" and pages of 8.
inline constexpr const char* kLeaderboardSearchLevel = "2";
inline constexpr int kLeaderboardSearchPerPage = 8;

// What the leaderboard asks of the rest of the client, handed to it as functions so that each
// comes from the feature that owns it (the requests, the profile window, the chips shop).
// Whatever is not there yet is left empty: its control then logs and does nothing.
struct LeaderboardServer {
    using Reply = std::function<void(const std::string&)>;
    std::function<void(PageType, Reply)> board;                        // the board, whole ("all")
    std::function<void(const std::string& userId, Reply)> chipsLimit;  // free chips toward him
    std::function<void(const std::string& userId)> brag;               // a brag on his wall
    std::function<void(int userId)> profile;                           // opens his profile
    // Opens the chips shop to buy chips for that player.
    std::function<void(const std::string& userId, const std::string& name,
                       const std::string& photo)>
        buyFor;
    std::function<void(const std::string& userId)> removeBuddy;
    // The own buddies, and a search of them ("q", the server's page, online "0" or "1").
    std::function<void(Reply)> buddies;
    std::function<void(const std::string& search, const std::string& page,
                       const std::string& online, Reply)>
        searchBuddies;
    // Challenges that player to a one-to-one match (his photo for the wait); while he refused
    // one of this player's challenges within the anti-spam hold, the declined notice instead.
    std::function<void(const std::string& userId, const std::string& photo)> challenge;
    // The popups: a window with its texts (state Null), closing the window on top, the loader.
    std::function<void(WindowType, std::vector<std::string>)> popup;
    std::function<void()> closePopup;
    std::function<void(bool open)> requestLoader;
};

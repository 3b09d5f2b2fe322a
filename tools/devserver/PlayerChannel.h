#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DataFolder.h"

namespace devserver {

// The player channel's frames, from the data folder's player/ fixtures: the login event that a
// realtime client gets as soon as its channel opens, and named events that a test pushes. A
// fixture file holds one frame per line; "{target}" in it becomes "player_" and the channel's
// game token (the router fills in the address placeholders as in every text file).
//   player/login-lobby.jsonl    the login event of a player at no table (the default)
//   player/login-table.jsonl    the login event of a player seated at a table
//   player/<event>.jsonl        notifications, XP, achievement, logout, ...
// The lobby channel's named events come from lobby/<event>.jsonl in the same form (their target
// is "lobby"): a room created or removed, the jackpot, an announcement.
class PlayerChannel {
  public:
    // Which login event a channel that opens gets: "lobby", "table" or "none".
    static constexpr std::string_view kLoginKinds[] = {"lobby", "table", "none"};

    explicit PlayerChannel(const DataFolder& data) : data_(data) {}

    // False for a kind that is not one of kLoginKinds; the current one stays.
    bool SetLogin(std::string_view kind);
    const std::string& Login() const { return login_; }

    // The frames for a channel opened with the token (none when the login is "none" or its
    // fixture is missing).
    std::vector<std::string> OnOpen(std::string_view token) const;
    // The frames of the named fixture; nothing for a name other than lower-case letters, digits
    // and "-", or without a fixture.
    std::optional<std::vector<std::string>> Fixture(std::string_view name,
                                                    std::string_view token) const;
    // The frames of the named lobby fixture, on the same terms.
    std::optional<std::vector<std::string>> LobbyFixture(std::string_view name) const;
    // One frame per line of the text that holds anything but blanks, "{target}" filled in.
    static std::vector<std::string> Frames(std::string_view text, std::string_view token);

  private:
    std::optional<std::vector<std::string>> FixtureIn(std::string_view folder,
                                                      std::string_view name,
                                                      std::string_view token) const;

    const DataFolder& data_;
    std::string login_ = "lobby";
};

}  // namespace devserver

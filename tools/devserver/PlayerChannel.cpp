/*
 * Turns fixture files into the frames sent on a realtime channel. OnOpen, Fixture and LobbyFixture
 * lead to FixtureIn, which checks the name, reads the file and hands its text to Frames; the
 * router also calls Frames directly for events it builds itself. The login kind set by SetLogin
 * decides which fixture OnOpen uses.
 */
#include "tools/devserver/PlayerChannel.h"

#include <algorithm>

namespace devserver {
namespace {

// The name becomes part of a file name, and without dots or slashes it cannot lead out of its
// folder.
bool IsFixtureName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// The token as it stands inside a JSON string.
std::string JsonEscaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that contains the placeholder
    // cannot loop forever.
    for (size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += with.size())
        text.replace(pos, what.size(), with);
}

}  // namespace

bool PlayerChannel::SetLogin(std::string_view kind) {
    if (std::find(std::begin(kLoginKinds), std::end(kLoginKinds), kind) == std::end(kLoginKinds))
        return false;
    login_ = std::string(kind);
    return true;
}

std::vector<std::string> PlayerChannel::OnOpen(std::string_view token) const {
    if (login_ == "none") return {};
    return Fixture("login-" + login_, token).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> PlayerChannel::Fixture(std::string_view name,
                                                               std::string_view token) const {
    return FixtureIn("player/", name, token);
}

std::optional<std::vector<std::string>> PlayerChannel::LobbyFixture(std::string_view name) const {
    // Lobby frames have no player token, so an empty one is passed.
    return FixtureIn("lobby/", name, "");
}

std::optional<std::vector<std::string>> PlayerChannel::FixtureIn(std::string_view folder,
                                                                 std::string_view name,
                                                                 std::string_view token) const {
    if (!IsFixtureName(name)) return std::nullopt;
    auto file = data_.Find(std::string(folder) + std::string(name) + ".jsonl");
    if (!file) return std::nullopt;
    auto text = DataFolder::Read(*file);
    if (!text) return std::nullopt;
    return Frames(*text, token);
}

std::vector<std::string> PlayerChannel::Frames(std::string_view text, std::string_view token) {
    const std::string target = "player_" + JsonEscaped(token);
    std::vector<std::string> frames;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a line break end is npos, and substr takes the rest, so a last line without one
        // still counts.
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Skipping blank lines first also ensures that back() below has a character to read.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (line.back() == '\r') line.pop_back();
        ReplaceAll(line, "{target}", target);
        frames.push_back(std::move(line));
    }
    return frames;
}

}  // namespace devserver

/*
 * Limits how often requests are let through. A hold is an id in one of the lists plus a coroutine
 * that waits kHoldSeconds and then takes one entry out; the Block methods ask whether the id is
 * still listed. Invites work differently: a stored time stamp is compared with the clock, so that
 * limit outlasts a restart.
 */
#include "core/AntiSpamManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr const char* kInviteStamp = "timespam";

bool Holds(const std::vector<std::string>& list, const std::string& userId) {
    return std::find(list.begin(), list.end(), userId) != list.end();
}

void RemoveOne(std::vector<std::string>& list, const std::string& userId) {
    if (auto at = std::find(list.begin(), list.end(), userId); at != list.end()) list.erase(at);
}

// The stamp of the last invite, in seconds since 1970: stored as decimal text, since a 32-bit
// number ends in 2038; an older client stored it as a number, which is read as well. Nothing
// when there is none or it is unreadable (logged: the next invite writes it again).
std::optional<long long> ReadInviteStamp(const engine::Prefs& prefs) {
    if (!prefs.HasKey(kInviteStamp)) return std::nullopt;
    const std::string text = prefs.GetString(kInviteStamp);
    // Empty text under an existing key is taken as a stamp stored as a number, so the key is read
    // again as one.
    if (text.empty()) return prefs.GetInt(kInviteStamp);
    long long stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    // The whole text must be used up: "1000" is accepted, while "1000x" stops before the end and
    // counts as unreadable, as does a number too large for long long.
    if (error == std::errc{} && end == text.data() + text.size()) return stamp;
    engine::Log::Warning("the stored invite time \"" + text +
                         "\" is not a number of seconds; taken as no invite sent");
    return std::nullopt;
}

long long SecondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AntiSpamManager::AntiSpamManager() : now(SecondsSinceEpoch) {}

bool AntiSpamManager::BlockBuddyAntispam(const std::string& userId) {
    // A repeat neither adds an entry nor restarts the wait: after requests at 0 s and 50 s, the
    // hold still ends at 60 s.
    if (Holds(buddyRequestUserList, userId)) return true;
    buddyRequestUserList.push_back(userId);
    StartCoroutine(BuddyAntiSpam(userId), "BuddyAntiSpam");
    return false;
}

bool AntiSpamManager::BlockPvPAntispam(const std::string& userId) const {
    return Holds(pvpRequestUserList, userId);
}

bool AntiSpamManager::BlockMyPvPAntispam(const std::string& userId) const {
    return Holds(myPvpRequestUserList, userId);
}

void AntiSpamManager::AddToMyPvpRequestList(const std::string& userId) {
    // Repeats are listed again, and each coroutine removes one entry: refusals at 0 s and 20 s
    // keep the id blocked until 80 s.
    myPvpRequestUserList.push_back(userId);
    StartCoroutine(MyPvPAntiSpam(userId), "MyPvPAntiSpam");
}

bool AntiSpamManager::InviteIsAvailable() {
    const long long current = now();
    engine::Prefs& prefs = engine::Prefs::Get();
    // With a stamp of 1000, a call at 87399 is refused and one at 87400 passes. A refusal leaves
    // the stamp alone, so asking again does not lengthen the wait.
    if (const auto stamp = ReadInviteStamp(prefs); stamp && current - *stamp < kInviteSeconds) {
        if (openViewMessage) {
            openViewMessage(kInviteRefusedText);
        } else {
            engine::Log::Warning(std::string(kInviteRefusedText));
        }
        return false;
    }
    // A true answer already uses up the invite, so ask only when one is about to be sent.
    prefs.SetString(kInviteStamp, std::to_string(current));
    return true;
}

// The id is taken by value because the coroutine outlives the call; a reference could dangle by
// the end of the wait.
engine::Task AntiSpamManager::BuddyAntiSpam(std::string userId) {
    co_await engine::WaitSeconds(kHoldSeconds);
    RemoveOne(buddyRequestUserList, userId);
}

engine::Task AntiSpamManager::PvPAntiSpam(std::string userId) {
    co_await engine::WaitSeconds(kHoldSeconds);
    RemoveOne(pvpRequestUserList, userId);
}

engine::Task AntiSpamManager::MyPvPAntiSpam(std::string userId) {
    co_await engine::WaitSeconds(kHoldSeconds);
    RemoveOne(myPvpRequestUserList, userId);
}

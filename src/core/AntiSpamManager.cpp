#include "core/AntiSpamManager.h"

#include <algorithm>
#include <chrono>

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

long long SecondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AntiSpamManager::AntiSpamManager() : now(SecondsSinceEpoch) {}

bool AntiSpamManager::BlockBaddyAntispam(const std::string& userId) {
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
    myPvpRequestUserList.push_back(userId);
    StartCoroutine(MyPvPAntiSpam(userId), "MyPvPAntiSpam");
}

bool AntiSpamManager::InviteIsAvailable() {
    const long long current = now();
    engine::Prefs& prefs = engine::Prefs::Get();
    if (prefs.HasKey(kInviteStamp) && current - prefs.GetInt(kInviteStamp) < kInviteSeconds) {
        if (openViewMessage) {
            openViewMessage(kInviteRefusedText);
        } else {
            engine::Log::Warning("[AntiSpamManager][InviteIsAvailable] " +
                                 std::string(kInviteRefusedText));
        }
        return false;
    }
    prefs.SetInt(kInviteStamp, static_cast<int>(current));
    return true;
}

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

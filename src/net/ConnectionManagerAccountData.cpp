// ConnectionManager: the account data of the signed-in player (user data, club, bonuses, the own
// player record, the name, the push token and the store's settings).
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/Bonuses.h"
#include "data/records/Club.h"
#include "data/records/CurrentUserInfo.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/AccountRequests.h"
#include "net/ConstantData.h"

using engine::Log;
using namespace requests::account;

namespace {

// The pointer leads into the directory's own record, not to a copy, and is null without a
// directory or a user. The callers in these account methods use it purely as a test for a
// signed-in player.
const User* Account() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->user ? &*directory->user : nullptr;
}

// The result can be null in two ways, with no locator or with a locator that holds no event
// manager, so callers test it before use.
const EventManager* Events() {
    Provider* locator = Provider::Instance();
    return locator ? locator->EventManager() : nullptr;
}

// A text that is no JSON document at all (as opposed to one that holds no user data).
bool IsBrokenText(const core::json::ReadError& error) {
    using core::json::ReadErrorKind;
    return error.kind == ReadErrorKind::NotJson || error.kind == ReadErrorKind::TooLarge ||
           error.kind == ReadErrorKind::TooDeep;
}

// The reply with the values of the player's e-mail address and support id hidden ("***"),
// wherever those keys stand in it and whether or not the reply reads as user data.
std::string MaskedAccountDetails(std::string reply) {
    for (std::string_view key :
         {std::string_view("\"email\""), std::string_view("\"supportId\"")}) {
        for (std::size_t at = reply.find(key); at != std::string::npos;
             at = reply.find(key, at + 1)) {
            std::size_t value = reply.find_first_not_of(" \t\r\n", at + key.size());
            // The key's text can also stand as a value, and then no colon follows it; the search
            // goes on behind it.
            if (value == std::string::npos || reply[value] != ':') continue;
            value = reply.find_first_not_of(" \t\r\n", value + 1);
            if (value == std::string::npos) break;
            std::size_t end = value;
            if (reply[value] == '"') {
                ++value;
                // An escaped character is stepped over together with its backslash, so \" inside
                // the value does not end it. In a reply cut off right after a backslash this runs
                // one past the end, which the clamp below brings back.
                for (end = value; end < reply.size() && reply[end] != '"'; ++end)
                    if (reply[end] == '\\') ++end;
                end = std::min(end, reply.size());
            } else {
                end = reply.find_first_of(",}] \t\r\n", value);
                if (end == std::string::npos) end = reply.size();
            }
            // An empty value stays as it is. The replacement lies behind the found key, so the
            // position "at" still holds for the next search although the text's length may have
            // changed.
            if (end > value) reply.replace(value, end - value, "***");
        }
    }
    return reply;
}

}  // namespace

// Without a signed-in user no request goes out and no event is raised here.
void ConnectionManager::GetUserData() {
    if (Account()) Send(kUserData);
}

void ConnectionManager::GetUserResponse(const std::string& reply) {
    if (reply.empty()) {
        SendGetUserDataEvent(RequestStatus::Error);
        return;
    }
    bool raised = false;
    try {
        Log::Info("TestResp:" + MaskedAccountDetails(reply));
        auto data = core::json::Read<UseData>(reply);
        // Throwing here, before the directory is touched, keeps the user data held so far.
        if (!data && IsBrokenText(data.error())) throw std::runtime_error(data.error().Describe());
        DirectoryHolder* directory = DirectoryHolder::Instance();
        // The new data is stored before the event goes out, because listeners may read it from the
        // directory. JSON that reads but holds no user data empties the field.
        if (directory) directory->userData = data ? std::optional<UseData>(*data) : std::nullopt;
        if (data) {
            if (AudioManager* audio = AudioManager::Instance()) audio->Init();
            // The pick comes before the Done event, so a listener that goes on to the game server
            // finds the matching address already set.
            PickGameServer();
            // The flag is set before the event, not after it: if a listener throws, the handler
            // below must not send a second, contradicting Error.
            raised = true;
            SendGetUserDataEvent(RequestStatus::Done);
            if (const EventManager* events = Events()) events->UpdateTimeBonus();
        } else {
            raised = true;
            SendGetUserDataEvent(RequestStatus::Error);
        }
        engine::Prefs& prefs = engine::Prefs::Get();
        // The push token goes out after Done and after Error alike, but a thrown failure skips it.
        if (prefs.HasKey("FirebaseToken")) SendNotificationToken(prefs.GetString("FirebaseToken"));
    } catch (const std::exception& failure) {
        Log::Error("UserInfoError: " +
                   std::string(failure.what()) + "\n" + MaskedAccountDetails(reply));
        popups_.OpenViewMessage(reply);
    }
    // A reply that failed before the event was raised (one that is no JSON) still ends the
    // listeners' wait: the login road does not stay under its loader.
    if (!raised) SendGetUserDataEvent(RequestStatus::Error);
}

void ConnectionManager::GetUserClub() {
    if (Account()) Send(kUserClub);
}

// The handler gets its answer even when nothing can be sent: without a signed-in user it is called
// at once, inside this call, with an empty reply. An empty handler is allowed.
void ConnectionManager::GetUserClub(ReplyHandler then) {
    if (!Account()) {
        if (then) then("");
        return;
    }
    SendThen(kUserClub, {}, std::move(then));
}

void ConnectionManager::GetUserClubResponse(const std::string& reply) {
    if (reply.empty()) return;
    auto club = core::json::Read<UserClub>(reply);
    DirectoryHolder* directory = DirectoryHolder::Instance();
    // The club is a part of the user data, so it has no place to go until GetUserResponse has
    // stored some. In that case, as with an unreadable or unsuccessful reply, nothing changes and
    // no event is raised.
    if (!club || !club->success || !directory || !directory->userData) return;
    directory->userData->club = club->club;
    SendGetUserDataEvent(RequestStatus::Done);
}

void ConnectionManager::GetUserTimeBonus() {
    if (Account()) Send(kUserTimeBonus);
}

void ConnectionManager::GetUserTimeBonusResponse(const std::string& reply) {
    if (reply.empty()) return;
    auto bonuses = core::json::Read<UserBonuses>(reply);
    DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!bonuses || !bonuses->success || !directory || !directory->userData) return;
    // This refers into the user data itself. Its last use comes before the events below, whose
    // listeners could replace that data.
    std::optional<Bonuses>& held = directory->userData->bonuses;
    std::optional<Bonuses> incoming = bonuses->bonuses;
    // The daily bonus collected at the sign-in waits in the user details until its window has
    // shown it; a bonus reply that comes first (it carries no collected part) does not wipe it.
    const bool collectedHeld = held && held->daily_bonus && held->daily_bonus->collected;
    // Example: the held details have a collected daily bonus and the reply brings just a time
    // bonus; the merged result then has both. If the reply has a collected daily bonus of its own,
    // that one wins.
    if (collectedHeld && incoming && !(incoming->daily_bonus && incoming->daily_bonus->collected))
        incoming->daily_bonus = held->daily_bonus;
    held = std::move(incoming);
    // This asks the reply, not "incoming", which has been moved from by now.
    const bool timeBonus = bonuses->bonuses && bonuses->bonuses->time_bonus;
    if (timeBonus) {
        // The server sends a remaining time, which is turned into a moment on the device's clock:
        // with 90 seconds left, the date is now plus 90 seconds.
        if (PlayerHolder* player = PlayerHolder::Instance())
            player->timeBonusDate = std::chrono::system_clock::now() +
                                    std::chrono::seconds(bonuses->bonuses->time_bonus->seconds);
    }
    SendGetUserDataEvent(RequestStatus::Done);
    // Raised last, so listeners find both the bonuses and the new date in place.
    if (timeBonus) TimeBonusDateChanged.Raise();
}

void ConnectionManager::UpdateUserInfo() {
    Send(kUpdateUserInfo);
}

void ConnectionManager::GetUpdateUserInfoResponse(const std::string& reply) {
    Log::Info("responce: " + reply);
    if (reply.empty()) return;
    auto update = core::json::Read<UpdateUsrInfoData>(reply);
    PlayerHolder* player = PlayerHolder::Instance();
    // The reply updates an existing player record and does not create one. Balance and experience
    // are overwritten; the record's other fields stay.
    if (!update || !update->player || !player || !player->info) return;
    player->info->balance = update->player->balance;
    player->info->xp = update->player->experience;
}

void ConnectionManager::GetUserInfo() {
    if (!Account()) return;
    const PlayerHolder* player = PlayerHolder::Instance();
    // The request needs the player's id from this record, so it cannot be built before the record
    // has arrived.
    if (!player || !player->userInfo()) {
        Log::Error("the game server has not sent the player's record yet");
        return;
    }
    Send(kUserInfo, {}, {}, {.id = std::to_string(player->userInfo()->id)});
}

void ConnectionManager::GetUserInfoResponse(const std::string& reply) {
    if (reply.empty()) {
        SendGetUserDataEvent(RequestStatus::Error);
        return;
    }
    // The leading :: is needed: inside this class the bare name finds the method, not the record
    // type.
    auto answer = core::json::Read<::GetUserInfoResponse>(reply);
    PlayerHolder* player = PlayerHolder::Instance();
    if (!answer || !answer->success || !player) return;
    // Stored even when the reply has no info, which clears the earlier value.
    player->currentUserInfo = answer->info;
    if (!answer->info) return;
    // The balance event is kept for a real change: 500 against 500 raises nothing, while 500
    // against 700, or no record to compare with, raises it.
    const bool changed =
        !player->userInfo() || answer->info->balance != player->userInfo()->balance;
    if (!changed) return;
    if (const EventManager* events = Events()) events->UpdateBalance(answer->info->balance);
}

void ConnectionManager::UpdateProfile(const std::string& newName) {
    Send(kUpdateProfile, {newName});
}

// This overload uses a different request from the one above, and the caller's handler goes along
// with it.
void ConnectionManager::UpdateProfile(const std::string& newName, ReplyHandler callback) {
    Send(kUpdateProfileAnswered, {newName}, std::move(callback));
}

void ConnectionManager::SendNotificationToken(const std::string& firebaseToken) {
    // The log gets the address and path alone, without the token.
    Log::Info("Path:" +
              ConstantData::Url(addresses_.Account(), ConstantData::PUSH_NOTIFICATION));
    Send(kNotificationToken, {firebaseToken});
}

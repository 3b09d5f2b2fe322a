// Social requests.
#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/Achievements.h"
#include "data/records/BaseResponse.h"
#include "data/records/StatusReplies.h"
#include "data/records/UserProfile.h"
#include "engine/log/Log.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/DeleteBuddyHandler.h"
#include "net/Payload.h"
#include "net/SocialRequests.h"
#include "net/TableView.h"

using engine::Log;
using namespace requests::social;

namespace {

// The longest name the profile window shows, in characters.
constexpr int kProfileNameLength = 20;

// The signed-in player's id on the account server; none without a signed-in account.
std::optional<int> OwnId() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!directory || !directory->user) return std::nullopt;
    return directory->user->userId;
}

std::string Flag(bool on, const char* yes, const char* no) {
    return on ? yes : no;
}

}  // namespace

// Profiles --------------------------------------------------------------------------------

bool ConnectionManager::IsOwnPlayer(int id) {
    // An empty optional never equals an int, so a missing account needs no check of its own. The
    // id may also match the player record below, which is tried second.
    if (OwnId() == id) return true;
    const PlayerHolder* player = PlayerHolder::Instance();
    return player && player->info && player->info->id == id;
}

bool ConnectionManager::openProfile() const {
    // The profile stays closed while a table in a room shows its winner. If either hook is not
    // registered, this test is skipped and only the popup name decides.
    const ApplicationControl* application = FindHook<ApplicationControl>();
    const TableView* table = FindHook<TableView>();
    if (application && application->State() == ApplicationState::Room && table &&
        table->HasPlayerController() && table->ShowsWinner())
        return false;
    // Searches for the name as a part of the popup's name, so a name with something added before
    // or after it also counts as an open profile.
    return popups_.OpenedPopupName().find("ProfileRoot") == std::string::npos;
}

void ConnectionManager::GetProfile() {
    const std::optional<int> own = OwnId();
    if (!own) {
        Log::Warning("no signed-in player: his profile is not asked for");
        return;
    }
    if (!openProfile()) return;
    // The loader opens only if Send reports success; otherwise it would wait for a reply to a
    // request that was never made.
    if (Send(kProfile, {}, {}, {.id = std::to_string(*own)})) popups_.OpenRequestLoader();
}

// Another player's profile needs no signed-in account here, but the same test of openProfile
// applies.
void ConnectionManager::GetUserProfile(int userId) {
    if (!openProfile()) return;
    if (Send(kUserProfile, {}, {}, {.id = std::to_string(userId)})) popups_.OpenRequestLoader();
}

void ConnectionManager::GetProfileResponse(const std::string& reply) {
    // Both an empty and an unreadable reply leave the profile held untouched; only the unreadable
    // one is logged.
    auto profile = core::json::Read<UserProfile>(reply);
    if (!profile) {
        if (profile.error().kind != core::json::ReadErrorKind::Empty)
            Log::Error("the profile reply does not read (" + profile.error().Describe() +
                       "); the profile held is kept");
        return;
    }
    PlayerHolder* player = PlayerHolder::Instance();
    if (!player) return;
    // The record is stored even when it has no player info, so a refusal also replaces the profile
    // held. From here on the work is done on the stored record through a reference, not on a copy.
    player->userProfile = *std::move(profile);
    UserProfile& shown = *player->userProfile;
    if (!shown.info) {
        // A refusal ends the wait at once; anything else leaves the loader to its time-out.
        if (!shown.success) {
            Log::Error("the server refused the profile");
            popups_.CloseRequestLoader();
            // The same text is read a second time, now as the general reply record, because that
            // is the type the error popup takes. The loader is closed first, even if this second
            // read fails.
            if (auto refusal = core::json::Read<BaseResponse>(reply))
                popups_.ShowServerError(*refusal);
        }
        return;
    }
    // Changes the name in the stored record, and must come before the window opens, since the
    // window shows that record.
    shown.info->name = Helper::ConvertPlayerName(shown.info->name, kProfileNameLength);
    popups_.OpenProfileWindow(IsOwnPlayer(shown.info->id));
}

// The achievement catalogue and support ----------------------------------------------------

void ConnectionManager::GetAchievements() {
    Send(kAchievements);
}

// Treats the two kinds of failed read differently: an empty reply means that there is no catalogue
// and clears the one held, while an unreadable one keeps it and returns before the loader is
// closed.
void ConnectionManager::GetAchievementsResponse(const std::string& reply) {
    auto catalogue = core::json::Read<Achievements>(reply);
    // The error may be asked for only when the read has failed, which the first half of the
    // condition makes sure of.
    const bool absent = !catalogue && catalogue.error().kind == core::json::ReadErrorKind::Empty;
    if (!catalogue && !absent) {
        Log::Error("no achievement catalogue (" + catalogue.error().Describe() +
                   "); the one held is kept");
        return;
    }
    // The explicit optional gives both branches one type. The catalogue is moved from only when it
    // was read, because the other branch never touches it.
    if (DirectoryHolder* directory = DirectoryHolder::Instance())
        directory->achievements =
            absent ? std::nullopt : std::optional<Achievements>(*std::move(catalogue));
    popups_.CloseRequestLoader();
}

void ConnectionManager::SendSupportTicket(const std::string& message, const std::string& category,
                                          const std::string& email) {
    Send(kSupportTicket, {message, category, email});
}

// Clubs -------------------------------------------------------------------------------------

void ConnectionManager::CreateClub(ReplyHandler callback, const std::string& name,
                                   const std::string& pic) {
    Send(kCreateClub, {name, pic}, std::move(callback));
}

// The club id travels as the request's id, apart from the list of values, which stays empty. The
// other requests about a single club do the same.
void ConnectionManager::GetClubDetails(ReplyHandler callback, const std::string& clubId) {
    Send(kClubDetails, {}, std::move(callback), {.id = clubId});
}

// Passes no handler of its own; the overload further down takes one for callers that want to go on
// after the reply.
void ConnectionManager::JoinClub(const std::string& clubId) {
    Send(kJoinClub, {}, {}, {.id = clubId});
}

void ConnectionManager::LeaveClub(const std::string& clubId) {
    Send(kLeaveClub, {}, {}, {.id = clubId});
}

void ConnectionManager::JoinClub(const std::string& clubId, ReplyHandler then) {
    SendThen(kJoinClub, {}, std::move(then), {.id = clubId});
}

void ConnectionManager::LeaveClub(const std::string& clubId, ReplyHandler then) {
    SendThen(kLeaveClub, {}, std::move(then), {.id = clubId});
}

namespace {

// Shared by the join and leave replies, which differ only in the event raised. A refusal raises
// the event too, with false, so handlers must look at the value. An empty or unreadable reply
// raises nothing, and only the unreadable one is logged.
void RaiseClubEvent(const ConnectionManager& sender, const ConnectionManager::ClubHandler& event,
                    const std::string& reply) {
    auto answer = core::json::Read<SingleResponse>(reply);
    if (!answer) {
        if (!reply.empty())
            Log::Warning("the club reply does not read: " + answer.error().Describe());
        return;
    }
    event.Raise(sender, ConnectionManager::ClubResponse(answer->success));
}

}  // namespace

void ConnectionManager::JoinClubResponse(const std::string& reply) {
    // Passes itself along because the event hands its handlers the sender together with the
    // result.
    RaiseClubEvent(*this, OnJoinClub, reply);
}

void ConnectionManager::LeaveClubResponse(const std::string& reply) {
    RaiseClubEvent(*this, OnClubLeave, reply);
}

void ConnectionManager::GetClubUsers(ReplyHandler callback, const std::string& page,
                                     const std::string& order, const std::string& clubId,
                                     const std::string& perPage) {
    // The values go in the request's order, page, page size, sort order, which is not the order of
    // the parameters. All of them are strings, so the compiler would not notice a swap.
    Send(kClubUsers, {page, perPage, order}, std::move(callback), {.id = clubId});
}

void ConnectionManager::GetClubs(int page, const std::string& search, ReplyHandler callback,
                                 const std::string& perPage) {
    // Here too the page size is sent before the search text, although it is the last parameter.
    Send(kClubs, {std::to_string(page), perPage, search}, std::move(callback));
}

void ConnectionManager::GetImagesForClub(ReplyHandler callback) {
    Send(kClubImages, {}, std::move(callback));
}

// Leaderboards ------------------------------------------------------------------------------

std::string_view ConnectionManager::GetLeaderboardPath(PageType page) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new page type. Buddies has no leaderboard path and leaves the switch for the empty
    // result below.
    switch (page) {
        case PageType::Club:
            return ConstantData::CASINO_CLUB;
        case PageType::Friends:
            return ConstantData::CASINO_FRIENDS;
        case PageType::Country:
            return ConstantData::CASINO_COUNTRY;
        case PageType::World:
            return ConstantData::CASINO_WORLD;
        case PageType::Female:
            return ConstantData::CASINO_FEMALE;
        case PageType::Male:
            return ConstantData::CASINO_MALE;
        case PageType::Full:
            return ConstantData::CASINO_FULL;
        case PageType::Invited:
            return ConstantData::CASINO_INVITABLE;
        case PageType::Buddies:
            break;
    }
    return {};
}

void ConnectionManager::GetLeaderboard(ReplyHandler callback, PageType page,
                                       const std::string& type) {
    // Works on a copy, because the path differs from page to page and the shared request must keep
    // its own.
    requests::Request board = kLeaderboard;
    board.path = GetLeaderboardPath(page);
    Send(board, {type}, std::move(callback));
}

// Buddies -----------------------------------------------------------------------------------

void ConnectionManager::GetBuddies(ReplyHandler callback) {
    Send(kBuddies, {}, std::move(callback));
}

// The values are sent as online, page, search, level and page size, unlike the parameters. With
// page "1", search "ann", online "0", level "5" and 20 per page, the list is "0", "1", "ann", "5",
// "20".
void ConnectionManager::SearchBuddies(ReplyHandler callback, const std::string& search,
                                      const std::string& page, const std::string& online,
                                      const std::string& level, int perPage) {
    Send(kSearchBuddies, {online, page, search, level, std::to_string(perPage)},
         std::move(callback));
}

void ConnectionManager::SearchBuddiesFromId(ReplyHandler callback, const std::string& search,
                                            const std::string& page, const std::string& online,
                                            int userId, const std::string& level, int perPage) {
    // Has the same order as SearchBuddies, with the user id inserted after the page.
    Send(kSearchBuddiesFromId,
         {online, page, std::to_string(userId), search, level, std::to_string(perPage)},
         std::move(callback));
}

void ConnectionManager::CheckBuddyState(ReplyHandler callback,
                                        const std::vector<std::string>& userIds) {
    // The ids are sent as one value that holds the whole list, not as one value per id.
    Send(kCheckBuddyState, {userIds}, std::move(callback));
}

// Uses a different request from the overload that takes a callback, so the two are not
// interchangeable.
void ConnectionManager::SendBuddyRequest(const std::string& userId) {
    Send(kBuddyRequestAnnounced, {userId});
}

// The reply is logged with the request.
void ConnectionManager::SendBuddyRequestResponse(const std::string&) {
    // Any reply that arrives is reported as true, since its text is not examined. Without an event
    // bus nothing is reported.
    if (const EventManager* events = services::Bus()) events->SendOnBuddyResponse(true);
}

void ConnectionManager::SendBuddyAccepted(const std::string& userId) {
    Send(kBuddyAccepted, {userId});
}

// The reply is logged with the request.
void ConnectionManager::SendBuddyAcceptedResponse(const std::string&) {
    // Calls GetUserData after any reply, whatever it says.
    GetUserData();
}

// The handler is made for this one user id, so it knows which buddy the reply is about. The
// overload below leaves the reply to the caller's callback instead.
void ConnectionManager::SendBuddyDelete(const std::string& userId) {
    Send(kBuddyDelete, {userId}, DeleteBuddyHandler::Create(userId)->GetResponse());
}

void ConnectionManager::SendBuddyRefuse(const std::string& userId) {
    Send(kBuddyRefuse, {userId});
}

void ConnectionManager::ReadEvent(const std::string& eventId) {
    Send(kReadEvent, {eventId});
}

void ConnectionManager::SendBuddyRequest(const std::string& userId, ReplyHandler callback) {
    Send(kBuddyRequest, {userId}, std::move(callback));
}

void ConnectionManager::SendBuddyDelete(const std::string& userId, ReplyHandler callback) {
    Send(kBuddyDelete, {userId}, std::move(callback));
}

// Ignore lists ------------------------------------------------------------------------------

void ConnectionManager::BlockInChat(const std::string& userId, ReplyHandler callback) {
    // Of the four block and unblock requests, this one alone also writes the id to the log here.
    Log::Info("block id: " + userId);
    Send(kBlockInChat, {userId}, std::move(callback));
}

void ConnectionManager::UnBlockInChat(const std::string& userId, ReplyHandler callback) {
    Send(kUnBlockInChat, {userId}, std::move(callback));
}

void ConnectionManager::BlockGiftUser(const std::string& userId, ReplyHandler callback) {
    Send(kBlockGiftUser, {userId}, std::move(callback));
}

void ConnectionManager::UnBlockGiftUser(const std::string& userId, ReplyHandler callback) {
    Send(kUnBlockGiftUser, {userId}, std::move(callback));
}

void ConnectionManager::GetGiftsIgnored(ReplyHandler callback) {
    Send(kGiftsIgnored, {}, std::move(callback));
}

// Settings, news, the older push subscription ------------------------------------------------

void ConnectionManager::BlockSendGift(bool block) {
    // The switch is sent as text, "1" to block and "0" to allow; BlockBuddyRequest does the same.
    Send(kBlockSendGift, {Flag(block, "1", "0")});
}

void ConnectionManager::BlockBuddyRequest(bool block) {
    Send(kBlockBuddyRequest, {Flag(block, "1", "0")});
}

// The volume has only two positions here: on is sent as "100" and off as "0".
void ConnectionManager::VolumeRequest(bool on) {
    Send(kVolume, {Flag(on, "100", "0")});
}

void ConnectionManager::GetNews(ReplyHandler callback) {
    Send(kNews, {}, std::move(callback));
}

void ConnectionManager::SetNotification(const std::string& userId, const std::string& pushToken) {
    Send(kNotification, {userId, pushToken});
}

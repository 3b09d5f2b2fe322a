/*
 * Turns player events into stored state and screen changes. Login and join share one path:
 * ReadSnapshot must read both table records before StoreSnapshot replaces the table in
 * PlayerHolder, and the room is opened after that. Notifications carry a second JSON text in
 * "details", which is read into a record chosen by "type". Screens, connection and bus are looked
 * up at the moment of use and may be null, so a step without its target is left out. The
 * coroutines poll frame by frame for what they need and look screens up again after a wait.
 */
#include "net/PlayerHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/AntiSpamManager.h"
#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/GameInfo.h"
#include "data/records/Notifications.h"
#include "data/records/RoomInfo.h"
#include "data/records/UserInfo.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RichText.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/Payload.h"
#include "net/PlayerPopups.h"
#include "net/StartScreenPanel.h"
#include "net/TableView.h"

using core::json::JsonTable;
using engine::Log;

namespace {

// The first limit shortens the name that login stores, so later readers get at most that form; the
// second shortens it again for the start screen's narrower panel.
constexpr int kDisplayNameLength = 20;
constexpr int kPanelNameLength = 12;
// The value of the "LoginType" preference at which the start screen panel offers the social login.
constexpr int kGuestLogin = 2;

// Looked up afresh on each call, so a caller that waits has to ask again afterwards. The method
// name serves the log line alone.
ApplicationControl* Application(std::string_view method) {
    ApplicationControl* application = FindHook<ApplicationControl>();
    if (!application) Log::Warning("no application controller: " + std::string(method) + " stops");
    return application;
}

// Without a bus the line is dropped silently.
void RedChatLine(const std::string& text) {
    if (EventManager* bus = services::Bus()) bus->SendChatMsg(ChatData(text, TextColor::red));
}

// The line with another player's name in place of "{0}"; the name is never read as markup.
std::string WithPlayerName(std::string text, const std::string& name) {
    // Replaces the first placeholder and no later one; 3 is the length of "{0}". A text without it
    // comes back unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, engine::ui::EscapeRichText(name));
    return text;
}

// A record from the payload's key (an object, or a string holding its JSON); nothing when the
// key is absent or does not read into the record.
template <class T>
std::optional<T> RecordOf(const JsonTable& data, std::string_view key, std::string_view method) {
    // An absent key is a normal case and stays silent; a key that is there but cannot be read is
    // logged with the reader's reason.
    const core::json::JsonValue* value = data.Find(key);
    if (!value) return std::nullopt;
    auto record = core::json::Read<T>(*value);
    if (!record) {
        Log::Warning(std::string(method) + ": \"" + std::string(key) +
                     "\" not read: " + record.error().Describe());
        return std::nullopt;
    }
    return *std::move(record);
}

// The table a login or join event describes: both records, read from keys with non-empty text.
struct TableSnapshot {
    GameInfo gameInfo;
    RoomInfo roomInfo;
};

// Has to be asked before BothNonEmpty, which dereferences both look-ups without a check. The
// callers join the two with &&, so the second does not run when a key is absent.
bool BothPresent(const JsonTable& data) {
    return data.Contains("gameInfo") && data.Contains("roomInfo");
}

bool BothNonEmpty(const JsonTable& data) {
    return !data.Find("gameInfo")->text.empty() && !data.Find("roomInfo")->text.empty();
}

std::optional<TableSnapshot> ReadSnapshot(const JsonTable& data, std::string_view method) {
    // Both records are read before either is tested, so a payload with two unreadable records logs
    // both. A table counts only as a pair.
    auto gameInfo = RecordOf<GameInfo>(data, "gameInfo", method);
    auto roomInfo = RecordOf<RoomInfo>(data, "roomInfo", method);
    if (!gameInfo || !roomInfo) return std::nullopt;
    // Between hands the pot the server reports is stale.
    if (gameInfo->round == "END_GAME" || gameInfo->round == "START_GAME")
        gameInfo->bankAmount = Decimal();
    return TableSnapshot{*std::move(gameInfo), *std::move(roomInfo)};
}

// Stores the table in the player holder: the hand, the room, the room's game type and its poker
// variant (the table shows the own hole cards by the variant).
void StoreSnapshot(PlayerHolder& holder, TableSnapshot snapshot) {
    // The room's fields are read here, before roomInfo is moved away below. Only the exact text
    // "QZ_POKER" gives "poker"; "QZ_POKER_SITNGO", for example, gives "sitngo".
    holder.gameType = snapshot.roomInfo.gameType == "QZ_POKER" ? "poker" : "sitngo";
    // A room that names no variant leaves the previously stored one in place.
    if (!snapshot.roomInfo.roomType.empty()) holder.SetPokerType(snapshot.roomInfo.roomType);
    holder.gameInfo = std::move(snapshot.gameInfo);
    holder.roomInfo = std::move(snapshot.roomInfo);
    // A first assumption: LoginPlayer refines it afterwards when it finds the player among those
    // seated.
    holder.userState = UserState::Room;
}

// Any status other than these two, the empty one included, counts as sitting in.
UserState StateFromStatus(const std::string& status) {
    if (status == "player") return UserState::Play;
    if (status == "no_money") return UserState::NoMoney;
    return UserState::SitIn;
}

// Gives an empty string while no player record is stored. Callers that compare it with an id that
// may itself be empty must rule that case out first, as VipUpdate does.
std::string OwnId() {
    PlayerHolder* holder = PlayerHolder::Instance();
    return holder && holder->userInfo() ? std::to_string(holder->userInfo()->id) : std::string();
}

// The money text of the player panel: "$ " and the short form of the balance's whole chips (the
// formatter reads whole numbers), `zero` for none.
std::string MoneyText(const Decimal& balance, const char* zero) {
    // The caller chooses the zero text because the panel's two uses space it differently: "0"
    // gives "$ 0", while " 0" puts a second space before the digit.
    if (balance.IsZero()) return std::string("$ ") + zero;
    const Helper& helper = services::FormatterOrPlain();
    return "$ " + helper.ConvertMoney(balance.Truncate().ToString(),
                                      MoneyDisplayMode::MODE_SHORT_CUT, 1);
}

// Null when any link of the configuration is missing. The pointer is borrowed from the
// configuration, so use it at once and do not keep it across a wait.
const config::Levels* ConfiguredLevels() {
    ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration) return nullptr;
    return config->pokerConfiguration->levels.get();
}

// The level text, experience bar and experience text of the player panel. The level list's entry
// n - 1 describes level n and entry n holds the XP that the next level needs; a level outside
// the list or a next-level threshold of 0 leaves the bar empty and shows the bare XP.
void FillLevel(const UserInfo& info, StartScreenPanel::LevelForm form,
               StartScreenPanel::PlayerData& data) {
    // With 10 configured levels, a player at level 3 with 150 XP takes his name from entry 2 and
    // his threshold from entry 3. If that threshold is 600, the bar is 0.25 and the text
    // "150/600".
    const config::Levels* levels = ConfiguredLevels();
    const int count = levels ? static_cast<int>(levels->levels.size()) : 0;
    std::string name;
    if (info.level >= 1 && info.level <= count) {
        name = levels->levels[info.level - 1].name;
    } else {
        // The panel is still filled: the name stays empty and the number is shown where the form
        // asks for it.
        Log::Warning("level " + std::to_string(info.level) + " is not in the configured list of " +
                     std::to_string(count));
    }
    switch (form) {
        case StartScreenPanel::LevelForm::NumberAndName:
            data.level = std::to_string(info.level) + "  " + name;
            break;
        case StartScreenPanel::LevelForm::Name:
            data.level = name;
            break;
        case StartScreenPanel::LevelForm::Number:
            data.level = std::to_string(info.level);
            break;
    }
    const std::string xp = std::to_string(info.xp);
    // The top level has no following entry to take a threshold from, so it is settled here with a
    // full bar and the bare XP.
    if (count > 0 && info.level == count) {
        data.xpBar = 1;
        data.xpText = xp;
        return;
    }
    // The range test keeps the index inside the list. Level 0 passes it and uses entry 0, the XP
    // needed for level 1, although it has no name of its own.
    const int threshold = info.level >= 0 && info.level < count ? levels->levels[info.level].xp : 0;
    if (threshold <= 0) {
        data.xpBar = 0;
        data.xpText = xp;
        return;
    }
    // Both sides are converted first, since an integer division would give 0 for any XP below the
    // threshold.
    data.xpBar = static_cast<float>(info.xp) / static_cast<float>(threshold);
    data.xpText = xp + "/" + std::to_string(threshold);
}

}  // namespace

// The popups are kept by reference, so they must outlive this handler.
PlayerHandler::PlayerHandler(PlayerPopups& popups) : popups_(popups) {}

// ---- login and join ---------------------------------------------------------------------------

void PlayerHandler::LoginPlayer(const JsonTable& data) {
    // A missing controller does not end the login: the player and his table are still stored, and
    // only the screen changes are left out.
    ApplicationControl* application = Application("LoginPlayer");
    if (application) application->SetCurrentState(CurrentState::Play);
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder) return;
    auto userInfo = RecordOf<UserInfo>(data, "userInfo", "LoginPlayer");
    if (!userInfo) {
        // Nothing can be shown without him: the loader is not left up with no way on.
        Log::Error("login event without a readable player record");
        if (ConnectionManager* connection = services::Connection())
            connection->EndUnusableLogin("LoginPlayer");
        return;
    }
    // Shortened before it is stored, so the readers of the holder, such as the buddy popups, see
    // the short form.
    userInfo->userName = Helper::ConvertPlayerName(userInfo->userName, kDisplayNameLength);
    // Must come before the table part, which takes the player's id from the holder to find his
    // seat.
    holder->SetUserInfo(*std::move(userInfo));

    // An empty or null table is no table: the player goes to the start screen.
    if (BothPresent(data) && BothNonEmpty(data)) {
        auto snapshot = ReadSnapshot(data, "LoginPlayer");
        if (snapshot) {
            // A copy, because the snapshot is moved into the holder on the next line while the
            // kind of room is still to be chosen from it.
            const RoomInfo room = snapshot->roomInfo;
            StoreSnapshot(*holder, *std::move(snapshot));
            const int ownId = holder->userInfo()->id;
            const auto& players = holder->gameInfo->players;
            // Looks for the player among those at the table. If he is listed, his status replaces
            // the general Room state, with a missing state record read as an empty status; if not,
            // Room stays.
            auto own = std::find_if(players.begin(), players.end(),
                                    [ownId](const RoomUser& p) { return p.id == ownId; });
            if (own != players.end())
                holder->userState = StateFromStatus(own->state ? own->state->status : "");
            if (!application) return;
            // The order decides: a Sit'n'Go wins over the creator, and the creator over the VIP
            // mark, so a VIP room with creator -1 is Public. A room that fits none of these keeps
            // the kind set before.
            if (room.gameType == "QZ_POKER_SITNGO") {
                application->SetCurrentRoom(CurrentRoom::SitnGo);
            } else if (room.creatorId == -1) {
                application->SetCurrentRoom(CurrentRoom::Public);
            } else if (room.creatorId > 0) {
                application->SetCurrentRoom(CurrentRoom::Private);
            } else if (room.vip) {
                application->SetCurrentRoom(CurrentRoom::Vip);
            }
            application->SetRoom();
            return;
        }
    }
    // Reached without a table or with one that could not be read. StoreSnapshot has not run then,
    // so userState is still the one from before this login: a player from the start screen or
    // lobby goes on directly, one with a table state goes through the loader and its pause.
    switch (holder->userState) {
        case UserState::None:
        case UserState::StartScreen:
        case UserState::Lobby:
            if (application) application->LoadStartScreen();
            break;
        default:
            StartCoroutine(WaitAndLoadStartScreen(), "WaitAndLoadStartScrren");
            break;
    }
}

engine::Task PlayerHandler::WaitAndLoadStartScreen() {
    if (ApplicationControl* application = Application("WaitAndLoadStartScrren"))
        application->SendLoader(true);
    co_await engine::WaitSeconds(0.5);
    // Looked up a second time because the controller may have gone during the pause.
    if (ApplicationControl* application = Application("WaitAndLoadStartScrren"))
        application->LoadStartScreen();
}

bool PlayerHandler::JoinRoom(const JsonTable& data) {
    ApplicationControl* application = Application("JoinRoom");
    if (!application) return false;
    // A join event that arrives while the player is already in a room is ignored before anything
    // is stored, so it cannot replace the table he is at.
    if (application->State() == ApplicationState::Room) return false;
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder) return false;
    std::optional<TableSnapshot> snapshot;
    if (BothPresent(data) && BothNonEmpty(data)) snapshot = ReadSnapshot(data, "JoinRoom");
    if (!snapshot) {
        // The stored table is the previous room's: entering with it would build the wrong table.
        if (ConnectionManager* connection = services::Connection())
            connection->DropJoinWaiters("JoinRoom", "the joined table could not be read");
        return false;
    }
    // The table has to be stored before the state changes to Room below, because the seat layout
    // and the card display read it from the holder.
    StoreSnapshot(*holder, *std::move(snapshot));
    // VIP wins over Sit'n'Go here. An ordinary poker table changes nothing, so the kind set before
    // the join, such as that of a match room, survives.
    if (holder->roomInfo->vip) {
        application->SetCurrentRoom(CurrentRoom::Vip);
    } else if (holder->gameType == "sitngo") {
        // The mark may stand anywhere within the flags text.
        const bool spin = holder->roomInfo->flags.find("sng:random") != std::string::npos;
        application->SetCurrentRoom(spin ? CurrentRoom::SpinNGo : CurrentRoom::SitnGo);
    }
    application->SetApplicationState(ApplicationState::Room);
    return true;
}

engine::Task PlayerHandler::WaitInitPlace() {
    // Polled once a frame with no time limit: the task goes on waiting until the room record, the
    // table and its places are all there.
    auto ready = [] {
        PlayerHolder* holder = PlayerHolder::Instance();
        TableView* table = FindHook<TableView>();
        return holder && holder->roomInfo && table && table->HasPlaces();
    };
    while (!ready()) co_await engine::NextFrame();
    // One more frame passes after the places appear. The pointers are fetched only after it, since
    // those seen by the check may no longer hold.
    co_await engine::NextFrame();
    PlayerHolder* holder = PlayerHolder::Instance();
    TableView* table = FindHook<TableView>();
    if (!holder || !holder->roomInfo || !table) co_return;  // gone during the last frame
    // With no place free, the table is told that the game has started before its seats are laid
    // out.
    if (holder->roomInfo->freePlaces == 0) table->SetGameIsStarted();
    table->InitPlace(holder->roomInfo->maxPlaces);
}

// ---- cards ------------------------------------------------------------------------------------

void PlayerHandler::PocketCards(const JsonTable& data) {
    // The task gets its own copy of the payload, because it may outlast this call by many frames.
    StartCoroutine(InitCards(data), "InitCards");
}

engine::Task PlayerHandler::InitCards(JsonTable data) {
    // The cards wait for the own seat while the player is in a room; once he is out of it, they
    // are for no table he will see.
    auto seated = [] {
        TableView* table = FindHook<TableView>();
        return table && table->HasPlayerController();
    };
    while (!seated()) {
        ApplicationControl* application = FindHook<ApplicationControl>();
        if (!application || application->State() != ApplicationState::Room) {
            Log::Info("pocket cards while the player is in no room: dropped");
            co_return;
        }
        co_await engine::NextFrame();
    }
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder) co_return;
    // A payload that names no room is accepted. One that names a room must match the stored one,
    // since the player may have changed tables while the cards waited for his seat.
    if (std::optional<std::string> roomId = payload::Text(data, "roomId")) {
        const std::string own = holder->roomInfo ? holder->roomInfo->roomId : std::string();
        if (*roomId != own) {
            Log::Warning("pocket cards of room " + *roomId + ", not the one he is at (" + own +
                         "): dropped");
            co_return;
        }
    }
    const core::json::JsonValue* value = data.Find("pocketCards");
    if (!value) co_return;
    auto cards = core::json::ReadList<std::string>(*value);
    if (!cards) {
        Log::Warning("pocket cards not read: " + cards.error().Describe());
        co_return;
    }
    // Not null here: the loop above ended on finding a table with the own seat, and the task has
    // not been suspended since.
    TableView* table = FindHook<TableView>();
    // The room's own poker type: the stored variant is the lobby's last, which a join from the
    // start screen does not change.
    const std::string variant = holder->roomInfo && !holder->roomInfo->roomType.empty()
                                    ? holder->roomInfo->roomType
                                    : holder->pokerType();
    const bool texas = variant == "texas";
    const bool known = texas || variant == "omaha";
    // The table decides how many cards each variant can show; an unknown variant has no slots and
    // shows none.
    const int slots = !known ? 0 : texas ? table->TexasCardSlots() : table->OmahaCardSlots();
    // Refused before the old cards are hidden, so a hand that is too large leaves the display as
    // it was. With 2 slots, three cards stop here, while a single card is logged and fills slot 0.
    if (known && cards->size() > static_cast<std::size_t>(slots)) {
        Log::Warning(std::to_string(cards->size()) + " pocket cards for a hand of " +
                     std::to_string(slots) + ": refused");
        co_return;
    }
    // Clears the previous hand even for an unknown variant, so old cards do not stay up as if they
    // belonged to the new one. Slots without a card stay hidden too.
    table->HideDealtCards();
    if (!known) co_return;
    const int shown = static_cast<int>(cards->size());
    if (shown < slots)
        Log::Warning(std::to_string(cards->size()) + " pocket cards for " + std::to_string(slots) +
                     " slots");
    for (int i = 0; i < shown; ++i) {
        if (texas) {
            table->ShowTexasCard(i, (*cards)[i]);
        } else {
            table->ShowOmahaCard(i, (*cards)[i]);
        }
    }
}

// ---- errors, jackpot, achievements ------------------------------------------------------------

void PlayerHandler::ErrorPlayer(const JsonTable& data) {
    if (!data.Contains("code")) return;
    // An absent code ended the call silently above; a code that is there but is no whole number is
    // logged.
    std::optional<int> code = payload::Int(data, "code");
    if (!code) {
        Log::Warning("error event with a code that is no number");
        return;
    }
    popups_.ShowPlayerError(*code);
}

void PlayerHandler::GetJackpot(const JsonTable& data) {
    std::optional<int> winnerId = payload::Int(data, "winnerId");
    std::optional<std::string> amount = payload::Text(data, "amount");
    // Wins of other players are ignored. With no player stored OwnId is empty and cannot equal a
    // number's text, so nothing is shown then either.
    if (!winnerId || !amount || OwnId() != std::to_string(*winnerId)) return;
    popups_.CheckWinCards(std::to_string(*winnerId), *amount);
}

void PlayerHandler::GetAchievement(const JsonTable& data) {
    // Absent and unreadable numbers both become 0, which the test below refuses together with
    // negative ids.
    const int playerId = payload::Int(data, "playerId").value_or(0);
    const int achievementId = payload::Int(data, "achievementId").value_or(0);
    const std::string bonus = payload::Text(data, "bonus").value_or("");
    if (playerId <= 0 || achievementId <= 0 || bonus.empty()) return;
    DirectoryHolder* directory = DirectoryHolder::Instance();
    const Achievements::Achievement* achievement =
        directory ? directory->GetAchievement(achievementId) : nullptr;
    // An achievement that the directory does not list has no picture or name to show, so it is
    // passed over silently.
    if (!achievement) return;
    popups_.SaveNewAchievement(achievement->pic, bonus, achievement->name,
                               achievement->description);
}

void PlayerHandler::SNG_GameStarted() {
    popups_.RemoveSitnGoMessage();
}

// ---- notifications ----------------------------------------------------------------------------

void PlayerHandler::GetNotification(const JsonTable& data) {
    const std::string type = payload::Text(data, "type").value_or("");
    // Details sent as a nested object arrive here as their JSON text, so the handlers below read
    // both forms the same way.
    const std::string details = payload::Text(data, "details").value_or("");
    if (type.empty() || details.empty()) return;
    if (type == "buddy_request") return BuddyRequest(details);
    // The three answers share one handler, which needs the type to tell them apart.
    if (type == "buddy_accepted" || type == "buddy_refused" || type == "buddy_delete")
        return BuddyResponse(type, details);
    if (type == "gift") return Gift(details);
    if (type == "vip_update") return VipUpdate(details);
    // Needs the payload as well, because the player's id stands beside the details and not inside
    // them. A type that matches none of these is ignored.
    if (type == "balance_update") return BalanceUpdate(data, details);
}

namespace {

// The counterpart of RecordOf for JSON held in a string: it parses the text first and logs the
// notification's type when that fails.
template <class T>
std::optional<T> DetailsOf(const std::string& details, std::string_view type) {
    auto record = core::json::Read<T>(std::string_view(details));
    if (!record) {
        Log::Warning(std::string(type) + " details not read: " + record.error().Describe());
        return std::nullopt;
    }
    return *std::move(record);
}

struct OwnPlayer {
    std::string photo;
    std::string name;
};

// Gives empty strings while no player record is stored, so a popup can still be opened.
OwnPlayer Own() {
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !holder->userInfo()) return {};
    return {holder->userInfo()->photo, holder->userInfo()->userName};
}

}  // namespace

void PlayerHandler::BuddyRequest(const std::string& details) {
    auto record = DetailsOf<Notification_BuddyRequest>(details, "buddy_request");
    if (!record) return;
    // A missing sender becomes a default record, and the request goes on with that record's
    // fields.
    const Sender sender = record->sender.value_or(Sender{});
    AntiSpamManager* antiSpam = services::AntiSpam();
    // A sender held back by the anti-spam list is refused at once on the player's behalf, with
    // neither popup nor chat line.
    if (antiSpam && antiSpam->BlockBuddyAntispam(sender.id)) {
        if (ConnectionManager* connection = services::Connection())
            connection->SendBuddyRefuse(sender.id);
        return;
    }
    const OwnPlayer own = Own();
    popups_.OpenBuddyRequest({sender.photo, own.photo, sender.id, own.name, sender.name});
    RedChatLine(WithPlayerName("{0} has send you a buddy request invitation.", sender.name));
}

void PlayerHandler::BuddyResponse(const std::string& type, const std::string& details) {
    auto record = DetailsOf<Notification_BuddyRequest_Response>(details, type);
    if (!record) return;
    const Sender receiver = record->receiver.value_or(Sender{});
    const bool accepted = type == "buddy_accepted";
    // A deleted friendship has no popup of its own; it is reported on the bus alone, as not
    // accepted, just like a refusal.
    if (type != "buddy_delete") {
        popups_.OpenBuddyNotification(accepted, {receiver.photo, Own().photo, "", receiver.name});
    }
    if (EventManager* bus = services::Bus())
        bus->SenBuddyStateUpdate(receiver.id, receiver.id, accepted);
    // After a refusal the request popup for that player is removed as well.
    if (type == "buddy_refused") popups_.RemoveBuddyRequestPopup(receiver.id);
}

void PlayerHandler::Gift(const std::string& details) {
    auto record = DetailsOf<Notification_Gift>(details, "gift");
    if (!record) return;
    // A missing sender or gift becomes a default record, so the popup opens even with one half
    // absent.
    const Sender sender = record->sender.value_or(Sender{});
    const Notification_Gift::Gift gift = record->gift.value_or(Notification_Gift::Gift{});
    popups_.OpenNewGift({sender.photo, sender.name, gift.pic, gift.name, std::to_string(gift.id)});
    RedChatLine(WithPlayerName("{0} has send you a gift", sender.name));
}

void PlayerHandler::VipUpdate(const std::string& details) {
    auto record = DetailsOf<Notification_GetVip>(details, "vip_update");
    if (!record) return;
    const std::string buyerId = record->buyer ? record->buyer->id : std::string();
    const std::string ownId = OwnId();
    // The test for an empty own id matters: without it, a record with no buyer would match a
    // client with no stored player, and the update would count as his own.
    const bool own = !ownId.empty() && buyerId == ownId;
    // Another buyer's update is reported as read here; the player's own is not.
    if (!own && !record->id.empty()) ReadEvent(record->id);
    if (EventManager* bus = services::Bus()) bus->SendOnUserVipUpdate(buyerId, record->vip);
    // An own update to an empty level or to "0" raises no wall post, although the bus has been
    // told of it.
    if (own && !record->vip.empty() && record->vip != "0") OnVipWallPost.Raise();
}

void PlayerHandler::BalanceUpdate(const JsonTable& data, const std::string& details) {
    std::optional<std::string> playerId = payload::Text(data, "playerId");
    if (!playerId) return;
    auto record = DetailsOf<Notification_Chips>(details, "balance_update");
    if (!record) return;
    EventManager* bus = services::Bus();
    const std::string ownId = OwnId();
    if (!ownId.empty() && *playerId == ownId) {
        // The chips popup needs someone to name as the giver; without a sender only the balance
        // changes.
        if (record->sender) {
            popups_.OpenNewChips(
                {record->sender->name, record->sender->photo, record->amount.ToString()});
        }
        // The full balance is preferred because it does not depend on what is stored here. A zero
        // one counts as not sent, and the amount is added to the stored balance: 50 on top of 200
        // reports 250.
        if (bus && !record->balance.IsZero()) {
            bus->UpdateBalance(record->balance);
        } else if (bus && !record->amount.IsZero()) {
            // The holder and its record exist here, since an own id that is not empty could only
            // have come from them.
            bus->UpdateBalance(record->amount + PlayerHolder::Instance()->userInfo()->balance);
        }
    } else if (bus && !record->amount.IsZero()) {
        // For another player only the change is passed on, not a total.
        bus->SendUserBalanceUpdate(*playerId, record->amount);
    }
    // Applies to own and other players' updates alike, but only when the reason is a gift.
    if (record->why == "gift") ReadEvent(record->id);
}

// Without a connection the report is dropped and not kept for later.
void PlayerHandler::ReadEvent(const std::string& eventId) {
    if (ConnectionManager* connection = services::Connection()) connection->ReadEvent(eventId);
}

// ---- time bonus and start screen --------------------------------------------------------------

void PlayerHandler::GetTimeBonus(const Collect_TimeBonus& bonus) {
    // A refused collect credits nothing: no chips are added and no popup says otherwise.
    if (!bonus.success) {
        Log::Warning("the time bonus was not collected: the server refused it");
        return;
    }
    DirectoryHolder* directory = DirectoryHolder::Instance();
    // The whole chain is tested before the first write, so a missing link leaves the timer and the
    // balance as they were.
    if (!directory || !directory->userData || !directory->userData->bonuses ||
        !directory->userData->bonuses->time_bonus || !bonus.bonus) {
        Log::Error("GetTimeBonusError");
        return;
    }
    // The new countdown is stored before the player is looked up, so it stays in force even if the
    // balance cannot be credited below.
    directory->userData->bonuses->time_bonus->ready = bonus.bonus->ready;
    directory->userData->bonuses->time_bonus->seconds = bonus.bonus->seconds;
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !holder->info) {
        Log::Error("GetTimeBonusError");
        return;
    }
    holder->info->balance += bonus.amount;
    if (StartScreenPanel* panel = FindHook<StartScreenPanel>())
        panel->SetMoneyText(MoneyText(holder->info->balance, " 0"));
    // Sent after the countdown and the balance are stored, so a listener that reads them finds the
    // new values.
    if (EventManager* bus = services::Bus()) bus->UpdateTimeBonus();
    popups_.OpenGetTimeBonus(bonus.amount.ToString());
}

engine::Task PlayerHandler::InitStartScreenData() {
    while (!FindHook<StartScreenPanel>()) co_await engine::NextFrame();
    // Found at once: the loop has just seen the panel, and no frame has passed since.
    StartScreenPanel* panel = FindHook<StartScreenPanel>();
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !holder->userInfo()) {
        Log::Error("no player record to show");
        co_return;
    }
    // The reference is used only up to Show below; nothing reads it after the next wait, during
    // which the record could be replaced.
    const UserInfo& info = *holder->userInfo();
    StartScreenPanel::PlayerData data;
    data.showSocialLogin = engine::Prefs::Get().GetInt("LoginType") == kGuestLogin;
    data.photo = info.photo;
    data.name = Helper::ConvertPlayerName(info.userName, kPanelNameLength);
    FillLevel(info, panel->GetLevelForm(), data);
    data.money = MoneyText(info.balance, "0");
    data.vip = info.vip;
    // Shown without waiting for the directory's user data, which supplies only the country and may
    // arrive later.
    panel->Show(data);

    auto userDataLoaded = [] {
        DirectoryHolder* directory = DirectoryHolder::Instance();
        return directory && directory->userData.has_value();
    };
    while (!userDataLoaded()) co_await engine::NextFrame();
    // A reference into the directory, so the cut below changes the stored country itself.
    // "fr|France" becomes "France", and a second run finds no bar and leaves it alone.
    std::string& country = DirectoryHolder::Instance()->userData->country;
    if (auto bar = country.find('|'); bar != std::string::npos) country = country.substr(bar + 1);
    // The panel may have closed while the data loaded, so it is looked up again. The event below
    // goes out even if it has.
    if (StartScreenPanel* shown = FindHook<StartScreenPanel>()) shown->SetCountry(country);
    if (ApplicationControl* application = Application("InitStartScreenData"))
        application->SendAllDataInitEvent();
}

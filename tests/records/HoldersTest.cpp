/*
 * Puts the directory and player holders into a small engine world and checks how calls on them and
 * events on the bus change their records. SetUp adds the Provider component, and a test then takes
 * a holder through Instance(). Where the holder has to hear events, the test runs one frame first,
 * because subscriptions are made when the holder starts. The tests fill the holder's public
 * records by hand, call a method or raise an event through the provider's EventManager, and read
 * the records back. Log lines caught by the fixture cover outcomes that have no other trace.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Provider.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/ILevelUpPopup.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "support/LogCapture.h"

namespace {

// A world with the locator (and so the event bus) and a log recorder; the managers that the
// feature folders add are left out.
class HolderTest : public ::testing::Test {
  protected:
    // Runs before the test body, so the locator is in the world by the time a holder is asked for.
    // The holders sit on this same object.
    void SetUp() override { provider = &world.CreateObject("Provider").AddComponent<Provider>(); }
    // Counts whole lines that equal the text, so a longer line containing it does not count.
    // Contains() on the log is the looser check.
    int Count(const std::string& line) const {
        const std::vector<std::string> lines = log.lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Declared before the world, so it is destroyed after it and still records while the world is
    // torn down.
    testsupport::LogCapture log;
    engine::World world;
    // Points into the world, which owns the component; it is null until SetUp has run.
    Provider* provider = nullptr;
};

// Sets just the id and the type. Gift and sender stay unset, which lets a test make a "gift" event
// that has no gift record.
UserEvents Event(std::string id, std::string type) {
    UserEvents event;
    event.id = std::move(id);
    event.type = std::move(type);
    return event;
}

// The event's own id and the gift's id are separate values: RemoveGift looks for the second, while
// EventIds lists the first.
UserEvents GiftEvent(std::string id, std::string giftId) {
    UserEvents event = Event(std::move(id), "gift");
    event.gift.emplace().id = std::move(giftId);
    return event;
}

// As with gifts, a request is found by the sender's id and not by the id of the event.
UserEvents BuddyRequest(std::string id, std::string senderId) {
    UserEvents event = Event(std::move(id), "buddy_request");
    event.sender.emplace().id = std::move(senderId);
    return event;
}

// Keeps the list's order, so a comparison shows which of two equal entries was removed. It reads
// userData unchecked and must not be called once that is reset.
std::vector<std::string> EventIds(const DirectoryHolder& holder) {
    std::vector<std::string> ids;
    for (const auto& event : holder.userData->events) ids.push_back(event.id);
    return ids;
}

using Ids = std::vector<std::string>;

}  // namespace

TEST_F(HolderTest, DirectoryHolderStartsWithEmptyRecords) {
    DirectoryHolder& holder = *DirectoryHolder::Instance();
    // An assertion that ends the test, because the lines below dereference these records.
    ASSERT_TRUE(holder.user && holder.pokerUser && holder.userData && holder.achievements &&
                holder.clubs && holder.jackpot && holder.rooms);
    EXPECT_EQ(holder.user->userId, 0);
    EXPECT_EQ(holder.user->authToken, "");
    EXPECT_TRUE(holder.userData->events.empty());
    EXPECT_TRUE(holder.jackpot->empty());
}

TEST_F(HolderTest, PendingGiftsAndBuddyRequestsLeaveOneAtATime) {
    DirectoryHolder& holder = *DirectoryHolder::Instance();
    UserEvents giftWithoutRecord = Event("e0", "gift");
    // Holds the id "12" in its gift but carries the type of a buddy request and has no sender.
    // Removing the request from "12" must therefore step over it.
    UserEvents requestAsGift = GiftEvent("e4", "12");
    requestAsGift.type = "buddy_request";
    holder.userData->events = {giftWithoutRecord,      GiftEvent("e1", "g-9"),
                               GiftEvent("e2", "g-9"), BuddyRequest("e3", "12"),
                               requestAsGift,          BuddyRequest("e5", "12")};

    // Both e1 and e2 hold the gift g-9. One call takes e1, the earlier one, and passes e0, whose
    // gift record is missing.
    holder.RemoveGift("g-9");
    EXPECT_EQ(EventIds(holder), (Ids{"e0", "e2", "e3", "e4", "e5"}))
        << "two gifts with one id: the first goes";
    holder.RemoveGift("g-404");
    holder.RemoveBuddyRequest("99");
    EXPECT_EQ(EventIds(holder), (Ids{"e0", "e2", "e3", "e4", "e5"})) << "no match: unchanged";
    // Two requests came from sender 12, so the first call takes e3 and the second takes e5.
    holder.RemoveBuddyRequest("12");
    holder.RemoveBuddyRequest("12");
    EXPECT_EQ(EventIds(holder), (Ids{"e0", "e2", "e4"})) << "a request without a sender is not one";

    // With no user data at all, both removals must return quietly and must not create a new
    // record.
    holder.userData.reset();
    holder.RemoveGift("g-9");
    holder.RemoveBuddyRequest("12");
    EXPECT_FALSE(holder.userData);
}

TEST_F(HolderTest, BuddyListFollowsTheBuddyStateEvent) {
    DirectoryHolder& holder = *DirectoryHolder::Instance();
    world.RunFrames(1);  // the holder subscribes when it starts
    // Player 12 is listed twice so that a removal shows whether one entry goes or both.
    holder.userData->blist = {12, 34, 12};
    EventManager& events = *provider->EventManager();
    events.SenBuddyStateUpdate("1", "34", true);
    EXPECT_EQ(holder.userData->blist, (std::vector<int>{12, 34, 12}))
        << "already a buddy: unchanged";
    // Adding 56 gives {12, 34, 12, 56}; removing 12 then takes the entry at the front and leaves
    // {34, 12, 56}. Ids travel as text in the event and are stored as integers.
    events.SenBuddyStateUpdate("1", "56", true);
    events.SenBuddyStateUpdate("1", "12", false);
    EXPECT_EQ(holder.userData->blist, (std::vector<int>{34, 12, 56}))
        << "the first occurrence goes";
    // Neither event may alter the list: 77 is not in it, and "buddy" is not a number, which is
    // logged once.
    events.SenBuddyStateUpdate("1", "77", false);
    events.SenBuddyStateUpdate("1", "buddy", true);
    EXPECT_EQ(holder.userData->blist, (std::vector<int>{34, 12, 56}));
    EXPECT_EQ(Count("not a player id: \"buddy\""), 1);

    world.DestroyImmediate(holder);  // the holder alone: its object is the locator's
    // Nothing is asserted here. The event would reach a destroyed object if the subscription
    // outlived the holder.
    events.SenBuddyStateUpdate("1", "78", true);  // no holder left to update
}

TEST_F(HolderTest, AchievementLookupTakesTheFirstWithThatId) {
    DirectoryHolder& holder = *DirectoryHolder::Instance();
    holder.achievements->achievements.resize(3);
    holder.achievements->achievements[0].id = 5;
    holder.achievements->achievements[1].id = 7;
    holder.achievements->achievements[1].name = "first";
    // Shares id 7 with the entry before it but gets no name, so the name tells which of the two
    // was returned.
    holder.achievements->achievements[2].id = 7;
    ASSERT_TRUE(holder.GetAchievement(7));
    EXPECT_EQ(holder.GetAchievement(7)->name, "first");
    EXPECT_FALSE(holder.GetAchievement(9));
    // Id 5 was in the list, so the empty result below comes from the missing record and not from
    // an unknown id.
    holder.achievements.reset();
    EXPECT_FALSE(holder.GetAchievement(5));
}

TEST_F(HolderTest, PlayerHolderStartsWithoutThePlayersRecord) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    // The player's own record is absent until SetUserInfo is called, yet the level, balance and
    // winner queries have to work without it.
    EXPECT_FALSE(holder.userInfo());
    EXPECT_EQ(holder.userState, UserState::None);
    EXPECT_EQ(holder.WinnerCount(), 0);
    EXPECT_TRUE(holder.Balance().IsZero());
    ASSERT_TRUE(holder.gameInfo && holder.roomInfo && holder.userProfile && holder.currentUserInfo);
    EXPECT_TRUE(holder.gameInfo->players.empty());
    EXPECT_TRUE(holder.pvpRoomData.receivers.empty());
}

TEST_F(HolderTest, BalanceUpdatesBeforeAndAfterTheLogin) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    // Lets the holder start and subscribe; the balance events below would otherwise pass it by.
    world.RunFrames(1);
    EventManager& events = *provider->EventManager();
    events.UpdateBalance(Decimal::Parse("10.50"));
    EXPECT_EQ(holder.Balance().ToString(), "10.50")
        << "before the login event only the live balance";
    EXPECT_FALSE(holder.userInfo());

    UserInfo me;
    me.balance = Decimal::Parse("250.00");
    // The balance of the new record takes the place of the 10.50 received earlier.
    holder.SetUserInfo(me);
    EXPECT_EQ(holder.Balance().ToString(), "250.00");
    // From here an update has two places to reach, the live balance and the record, and they must
    // agree.
    events.UpdateBalance(Decimal::Parse("300.25"));
    EXPECT_EQ(holder.Balance().ToString(), "300.25");
    EXPECT_EQ(holder.userInfo()->balance.ToString(), "300.25");

    holder.gameObject().SetActive(false);  // disabled: no longer follows the updates
    events.UpdateBalance(Decimal::Parse("1"));
    EXPECT_EQ(holder.Balance().ToString(), "300.25");
}

// Stands in for the popup manager, which announces a new level.
class LevelUpPopups : public engine::Component, public ILevelUpPopup {
  public:
    // Keeps the levels in the order of the calls, so a repeated announcement would show up as a
    // second entry.
    void SaveLevelUp(int level) override { announced.push_back(level); }
    std::vector<int> announced;
};

TEST_F(HolderTest, XpEventsReplaceAHigherLevelAndAddTheXp) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    // The holder is not handed this component; being in the world is enough for it to be found.
    auto& popups = world.CreateObject("Popups").AddComponent<LevelUpPopups>();
    int levelUps = 0;
    const PlayerHolder* sender = nullptr;
    // The handler refers to locals of this test while the holder lives on in the world, so
    // OnLevelUp must not be raised after the body ends.
    holder.OnLevelUp.Add([&](const PlayerHolder& from, const EventArgs&) {
        ++levelUps;
        sender = &from;
    });
    holder.UpdateLevel(GetXP(5, 10));
    EXPECT_EQ(levelUps, 0) << "no player record yet";

    UserInfo me;
    me.level = 4;
    me.xp = 100;
    holder.SetUserInfo(me);
    // An equal level raises no event, but the XP is a gain and not a new total: 100 + 25 = 125.
    holder.UpdateLevel(GetXP(4, 25));
    EXPECT_EQ(holder.userInfo()->level, 4);
    EXPECT_EQ(holder.userInfo()->xp, 125) << "the same level: the XP is still added";
    EXPECT_EQ(levelUps, 0);
    // Going from level 4 to 7 raises one event, not three, and the XP becomes 125 + 5 = 130.
    holder.UpdateLevel(GetXP(7, 5));
    EXPECT_EQ(holder.userInfo()->level, 7) << "replaced, not incremented";
    EXPECT_EQ(holder.userInfo()->xp, 130);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(sender, &holder);
    EXPECT_EQ(popups.announced, std::vector<int>{7}) << "the new level goes to the popups once";
}

TEST_F(HolderTest, GainedXPThatWouldPassTheCountersRangeStopsAtItsEnd) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    struct Case {
        int xp;
        int gained;
        int expected;
        bool logged;
    };
    // The first row lands exactly on the upper end and is not logged; the second goes one past it
    // and is held there with a warning. The fourth does the same at the lower end, since five
    // above the minimum less six is one below it. The last shows that a negative start is added
    // normally.
    const Case cases[] = {
        {kMost - 10, 10, kMost, false},
        {kMost - 10, 11, kMost, true},
        {kMost, kMost, kMost, true},
        {kLeast + 5, -6, kLeast, true},
        {-5, 5, 0, false},
    };
    PlayerHolder& holder = *PlayerHolder::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xp) + " + " + std::to_string(c.gained));
        UserInfo me;
        me.level = 3;
        me.xp = c.xp;
        holder.SetUserInfo(me);
        // Searches for part of a line, so the check does not depend on the rest of the warning's
        // wording.
        const auto warnings = [&] {
            const std::vector<std::string> lines = log.lines();
            return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("passes the counter's range") != std::string::npos;
            });
        };
        // The log keeps growing over the cases, so a case is judged by the lines it adds.
        const auto before = warnings();
        // The level equals the record's level 3, which keeps level-up handling out of this check.
        holder.UpdateLevel(GetXP(3, c.gained));
        EXPECT_EQ(holder.userInfo()->xp, c.expected);
        EXPECT_EQ(warnings() - before, c.logged ? 1 : 0);
    }
}

TEST_F(HolderTest, SendOnInitNamesTheHolderAsSender) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    std::vector<const PlayerHolder*> senders;
    holder.OnInit.Add(
        [&](const PlayerHolder& from, const EventArgs&) { senders.push_back(&from); });
    holder.SendOnInit();
    EXPECT_EQ(senders, std::vector<const PlayerHolder*>{&holder});
}

TEST_F(HolderTest, ALevelUpWithoutPopupManagerIsLoggedAndStillRaised) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    int levelUps = 0;
    holder.OnLevelUp.Add([&](const PlayerHolder&, const EventArgs&) { ++levelUps; });
    UserInfo me;
    me.level = 1;
    holder.SetUserInfo(me);
    // This world has no ILevelUpPopup component. The missing receiver must not keep the handlers
    // of OnLevelUp from being called.
    holder.UpdateLevel(GetXP(2, 0));
    EXPECT_EQ(levelUps, 1);
    EXPECT_TRUE(log.Contains("no popup manager: level 2"));
}

TEST_F(HolderTest, SitNGoResultsComeOutOldestFirst) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    holder.AddSNGWinner(SitNGoWinner("100", "1100", "12", "Ann", "g-1", "r-1", "50", 1, "p1.png"));
    holder.AddSNGWinner(SitNGoWinner("60", "900", "13", "Bob", "g-1", "r-1", "30", 2, "p2.png"));
    EXPECT_EQ(holder.WinnerCount(), 2);
    auto first = holder.GetSNGWinner();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Ann");
    EXPECT_EQ(first->place, 1);
    EXPECT_EQ(first->photo, "p1.png");
    EXPECT_EQ(holder.GetSNGWinner()->name, "Bob");
    EXPECT_FALSE(holder.GetSNGWinner()) << "an empty queue yields no result";
    // The number in a line is the queue's length before the call changes it: 0 and 1 for the two
    // additions, 2 for the first take and 0 for the take that finds nothing.
    EXPECT_EQ(Count("AddSNGWinner: 0"), 1);
    EXPECT_EQ(Count("AddSNGWinner: 1"), 1);
    EXPECT_EQ(Count("GetSNGWinner: 2"), 1);
    EXPECT_EQ(Count("GetSNGWinner: 0"), 1);
}

TEST_F(HolderTest, SeatedPlayersPhotoByTheirId) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    holder.gameInfo->players.resize(2);
    holder.gameInfo->players[0].id = 12;
    holder.gameInfo->players[0].photo = "p12.png";
    holder.gameInfo->players[1].id = 13;
    holder.gameInfo->players[1].photo = "p13.png";
    EXPECT_EQ(holder.GetUserPhoto(13), "p13.png");
    EXPECT_EQ(holder.GetUserPhoto(99), "");
    holder.gameInfo.reset();
    EXPECT_EQ(holder.GetUserPhoto(12), "");
    // One line for the unknown player 99 and one for the lookup without game info; the successful
    // lookup adds none.
    EXPECT_EQ(Count("Invalid id"), 2);
}

TEST_F(HolderTest, MessagesGoToThePlayerOfTheShownProfile) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    // The profile exists at this point but its player info is unset, so the receiver keeps its
    // initial 0.
    holder.ChangeMessageReceiver();
    EXPECT_EQ(holder.MessageReceiverId(), 0) << "a profile without its player changes nothing";
    holder.userProfile->info.emplace().id = 42;
    holder.ChangeMessageReceiver();
    EXPECT_EQ(holder.MessageReceiverId(), 42);
}

TEST_F(HolderTest, OneToOneReadyMessageNamesTheFirstConfiguredServer) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    holder.gameType = "poker";
    UserInfo me;
    me.userName = "Ann";
    holder.SetUserInfo(me);

    // The room name is put together from the player's own name in the record and the opponent's
    // name passed here, which is why SetUserInfo comes first.
    holder.SetPvpRoomData("13", "4242", "Bob", "r-9");
    EXPECT_EQ(holder.pvpRoomData.receivers, (Ids{"13"}));
    EXPECT_EQ(holder.pvpRoomData.message.type, "1x1_ready");
    EXPECT_EQ(holder.pvpRoomData.message.gameType, "poker");
    EXPECT_EQ(holder.pvpRoomData.message.serverId, "") << "no configured server: no id";
    EXPECT_EQ(holder.pvpRoomData.message.aaid, "4242");
    EXPECT_EQ(holder.pvpRoomData.message.roomName, "Ann VS Bob");
    EXPECT_EQ(holder.pvpRoomData.message.roomId, "r-9");

    auto configuration = std::make_shared<config::PokerConfiguration>();
    auto servers = std::make_shared<config::Servers>();
    servers->servers.resize(2);
    servers->servers[0].id = 3;
    servers->servers[1].id = 8;
    configuration->servers = servers;
    // Set after the first call on purpose: the second call picks up the servers, so they are
    // looked up when the message is built. Of ids 3 and 8, the first in the list is used, as text.
    ConfigurationData::Instance()->pokerConfiguration = configuration;
    holder.SetPvpRoomData("13", "4242", "Bob", "r-9");
    EXPECT_EQ(holder.pvpRoomData.message.serverId, "3");
}

TEST_F(HolderTest, PokerVariantLivesInTheStoredSettings) {
    // The process id in the name keeps test processes that run side by side from sharing one file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("holders-" + std::to_string(::getpid()) + ".json");
    // Prefs is shared by the whole process, so it is pointed at the temporary file before the
    // holder stores something.
    engine::Prefs::Get().Open(file);
    PlayerHolder& holder = *PlayerHolder::Instance();
    holder.SetPokerType("omaha");
    EXPECT_EQ(holder.pokerType(), "omaha");
    EXPECT_EQ(engine::Prefs::Get().GetString("pokerType"), "omaha");
    // The shared Prefs object outlives this test, so the stored keys are dropped before the file
    // is removed.
    engine::Prefs::Get().DeleteAll();
    std::filesystem::remove(file);
}

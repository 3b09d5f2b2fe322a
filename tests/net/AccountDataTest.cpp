// The account data requests: their fields, and what each reply changes.
#include <chrono>

#include "SignInFixture.h"
#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "support/LogCapture.h"

namespace {

using nettest::SignInFixture;

// A good reply with empty bonuses and a null club, so a test that starts from it has user data but
// no time bonus and no club; both must come from the later reply under test.
const char* kUserData = R"({"success":true,"settings":{"volume":0},"blist":[7],"bonuses":{},
  "events":[],"club":null,"country":"US"})";

// Signs in an account, sets up two game servers and listens to the balance and time bonus events,
// so that a test can send one request through the connection, answer it by hand and compare what
// changed. A reply's effects show in three places: the holders, the events recorded here and by
// the base fixture, and the requests that follow it. Most loops reuse one signed-in state, so each
// pass clears the records it compares.
class AccountDataTest : public SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn(2);
        Configure({{1, 1, "a", "443"}, {2, 1, "b", "8443,9443"}});
        EventManager* events = provider->EventManager();
        events->OnUpdateTimeBonus.Add([this] { ++timeBonusUpdates; });
        // Keeps the amounts and not just a count, so a test can tell a wrong balance from a
        // missing or repeated event.
        events->OnUpdateBalance.Add([this](const Decimal& amount) { balances.push_back(amount); });
        connection->TimeBonusDateChanged.Add([this] { ++timeBonusDates; });
    }

    // Stores the player's own record, as the game server would supply it. GetUserInfo depends on
    // it: the id goes into the request's path, and without a record nothing is sent.
    void GiveOwnRecord(int id, const char* balance) {
        UserInfo info;
        info.id = id;
        info.balance = Decimal::Parse(balance);
        PlayerHolder::Instance()->SetUserInfo(info);
    }

    // The counters run on for the whole test; a test that loops over cases must set them back
    // itself or expect the running total.
    int timeBonusUpdates = 0;
    int timeBonusDates = 0;
    std::vector<Decimal> balances;
};

// Each call must send exactly one request with the expected method, address and fields. For a GET
// the expected address spells out the query, so a change in the order of its fields fails here
// too.
TEST_F(AccountDataTest, EachRequestSendsItsFieldsInOrder) {
    // Needed by the own info case, whose path holds this id: users/1001/info.
    GiveOwnRecord(1001, "10");
    struct Case {
        const char* name;
        std::function<void()> send;
        engine::HttpMethod method;
        std::string url;  // with the query for a GET
        engine::HttpFields form;
    };
    using engine::HttpMethod;
    const std::string token = "account-token-1001";
    const Case cases[] = {
        {"user data",
         [&] { connection->GetUserData(); },
         HttpMethod::Post,
         "https://accounts/api/v1/users/details",
         {{"game", "QZ_POKER"}, {"list", "blist"}, {"authToken", token}}},
        {"club",
         [&] { connection->GetUserClub(); },
         HttpMethod::Get,
         "https://accounts/api/v1/users/details?list=club&authToken=" + token,
         {}},
        {"bonuses",
         [&] { connection->GetUserTimeBonus(); },
         HttpMethod::Get,
         "https://accounts/api/v1/users/details?list=bonuses&authToken=" + token,
         {}},
        {"player update",
         [&] { connection->UpdateUserInfo(); },
         HttpMethod::Post,
         "https://accounts/api/v1/users/details",
         {{"authToken", token}, {"list", "player"}}},
        {"own info",
         [&] { connection->GetUserInfo(); },
         HttpMethod::Get,
         "https://accounts/api/v1/users/1001/info?authToken=" + token + "&game=QZ_POKER",
         {}},
        {"name",
         [&] { connection->UpdateProfile("Ann & Bo"); },
         HttpMethod::Post,
         "https://accounts/api/v1/users/update",
         {{"name", "Ann & Bo"}, {"authToken", token}}},
        {"push token",
         [&] { connection->SendNotificationToken("push-1"); },
         HttpMethod::Post,
         "https://accounts/api/v1/casino/subscribe/",
         {{"authToken", token}, {"device", "push-1"}, {"type", "firebase"}}},
        {"payments",
         [&] { connection->GetPayments("android", {}); },
         HttpMethod::Get,
         "https://accounts/api/v1/payments/?authToken=" + token + "&platform=android",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted just before the call, so the check below catches a call that sends nothing as
        // well as one that sends twice.
        const std::size_t before = SentCount();
        c.send();
        // Stops the test here, since after a call that sent nothing Last() would still be the
        // request of the case before.
        ASSERT_EQ(SentCount(), before + 1);
        EXPECT_EQ(http.Last().request.method, c.method);
        EXPECT_EQ(http.Last().url, c.url);
        // The form holds the raw values: the name case expects "Ann & Bo" as typed, with no
        // escaping at this level. For a GET the form must be empty.
        EXPECT_EQ(http.Last().request.form, c.form);
    }
}

// Two different things can be missing. First the account is there and the own record is not, then
// the other way round.
TEST_F(AccountDataTest, WithoutAnAccountOrAnOwnRecordNothingIsAsked) {
    connection->GetUserInfo();
    EXPECT_EQ(SentCount(), 0u) << "no own record from the game server yet";
    // The own record is added as the account goes, so in the second half the missing account is
    // what keeps GetUserInfo silent.
    DirectoryHolder::Instance()->user.reset();
    GiveOwnRecord(1001, "10");
    connection->GetUserData();
    connection->GetUserClub();
    connection->GetUserTimeBonus();
    connection->GetUserInfo();
    EXPECT_EQ(SentCount(), 0u);
}

// Walks through a good reply, the JSON value null, a text that is not JSON and a failed request. A
// null reply counts as an error but shows no popup and still sends the push token, while the last
// two show a popup and send nothing more.
TEST_F(AccountDataTest, EveryUserDataReplyBranch) {
    struct Case {
        const char* name;
        // An empty text stands for a failed request and not for an empty reply; the loop below
        // picks FailLast for it.
        std::string reply;
        std::vector<RequestStatus> events;
        std::vector<std::string> popups;
        bool pushTokenStored;
        bool pushTokenSent;
        std::string gameServer;
    };
    const Case cases[] = {
        {"user data", kUserData, {RequestStatus::Done}, {}, true, true, "https://b:8443"},
        {"user data, no push token",
         kUserData,
         {RequestStatus::Done},
         {},
         false,
         false,
         "https://b:8443"},
        {"null", "null", {RequestStatus::Error}, {}, true, true, "https://before"},
        {"not JSON",
         "Bad <gateway>",
         {RequestStatus::Error},
         {"ViewMessage: Bad <gateway>"},
         true,
         false,
         "https://before"},
        {"failed", "", {RequestStatus::Error}, {"ConnectionError"}, true, false, "https://before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.opened.clear();
        userDataEvents.clear();
        timeBonusUpdates = 0;
        // A made-up address to start from, so a reply that leaves the game server alone can be
        // told from one that picks it anew.
        addresses.game = "https://before";
        addresses.gamePort = 0;
        engine::Prefs& prefs = engine::Prefs::Get();
        // The stored token outlives a pass of the loop, so each case has to either write or delete
        // it.
        if (c.pushTokenStored)
            prefs.SetString("FirebaseToken", "push-1");
        else
            prefs.DeleteKey("FirebaseToken");
        connection->GetUserData();
        // Taken after the user data request has gone out and before its answer, so a higher count
        // later means the reply itself set off another request.
        const std::size_t sent = SentCount();
        if (c.reply.empty())
            FailLast();
        else
            ReplyLast(c.reply);
        EXPECT_EQ(userDataEvents, c.events);
        EXPECT_EQ(popups.Popups(), c.popups);
        EXPECT_EQ(addresses.game, c.gameServer);
        EXPECT_EQ(SentCount() > sent, c.pushTokenSent);
        if (c.pushTokenSent) {
            EXPECT_EQ(http.Last().request.url, "https://accounts/api/v1/casino/subscribe/");
        }
        // One update for a Done and none for an Error; the null reply is therefore expected to
        // leave the counter at 0 although it sends the push token.
        EXPECT_EQ(timeBonusUpdates, c.events == std::vector{RequestStatus::Done} ? 1 : 0);
        // Answers what the case left open, such as the push token's request, so that no late
        // answer lands in the next case.
        for (auto id : http.Pending()) http.Fail(id, "test over");
        Frame();
    }
}

// The user data carries the player's e-mail address and support id: one line of the log shows
// the reply, with those two hidden, whether the reply reads as user data or is refused.
TEST_F(AccountDataTest, TheUserDataIsLoggedOnceWithTheEmailAndSupportIdHidden) {
    // The second reply is valid JSON, but its volume of 1e308 is far beyond an int or a float. It
    // also has spaces around the colon after "email", so hiding the address cannot depend on one
    // exact spelling of the field.
    const std::string replies[] = {
        R"({"success":true,"settings":{"volume":0},"blist":[7],"email":"ada@example.org",)"
        R"("supportId":"SUP-4711","country":"US"})",
        R"({"success":true,"settings":{"volume":1e308},"blist":[7],"email" : "ada@example.org",)"
        R"("supportId":"SUP-4711"})",
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        // Created anew for each reply, so the count below covers the lines of this reply alone.
        testsupport::LogCapture log;
        connection->GetUserData();
        ReplyLast(reply);
        const std::vector<std::string> lines = log.lines();
        // The buddy list is in both replies and is not hidden, which makes it a mark for the line
        // that shows the reply. A count of 0 would mean the reply was not logged, 2 that it was
        // logged twice.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find(R"("blist":[7])") != std::string::npos;
                                }),
                  1)
            << log.All();
        EXPECT_FALSE(log.Contains("ada@example.org")) << log.All();
        EXPECT_FALSE(log.Contains("SUP-4711")) << log.All();
        for (auto id : http.Pending()) http.Fail(id, "test over");
        Frame();
    }
}

// An exception from a listener must not escape the reply's handling. It ends up as the same popup
// as an unreadable reply, showing the whole reply text.
TEST_F(AccountDataTest, AFailingListenerOfTheUserDataIsCaughtAndShown) {
    connection->GetUserDataEvent.Add([](RequestStatus) { throw std::runtime_error("listener"); });
    connection->GetUserData();
    ReplyLast(kUserData);
    EXPECT_EQ(popups.Popups(), std::vector<std::string>{std::string("ViewMessage: ") + kUserData});
    // Also fixes the order: listeners of the user data hear of the reply before the time bonus
    // update is raised.
    EXPECT_EQ(timeBonusUpdates, 0) << "the steps after the failure are skipped";
}

// The cases build on each other: the first stores Spades, the next two must leave it in place, and
// the last removes it with an explicit null.
TEST_F(AccountDataTest, ClubReplies) {
    // The club is kept inside the user data, so that has to be loaded before a club reply has a
    // place to go.
    connection->GetUserData();
    ReplyLast(kUserData);
    userDataEvents.clear();
    struct Case {
        const char* name;
        std::string reply;
        std::string club;  // the club's name afterwards, "" for none
        std::size_t events;
    };
    const Case cases[] = {
        {"joined", R"({"success":true,"club":{"id":"7","name":"Spades"}})", "Spades", 1},
        {"refused", R"({"success":false,"club":{"id":"8","name":"Hearts"}})", "Spades", 0},
        {"not JSON", "oops", "Spades", 0},
        {"left", R"({"success":true,"club":null})", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        userDataEvents.clear();
        connection->GetUserClub();
        ReplyLast(c.reply);
        const auto& club = DirectoryHolder::Instance()->userData->club;
        // No club at all reads as an empty name here, which is how the table writes it.
        EXPECT_EQ(club ? club->name : "", c.club);
        EXPECT_EQ(userDataEvents.size(), c.events);
    }
}

TEST_F(AccountDataTest, EachBonusReplyReplacesTheTimeBonusDate) {
    connection->GetUserData();
    ReplyLast(kUserData);
    userDataEvents.clear();
    const char* bonus = R"({"success":true,"bonuses":{"time_bonus":{"seconds":90}}})";
    for (int reply = 0; reply < 2; ++reply) {
        // The due time is computed from the clock while the reply is handled, so the test brackets
        // it. If handling happens 0.1 s after this point, the date is 90.1 s after it: not before
        // the lower bound of 90 s and not after the upper one, which is read later.
        const auto before = std::chrono::system_clock::now();
        connection->GetUserTimeBonus();
        ReplyLast(bonus);
        const auto due = PlayerHolder::Instance()->timeBonusDate;
        EXPECT_GE(due, before + std::chrono::seconds(90));
        EXPECT_LE(due, std::chrono::system_clock::now() + std::chrono::seconds(90));
    }
    // Two equal replies give two events, so the date is announced again even when the seconds are
    // the same.
    EXPECT_EQ(timeBonusDates, 2);
    EXPECT_EQ(userDataEvents.size(), 2u);
    EXPECT_EQ(world.tasks().Count(), 0u) << "the network share runs no countdown of its own";

    // A reply without a time bonus still raises the user data event, the third one, but leaves the
    // date's event count at 2.
    connection->GetUserTimeBonus();
    ReplyLast(R"({"success":true,"bonuses":{}})");
    EXPECT_EQ(timeBonusDates, 2) << "no time bonus in the reply";
    EXPECT_EQ(userDataEvents.size(), 3u);
}

// A collected daily bonus lives on across bonus replies until it has been shown, although the
// replies themselves do not carry it.
TEST_F(AccountDataTest, ABonusReplyKeepsTheDailyBonusThatWaitsForItsWindow) {
    connection->GetUserData();
    ReplyLast(kUserData);
    // Puts a collected bonus of 4500 into the held user data, as if it were still waiting to be
    // shown.
    auto& bonuses = DirectoryHolder::Instance()->userData->bonuses.emplace();
    bonuses.daily_bonus.emplace().collected.emplace().amount = Decimal(4500);
    connection->GetUserTimeBonus();
    ReplyLast(R"({"success":true,"bonuses":{"daily_bonus":{"ready":false},)"
              R"("time_bonus":{"seconds":90}}})");
    // The held bonuses are now a mix: the collected amount is kept from before, and the 90 seconds
    // come from the new reply.
    const auto& held = DirectoryHolder::Instance()->userData->bonuses;
    ASSERT_TRUE(held && held->daily_bonus && held->daily_bonus->collected);
    EXPECT_EQ(held->daily_bonus->collected->amount, Decimal(4500));
    EXPECT_EQ(held->time_bonus->seconds, 90);

    DirectoryHolder::Instance()->userData->bonuses->daily_bonus.reset();  // the window showed it
    connection->GetUserTimeBonus();
    ReplyLast(R"({"success":true,"bonuses":{"daily_bonus":{"ready":false}}})");
    // With nothing left to carry over, the daily bonus is just what the reply says, which has no
    // collected part.
    EXPECT_FALSE(DirectoryHolder::Instance()->userData->bonuses->daily_bonus->collected);
}

// The cases share one record that starts at 100.50. The equal balance raises nothing, 120 raises
// one event, the balance of 1 in a reply without success is ignored, and a failed request raises
// the user data error instead.
TEST_F(AccountDataTest, OwnInfoRaisesTheBalanceOnlyWhenItChanged) {
    GiveOwnRecord(1001, "100.50");
    struct Case {
        const char* name;
        std::string reply;
        std::vector<std::string> balances;
        std::vector<RequestStatus> events;
    };
    const Case cases[] = {
        {"same balance", R"({"success":true,"info":{"id":1001,"balance":100.50}})", {}, {}},
        {"new balance", R"({"success":true,"info":{"id":1001,"balance":120}})", {"120"}, {}},
        {"no success", R"({"success":false,"info":{"balance":1}})", {}, {}},
        {"failed", "", {}, {RequestStatus::Error}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        balances.clear();
        userDataEvents.clear();
        connection->GetUserInfo();
        if (c.reply.empty())
            FailLast();
        else
            ReplyLast(c.reply);
        std::vector<std::string> texts;
        // Compared as text so that the expected amounts can be written the way they are displayed.
        for (const auto& amount : balances) texts.push_back(amount.ToString());
        EXPECT_EQ(texts, c.balances);
        EXPECT_EQ(userDataEvents, c.events);
    }
}

// The balance keeps its two decimals: 15000.50 must not come back as 15000.5, which a detour
// through a floating-point number would give.
TEST_F(AccountDataTest, ThePlayerUpdateSetsTheOwnBalanceAndXp) {
    GiveOwnRecord(1001, "1");
    connection->UpdateUserInfo();
    ReplyLast(R"({"success":true,"player":{"balance":15000.50,"experience":420}})");
    EXPECT_EQ(PlayerHolder::Instance()->userInfo()->balance.ToString(), "15000.50");
    EXPECT_EQ(PlayerHolder::Instance()->userInfo()->xp, 420);
}

TEST_F(AccountDataTest, TheNameUpdateIsLoggedWhateverTheReply) {
    connection->UpdateProfile("Ann");
    // Even a failed request is followed by the log line, so that line is no proof that the name
    // was changed.
    FailLast();
    EXPECT_TRUE(Logged("Name updated"));
}

}  // namespace

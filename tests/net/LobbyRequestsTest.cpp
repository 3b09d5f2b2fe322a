// The lobby's and the table's requests to the game server: their paths and fields, the replies
// that are read, the delayed sit-down and amounts under a comma locale.
#include <clocale>
#include <ctime>
#include <functional>
#include <locale>
#include <regex>

#include "SignInFixture.h"
#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "support/PlayerChannelDoubles.h"

namespace {

using engine::HttpMethod;
using nettest::SignInFixture;

// The two tokens differ so that a test can tell which one a request carries: the jackpot request
// and the refresh of the user's details expect the account token, the requests to the lobby and
// the table the game token.
const std::string kGameToken = "game-token-5001";
const std::string kAccountToken = "account-token-1001";

class LobbyRequestsTest : public SignInFixture {
  protected:
    // The base set-up has to run first, because the listeners below are added to the connection
    // and the provider that it creates. Each listener only records what it gets, so a test can
    // compare the whole sequence of events and not just the last one.
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
        addresses.game = "https://game";
        DirectoryHolder::Instance()->pokerUser =
            PokerUser{.userId = 5001, .authToken = kGameToken};
        PlayerHolder::Instance()->gameType = "poker";
        PlayerHolder::Instance()->SetPokerType("texas");
        connection->GetRoomsDataEvent.Add([this](RequestStatus s) { roomEvents.push_back(s); });
        connection->JoinRoomEvent.Add([this](RequestStatus s) { joinEvents.push_back(s); });
        connection->LeaveRoomEvent.Add([this](RequestStatus s) { leaveEvents.push_back(s); });
        provider->EventManager()->OnGetJackpot.Add(
            [this](const std::string& amount) { jackpots.push_back(amount); });
    }

    // The last request's URL with the time of day ("t=...") written as "t={t}".
    std::string LastUrlWithoutTime() const {
        // The time changes from run to run, so it is replaced before URLs are compared. The
        // pattern needs "?" or "&" in front of "t=", which keeps it off longer names that end in
        // "t", and "$1" puts that separator back: "&t=3723&subType=vip" becomes
        // "&t={t}&subType=vip".
        return std::regex_replace(http.Last().url, std::regex("([?&])t=[0-9]+"), "$1t={t}");
    }

    std::vector<RequestStatus> roomEvents, joinEvents, leaveEvents;
    std::vector<std::string> jackpots;
};

// One row pairs a call on the connection with the single request it must produce. A GET row leaves
// the form at its empty default, so the comparison also shows that a GET carries no form fields.
struct RequestCase {
    const char* name;
    std::function<void(ConnectionManager&)> send;
    HttpMethod method;
    std::string url;  // with the query for a GET; "t={t}" stands for the time of day
    engine::HttpFields form = {};
};

std::vector<RequestCase> AllRequests() {
    const std::string rooms = "https://game/lobby/get_rooms?authToken=" + kGameToken + "&t={t}";
    const engine::HttpFields token = {{"authToken", kGameToken}};
    // The extra fields go behind the token, and the forms are compared as ordered lists, so a
    // request that puts "authToken" anywhere but first fails its row.
    auto with = [&](engine::HttpFields more) {
        engine::HttpFields form = token;
        form.insert(form.end(), more.begin(), more.end());
        return form;
    };
    // The trailing zero matters: the amount must go out as "12.50" and not as "12.5". The lambdas
    // that use it capture it by value, since they run after this function has returned.
    const Decimal cents = Decimal::Parse("12.50");
    // The room lists differ in small ways: the private list names no game, and the spin'n'go list
    // is the sit'n'go list plus a flag whose colon is escaped as "%3A". Pot and half pot have no
    // path of their own and go to "bet" with the amount they were given. The join row passes
    // "sitngo" while the stored kind is "poker", so its path shows which of the two is used.
    return {
        {"public rooms", [](ConnectionManager& c) { c.GetPublicRoomsData(); }, HttpMethod::Get,
         rooms + "&subType=default&game=texas&startRow=0&type=QZ_POKER&pageSize=1000"},
        {"private rooms", [](ConnectionManager& c) { c.GetPrivateRoomsData(); }, HttpMethod::Get,
         rooms + "&subType=private&startRow=0&type=QZ_POKER&pageSize=1000"},
        {"vip rooms", [](ConnectionManager& c) { c.GetVipRoomsData(); }, HttpMethod::Get,
         rooms + "&subType=vip&game=texas&startRow=0&type=QZ_POKER&pageSize=1000"},
        {"sit'n'go rooms", [](ConnectionManager& c) { c.GetSitNGoRoomsData(); }, HttpMethod::Get,
         rooms + "&subType=null&game=texas&startRow=0&type=QZ_POKER_SITNGO&pageSize=1000"},
        {"spin'n'go rooms", [](ConnectionManager& c) { c.GetSpinNGoRoomsData(); }, HttpMethod::Get,
         rooms + "&subType=null&game=texas&startRow=0&type=QZ_POKER_SITNGO&pageSize=1000&flags=sng%"
                 "3Arandom"},
        {"jackpots", [](ConnectionManager& c) { c.GetJackpotValue(); }, HttpMethod::Get,
         "https://game/lobby/get_jackpots?authToken=" + kAccountToken},
        {"create room",
         [](ConnectionManager& c) { c.CreateRoom("Ann VS Bo", "20", "2", "15", ""); },
         HttpMethod::Post, "https://game/lobby/create_room",
         with({{"gameType", "QZ_POKER"},
               {"roomName", "Ann VS Bo"},
               {"smallBet", "20"},
               {"maxPlayers", "2"},
               {"autoFold", "15"},
               {"password", ""}})},
        {"join, game kind of the caller",
         [](ConnectionManager& c) { c.GetJoinRoom("401", "pw&1", "sitngo"); }, HttpMethod::Post,
         "https://game/sitngo/join_room", with({{"password", "pw&1"}, {"roomId", "401"}})},
        {"leave", [](ConnectionManager& c) { c.GetLeaveRoom(); }, HttpMethod::Post,
         "https://game/poker/leave_room", token},
        {"stop", [](ConnectionManager& c) { c.StopGame(); }, HttpMethod::Post,
         "https://game/poker/stop_playing", token},
        {"waiting list", [=](ConnectionManager& c) { c.AddToWaitList(cents); }, HttpMethod::Post,
         "https://game/poker/room/join_waiting_list", with({{"buyIn", "12.50"}})},
        {"off the waiting list", [](ConnectionManager& c) { c.RemoveFromWaitList(); },
         HttpMethod::Post, "https://game/poker/room/leave_waiting_list", token},
        {"call", [](ConnectionManager& c) { c.Call(); }, HttpMethod::Post,
         "https://game/poker/game/call", token},
        {"check", [](ConnectionManager& c) { c.Check(); }, HttpMethod::Post,
         "https://game/poker/game/check", token},
        {"fold", [](ConnectionManager& c) { c.Fold(); }, HttpMethod::Post,
         "https://game/poker/game/fold", token},
        {"all-in", [](ConnectionManager& c) { c.AllIn(); }, HttpMethod::Post,
         "https://game/poker/game/all_in", token},
        {"bet", [=](ConnectionManager& c) { c.Bet(cents); }, HttpMethod::Post,
         "https://game/poker/game/bet", with({{"amount", "12.50"}})},
        {"raise", [](ConnectionManager& c) { c.Raise(Decimal(1500)); }, HttpMethod::Post,
         "https://game/poker/game/raise", with({{"amount", "1500"}})},
        {"pot, sent as a bet", [](ConnectionManager& c) { c.Pot(Decimal::Parse("30.0")); },
         HttpMethod::Post, "https://game/poker/game/bet", with({{"amount", "30.0"}})},
        {"half pot, sent as a bet", [](ConnectionManager& c) { c.HalfPot(Decimal::Parse("0.5")); },
         HttpMethod::Post, "https://game/poker/game/bet", with({{"amount", "0.5"}})},
        {"rebuy", [=](ConnectionManager& c) { c.Rebuy(cents); }, HttpMethod::Post,
         "https://game/poker/game/rebuy", with({{"buyIn", "12.50"}})},
        {"sit out", [](ConnectionManager& c) { c.SitOut(); }, HttpMethod::Post,
         "https://game/poker/game/sit_out", token},
        {"sit back", [](ConnectionManager& c) { c.SitBack(); }, HttpMethod::Post,
         "https://game/poker/game/sit_back", token},
        {"show", [](ConnectionManager& c) { c.ShowMuck(true); }, HttpMethod::Post,
         "https://game/poker/game/show_muck", with({{"data", R"({"show":true})"}})},
        {"muck", [](ConnectionManager& c) { c.ShowMuck(false); }, HttpMethod::Post,
         "https://game/poker/game/show_muck", with({{"data", R"({"show":false})"}})},
        {"chat", [](ConnectionManager& c) { c.SendChatMsg("gg & wp"); }, HttpMethod::Post,
         "https://game/poker/game/send_message", with({{"message", "gg & wp"}})},
    };
}

// No request is answered here, so the test covers only what goes out. A new request of the
// connection belongs in AllRequests(), where this loop picks it up.
TEST_F(LobbyRequestsTest, EachRequestSendsItsPathAndFieldsInOrder) {
    for (const RequestCase& c : AllRequests()) {
        SCOPED_TRACE(c.name);
        // The fake client keeps the requests of all earlier rows, so a row is measured by how much
        // the count grows.
        const std::size_t before = SentCount();
        c.send(*connection);
        // This stops the test when nothing or too much was sent; the checks below would otherwise
        // read the request of an earlier row.
        ASSERT_EQ(SentCount(), before + 1);
        EXPECT_EQ(http.Last().request.method, c.method);
        EXPECT_EQ(LastUrlWithoutTime(), c.url);
        EXPECT_EQ(http.Last().request.form, c.form);
    }
}

// Raise takes no game kind and reads the stored one when it is called. GetJoinRoom is given its
// kind, so "poker" ends up in the path although "sitngo" is still stored.
TEST_F(LobbyRequestsTest, TheTablePathsFollowTheCurrentGameKind) {
    PlayerHolder::Instance()->gameType = "sitngo";
    connection->Raise(Decimal(1500));
    EXPECT_EQ(http.Last().url, "https://game/sitngo/game/raise");
    connection->GetJoinRoom("101", "", "poker");
    EXPECT_EQ(http.Last().url, "https://game/poker/join_room") << "the caller's kind wins";
}

// A comma as the decimal separator, for the C++ streams of the process.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The grouping string holds numeric values, so the escape means groups of three digits; the
    // character "3" would mean its character code instead. With these rules a stream writes
    // 1234567.5 as "1.234.567,5".
    std::string do_grouping() const override { return "\3"; }
};

// Number formatting can follow the C++ global locale or the C locale, so both are switched before
// the amounts are sent. The process shares them with every other test, so both must be put back.
TEST_F(LobbyRequestsTest, AmountsGoWithAPointAndTheirScaleUnderACommaLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it. The call returns
    // the previous global locale, which is kept for the restore.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // The name is copied into a string because a later setlocale call may overwrite the buffer
    // behind the returned pointer.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    // Systems spell these names differently and may have none of them installed. The loop stops at
    // the first one that is accepted; if none is, the C locale stays as it was and the test still
    // covers the C++ streams.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) break;
    connection->Bet(Decimal::Parse("1234567.50"));
    // The form is copied because the next request replaces the last one, and the checks wait until
    // both locales are restored, so a failed check cannot leave the comma locale behind.
    const engine::HttpFields bet = http.Last().request.form;
    connection->Rebuy(Decimal::Parse("-0.25"));
    const engine::HttpFields rebuy = http.Last().request.form;
    std::setlocale(LC_ALL, cBefore.c_str());
    std::locale::global(before);
    // The amount is the last field, after the token. Under the comma rules a stream could have
    // produced "1.234.567,50", so this checks the point, the missing group separators and the
    // final zero together.
    EXPECT_EQ(bet.back().second, "1234567.50");
    EXPECT_EQ(rebuy.back().second, "-0.25");
}

// The buy-in and the place are fixed when SitDown is called, while the token and the game kind are
// read when the request goes out. That is why both forms below carry the later token and the path
// says "sitngo".
TEST_F(LobbyRequestsTest, SitDownGoesHalfASecondLaterWithTheValuesOfTheCall) {
    // The second call does not replace the first: both wait and go out in the order of the calls.
    // The place -1 is sent as it is, and 800 without a scale goes as "800".
    connection->SitDown(Decimal::Parse("500.00"), -1);
    connection->SitDown(Decimal(800), 4);
    DirectoryHolder::Instance()->pokerUser->authToken = "game-token-later";
    PlayerHolder::Instance()->gameType = "sitngo";
    // The frames add up to 0.4 seconds here, short of the half second, and to 0.6 after the third
    // one, which sends both requests.
    Frame(0.2);
    Frame(0.2);
    EXPECT_EQ(SentCount(), 0u);
    Frame(0.2);
    // The exact count is asserted because the checks below index the first two requests.
    ASSERT_EQ(SentCount(), 2u);
    const engine::HttpFields first = {
        {"authToken", "game-token-later"}, {"buyIn", "500.00"}, {"placeId", "-1"}};
    const engine::HttpFields second = {
        {"authToken", "game-token-later"}, {"buyIn", "800"}, {"placeId", "4"}};
    EXPECT_EQ(http.Sent()[0].url, "https://game/sitngo/sit_in");
    EXPECT_EQ(http.Sent()[0].request.form, first);
    EXPECT_EQ(http.Sent()[1].request.form, second);
}

// The kind is put into the path, so a value such as "../control" or "poker/x" would lead to a
// different address. The check covers both sources of the kind: the stored one for Fold and
// GetLeaveRoom, and the caller's for GetJoinRoom.
TEST_F(LobbyRequestsTest, AGameKindOtherThanPokerOrSitngoSendsNothing) {
    for (const char* game : {"", "../control", "poker/x"}) {
        SCOPED_TRACE(game);
        PlayerHolder::Instance()->gameType = game;
        connection->Fold();
        connection->GetJoinRoom("101", "", game);
        connection->GetLeaveRoom();
    }
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_TRUE(Logged("is neither poker nor sitngo"));
    // Three kinds with one leave each give three errors. No frame has run by then, so the error is
    // raised within the call itself.
    EXPECT_EQ(leaveEvents, std::vector<RequestStatus>(3, RequestStatus::Error))
        << "a leave that cannot be sent fails at once";
}

// The five calls are the five kinds of room list, and each must end with exactly one error.
TEST_F(LobbyRequestsTest, WithoutAGameServerUserNoRoomListIsAskedAndItsWaitEndsAtOnce) {
    DirectoryHolder::Instance()->pokerUser.reset();
    connection->GetPublicRoomsData();
    connection->GetPrivateRoomsData();
    connection->GetVipRoomsData();
    connection->GetSitNGoRoomsData();
    connection->GetSpinNGoRoomsData();
    // The frame gives a request that was merely put off the chance to go out, so the count of zero
    // below also rules out a late one.
    Frame();
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_EQ(roomEvents, std::vector<RequestStatus>(5, RequestStatus::Error))
        << "a lobby that waits for a list that is never asked for keeps its loader";
}

// GetTime is static and takes the time as an argument, so the test needs no fixture and no control
// over the clock. The third row works out as 1 * 3600 + 2 * 60 + 3 = 3723, the last one as 86400 -
// 1.
TEST(GetTimeTest, CountsTheWholeSecondsSinceLocalMidnight) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The date of today is kept and only the time of day is replaced below, so mktime gets a
    // complete calendar time.
    localtime_r(&now, &local);
    const struct {
        int hour, minute, second;
        const char* text;
    } cases[] = {{0, 0, 0, "0"}, {0, 0, 59, "59"}, {1, 2, 3, "3723"}, {23, 59, 59, "86399"}};
    for (const auto& c : cases) {
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        // The value -1 makes mktime work out for itself whether daylight saving time applies; a
        // flag left over from the present hour could shift the result by an hour.
        local.tm_isdst = -1;
        EXPECT_EQ(ConnectionManager::GetTime(std::mktime(&local)), c.text) << c.text;
    }
}

// A reply that cannot be read and a request that fails both raise an error, but they treat the
// stored list differently: the first clears it, the second leaves it alone.
TEST_F(LobbyRequestsTest, RoomListReplies) {
    struct Case {
        const char* name;
        std::string reply;
        RequestStatus event;
        int rooms;  // rooms stored afterwards, -1 for no list
    };
    // The literal "null" is valid JSON and still no list, so it counts as an error, whereas an
    // empty array is a proper answer that stores a list of zero rooms.
    const Case cases[] = {
        {"list", R"({"rooms":[{"roomId":"101","smallBet":20},{"roomId":"102"}]})",
         RequestStatus::Done, 2},
        {"empty list", R"({"rooms":[]})", RequestStatus::Done, 0},
        {"null", "null", RequestStatus::Error, -1},
        {"not JSON", "<html>", RequestStatus::Error, -1},
        {"wrong type", R"({"rooms":7})", RequestStatus::Error, -1},
        {"failed, the stored list kept", "", RequestStatus::Error, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roomEvents.clear();
        // Every row starts with one stored room. Afterwards two or zero rooms mean the list was
        // replaced, no value means it was cleared, and one room means it was kept.
        DirectoryHolder::Instance()->rooms = CurrentRooms{{PocketRoom{}}};
        connection->GetPublicRoomsData();
        // An empty reply text marks the row whose request fails instead of being answered.
        if (c.reply.empty())
            FailLast();
        else
            ReplyLast(c.reply);
        EXPECT_EQ(roomEvents, std::vector<RequestStatus>{c.event});
        const auto& rooms = DirectoryHolder::Instance()->rooms;
        // The -1 has to be handled before the cast below, which would turn it into a huge unsigned
        // number, and before the optional is read.
        if (c.rooms < 0) {
            EXPECT_FALSE(rooms.has_value());
        } else {
            ASSERT_TRUE(rooms.has_value());
            EXPECT_EQ(rooms->rooms.size(), static_cast<std::size_t>(c.rooms));
        }
    }
}

// Unlike the room list, the stored jackpots survive an unreadable reply as well as a failed
// request. An empty array does replace them, but raises no event because there is no amount to
// show.
TEST_F(LobbyRequestsTest, JackpotReplies) {
    struct Case {
        const char* name;
        std::string reply;
        std::vector<std::string> raised;
        int stored;  // jackpots stored afterwards
    };
    // Two jackpots are stored and yet only one amount, "2500", is raised. It is passed on as text,
    // just as it came.
    const Case cases[] = {
        {"two", R"([{"id":1,"amount":"100.50"},{"id":2,"amount":"2500"}])", {"2500"}, 2},
        {"none", "[]", {}, 0},
        {"not JSON", "oops", {}, 1},
        {"failed", "", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jackpots.clear();
        // One default jackpot is stored beforehand, so a final size of 1 shows that the reply left
        // the list alone.
        DirectoryHolder::Instance()->jackpot = std::vector<Jackpot>(1);
        connection->GetJackpotValue();
        if (c.reply.empty())
            FailLast();
        else
            ReplyLast(c.reply);
        EXPECT_EQ(jackpots, c.raised);
        ASSERT_TRUE(DirectoryHolder::Instance()->jackpot.has_value());
        EXPECT_EQ(DirectoryHolder::Instance()->jackpot->size(), static_cast<std::size_t>(c.stored));
    }
}

// Only an accepted join and a failed request reach the listeners of JoinRoomEvent. After a refusal
// or an unreadable reply they are removed without being called, so that they cannot react to
// somebody's next join.
TEST_F(LobbyRequestsTest, JoinRepliesAndTheWaitersOfARefusedJoin) {
    struct Case {
        const char* name;
        std::string reply;
        std::vector<RequestStatus> events;
    };
    const Case cases[] = {
        {"joined", R"({"result":true})", {RequestStatus::Done}},
        {"failed", "", {RequestStatus::Error}},
        {"refused", R"({"result":false,"cause":"wrong password"})", {}},
        {"not JSON", "oops", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the fixture's own listener and the one of the previous row, which refers to
        // a vector that no longer exists. The count of zero checked further down also depends on
        // it.
        connection->JoinRoomEvent.Clear();
        std::vector<RequestStatus> waited;
        connection->JoinRoomEvent.Add([&](RequestStatus s) { waited.push_back(s); });
        connection->GetJoinRoom("101", "", "poker");
        if (c.reply.empty())
            FailLast();
        else
            ReplyLast(c.reply);
        EXPECT_EQ(waited, c.events);
        if (c.events.empty()) {
            EXPECT_EQ(connection->JoinRoomEvent.Count(), 0u) << "no listener waits on";
            // A second join that succeeds would call any listener that was left over, so the
            // vector staying empty confirms the removal by its effect.
            connection->GetJoinRoom("102", "", "poker");
            ReplyLast(R"({"result":true})");
            EXPECT_TRUE(waited.empty()) << "a later join is not taken for the refused one";
        }
    }
}

// Both requests are sent first, because sending is what makes their passwords known to the log's
// mask. The text with "echo" stands for any later line that happens to repeat a password, and the
// mask must take it out there too.
TEST_F(LobbyRequestsTest, ARoomPasswordNeverReachesTheLog) {
    connection->GetJoinRoom("201", "letmein-201", "poker");
    connection->CreateRoom("Mine", "20", "6", "15", "created-pass");
    for (const char* password : {"letmein-201", "created-pass"}) {
        SCOPED_TRACE(password);
        EXPECT_EQ(engine::Log::Mask(std::string("echo ") + password).find(password),
                  std::string::npos);
    }
}

// A leave that is not accepted keeps the player at his table: he is told there and can try
// again; at no table (the leave came through before its reply) nothing is shown.
TEST_F(LobbyRequestsTest, LeavingClearsTheGamePopupsFirstAndAnAcceptedLeaveRefreshesTheChips) {
    nettest::Calls calls;
    auto& application =
        world.CreateObject("Screens").AddComponent<nettest::FakeApplication>(calls);
    std::size_t refusals = 0;
    connection->LeaveRoomRefused.Add([&] { ++refusals; });
    // The recorded popups hold a message as its kind followed by its text, so the expected entry
    // is put together the same way from the connection's own constant.
    const std::string told = std::string("ViewMessage: ") + ConnectionManager::kTableNotLeftMessage;
    // The row lists what a reply leads to: the statuses of LeaveRoomEvent, whether another request
    // follows, whether LeaveRoomRefused is raised, and the popups shown with the application in
    // the given state.
    struct Case {
        const char* name;
        std::string reply;
        std::vector<RequestStatus> events;
        bool refreshed;
        bool refused;
        ApplicationState at;
        std::vector<std::string> shown;
    };
    const auto room = ApplicationState::Room;
    const auto lobby = ApplicationState::Lobby;
    // A refusal and an unreadable reply are handled alike: LeaveRoomRefused is raised and
    // LeaveRoomEvent is not. A failed request does the reverse and adds the connection error after
    // the message. In the lobby the refusal is still raised, only the message is dropped.
    const Case cases[] = {
        {"left", R"({"result":true})", {}, true, false, room, {}},
        {"refused", R"({"result":false})", {}, false, true, room, {told}},
        {"not JSON", "oops", {}, false, true, room, {told}},
        {"failed", "", {RequestStatus::Error}, false, false, room, {told, "ConnectionError"}},
        {"refused after the table was left", R"({"result":false})", {}, false, true, lobby, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        application.state = c.at;
        popups.opened.clear();
        leaveEvents.clear();
        refusals = 0;
        connection->GetLeaveRoom();
        // This is checked before any reply is given, so the game popups are cleared by the request
        // itself and not by its outcome.
        ASSERT_FALSE(popups.opened.empty());
        EXPECT_EQ(popups.opened.front(), "-GamePopups");
        // The count is taken after the leave has been sent, so only a request caused by the reply
        // makes it grow.
        const std::size_t sent = SentCount();
        if (c.reply.empty())
            FailLast();
        else
            ReplyLast(c.reply);
        EXPECT_EQ(leaveEvents, c.events);
        EXPECT_EQ(refusals, c.refused ? 1u : 0u);
        EXPECT_EQ(popups.Popups(), c.shown);
        EXPECT_EQ(SentCount() > sent, c.refreshed);
        if (c.refreshed) {
            // The refresh goes to the accounts server and carries the account token, not the game
            // token that the leave used.
            EXPECT_EQ(http.Last().url, "https://accounts/api/v1/users/details");
            EXPECT_EQ(http.Last().request.form,
                      (engine::HttpFields{{"authToken", kAccountToken}, {"list", "player"}}));
        }
        // The refresh of an accepted leave is still open at this point. Failing it and running a
        // frame settles it here, so it cannot disturb the next row.
        for (auto id : http.Pending()) http.Fail(id, "test over");
        Frame();
    }
}

// The frame of a whole second leaves time for a repeat to show up. The count stays at 1, so the
// action went out once and the player is told of the failure instead.
TEST_F(LobbyRequestsTest, AFailedTableActionOpensConnectionErrorAndIsNotRepeated) {
    connection->Call();
    FailLast();
    Frame(1.0);
    EXPECT_EQ(SentCount(), 1u);
    EXPECT_EQ(popups.Popups(), std::vector<std::string>{"ConnectionError"});
}

}  // namespace

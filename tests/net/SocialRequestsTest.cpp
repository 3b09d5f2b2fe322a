// The social requests: every operation's path and fields, the profile gate and the profile's
// replies, the leaderboards' paths, the club events, the buddy replies that raise events, and the
// achievement catalogue's request and what each of its replies leaves.
#include <functional>

#include "SignInFixture.h"
#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "support/PlayerChannelDoubles.h"

namespace {

using engine::HttpMethod;
using nettest::SignInFixture;

// The token that requests carry once SignedIn() has run. The expected addresses and forms are
// built from it, so it has to match the fixture's account.
const std::string kToken = "account-token-1001";

// The ids are 1 and 4 on purpose: with a gap between them, a search by id cannot be confused with
// a position in the list.
const char* kCatalogue = R"({"success":true,"achievements":[
  {"id":1,"name":"First win","description":"Win a hand","pic":"first.png","amount":1,"bonus":1000},
  {"id":4,"name":"Big pot","description":"Win 100K","pic":"pot.png","amount":100000,"bonus":5000}
]})";

// Puts a signed-in player with both an account token and a game token in place, and records the
// buddy events so that tests can compare whole lists. The two tokens differ, which makes it
// visible when a request uses the wrong one.
class SocialRequestsTest : public SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
        addresses.game = "https://game";
        // The table chat must send this game token, while the other requests in the table send the
        // account's.
        DirectoryHolder::Instance()->pokerUser = PokerUser{5001, "game-5001"};
        PlayerHolder::Instance()->gameType = "poker";
        EventManager* events = provider->EventManager();
        // True stands for a buddy request that went through and false for a removed buddy, as the
        // buddy replies test shows.
        events->OnBuddyResponse.Add([this](bool add) { buddyResponses.push_back(add); });
        // Of the three arguments just the target is kept; it tells which player the change is
        // about.
        events->OnBuddyStateUpdate.Add([this](const std::string&, const std::string& target, bool) {
            buddyStates.push_back(target);
        });
    }

    std::vector<bool> buddyResponses;
    std::vector<std::string> buddyStates;

    // The names of the catalogue held, in order; "<none>" when there is no catalogue.
    static std::vector<std::string> HeldNames() {
        const auto& held = DirectoryHolder::Instance()->achievements;
        if (!held) return {"<none>"};
        std::vector<std::string> names;
        for (const auto& achievement : held->achievements) names.push_back(achievement.name);
        return names;
    }
};

// One row of the request table: a call to make and the request it must produce. The call takes the
// connection as an argument, so the table can be built without one.
struct RequestCase {
    const char* name;
    std::function<void(ConnectionManager&)> send;
    HttpMethod method;
    std::string url;  // with the query for a GET
    // Rows for a GET leave this out and so expect an empty form; their fields stand in the address
    // instead.
    engine::HttpFields form = {};
};

// Lists the operations with their expected method, address and fields. To cover a new operation,
// add a row; the test that walks the table needs no change.
std::vector<RequestCase> AllRequests() {
    // For operations that want a handler. The rows capture it by copy because they are called
    // after this function has returned, when a reference to it would dangle.
    const ConnectionManager::ReplyHandler none = [](const std::string&) {};
    const std::string a = "https://accounts/api/v1";
    const std::string q = "?authToken=" + kToken;
    // Builds an expected form with the account token first and the given fields behind it in their
    // order. Repeated names are kept, which the list[] rows need, and post({}) gives the token
    // alone.
    auto post = [](engine::HttpFields more) {
        engine::HttpFields form = {{"authToken", kToken}};
        form.insert(form.end(), more.begin(), more.end());
        return form;
    };
    // Text in a query is percent-encoded, so "a b" becomes a%20b, while form fields are compared
    // as plain text, with the ampersand in the ticket message untouched. Argument order is not
    // query order: GetClubUsers takes page, order, club and page size, but sends page, page size
    // and order. Switches are sent as "1" and "0", the sound as "100" and "0". The last row writes
    // its form out in full because it starts with the game token.
    return {
        {"own profile", [](ConnectionManager& c) { c.GetProfile(); }, HttpMethod::Get,
         a + "/users/1001/profile" + q + "&game=QZ_POKER"},
        {"another's profile", [](ConnectionManager& c) { c.GetUserProfile(77); }, HttpMethod::Get,
         a + "/users/77/profile" + q + "&game=QZ_POKER"},
        {"catalogue", [](ConnectionManager& c) { c.GetAchievements(); }, HttpMethod::Get,
         a + "/achievements/" + q + "&game=QZ_POKER"},
        {"support ticket",
         [](ConnectionManager& c) { c.SendSupportTicket("No chips & no cards", "2", "a@b.c"); },
         HttpMethod::Post, a + "/casino/support/",
         post({{"message", "No chips & no cards"},
               {"category", "2"},
               {"email", "a@b.c"},
               {"game", "CASINO"}})},
        {"create club", [=](ConnectionManager& c) { c.CreateClub(none, "Aces", "club3.png"); },
         HttpMethod::Post, a + "/clubs/create", post({{"name", "Aces"}, {"pic", "club3.png"}})},
        {"club details", [=](ConnectionManager& c) { c.GetClubDetails(none, "12"); },
         HttpMethod::Get, a + "/clubs/12/info" + q},
        {"join club", [](ConnectionManager& c) { c.JoinClub("12"); }, HttpMethod::Post,
         a + "/clubs/12/join", post({})},
        {"leave club", [](ConnectionManager& c) { c.LeaveClub("12"); }, HttpMethod::Post,
         a + "/clubs/12/leave", post({})},
        {"club members", [=](ConnectionManager& c) { c.GetClubUsers(none, "1", "xp", "12", "4"); },
         HttpMethod::Get, a + "/clubs/12/people" + q + "&page=1&perPage=4&order=xp"},
        {"clubs", [=](ConnectionManager& c) { c.GetClubs(2, "a b", none, "4"); }, HttpMethod::Get,
         a + "/clubs/" + q + "&page=2&perPage=4&q=a%20b"},
        {"club pictures", [=](ConnectionManager& c) { c.GetImagesForClub(none); }, HttpMethod::Get,
         a + "/clubs/images" + q},
        {"leaderboard",
         [=](ConnectionManager& c) { c.GetLeaderboard(none, PageType::World, "all"); },
         HttpMethod::Get, a + "/top/world" + q + "&type=all"},
        {"buddies", [=](ConnectionManager& c) { c.GetBuddies(none); }, HttpMethod::Get,
         a + "/users/buddies" + q},
        {"buddy search",
         [=](ConnectionManager& c) { c.SearchBuddies(none, "Eve", "0", "1", "2", 8); },
         HttpMethod::Get, a + "/users/buddies" + q + "&online=1&page=0&q=Eve&level=2&perPage=8"},
        {"another's buddies",
         [=](ConnectionManager& c) { c.SearchBuddiesFromId(none, "", "3", "0", 77, "2", 10); },
         HttpMethod::Get,
         a + "/users/buddies" + q + "&online=0&page=3&id=77&q=&level=2&perPage=10"},
        {"buddy state, one list[] per id in order",
         [=](ConnectionManager& c) {
             // The ids are out of numeric order, so sorting them on the way would be noticed.
             c.CheckBuddyState(none, {"9", "3", "7"});
         },
         HttpMethod::Post, a + "/users/check",
         post({{"list[]", "9"}, {"list[]", "3"}, {"list[]", "7"}})},
        {"buddy state, no id", [=](ConnectionManager& c) { c.CheckBuddyState(none, {}); },
         HttpMethod::Post, a + "/users/check", post({})},
        {"buddy request", [](ConnectionManager& c) { c.SendBuddyRequest("77"); }, HttpMethod::Post,
         a + "/users/request", post({{"id", "77"}})},
        {"buddy request to the caller",
         [=](ConnectionManager& c) { c.SendBuddyRequest("77", none); }, HttpMethod::Post,
         a + "/users/request", post({{"id", "77"}})},
        {"accept", [](ConnectionManager& c) { c.SendBuddyAccepted("77"); }, HttpMethod::Post,
         a + "/users/accept", post({{"id", "77"}})},
        {"refuse", [](ConnectionManager& c) { c.SendBuddyRefuse("77"); }, HttpMethod::Post,
         a + "/users/refuse", post({{"id", "77"}})},
        {"delete", [](ConnectionManager& c) { c.SendBuddyDelete("77"); }, HttpMethod::Post,
         a + "/users/delete", post({{"id", "77"}})},
        {"delete to the caller", [=](ConnectionManager& c) { c.SendBuddyDelete("77", none); },
         HttpMethod::Post, a + "/users/delete", post({{"id", "77"}})},
        {"block chat", [=](ConnectionManager& c) { c.BlockInChat("77", none); }, HttpMethod::Post,
         a + "/users/ignore", post({{"id", "77"}, {"what", "chat"}})},
        {"unblock chat", [=](ConnectionManager& c) { c.UnBlockInChat("77", none); },
         HttpMethod::Post, a + "/users/forgive", post({{"id", "77"}, {"what", "chat"}})},
        {"block gifts", [=](ConnectionManager& c) { c.BlockGiftUser("77", none); },
         HttpMethod::Post, a + "/users/ignore", post({{"id", "77"}, {"what", "gifts"}})},
        {"unblock gifts", [=](ConnectionManager& c) { c.UnBlockGiftUser("77", none); },
         HttpMethod::Post, a + "/users/forgive", post({{"id", "77"}, {"what", "gifts"}})},
        {"gift blocks", [=](ConnectionManager& c) { c.GetGiftsIgnored(none); }, HttpMethod::Get,
         a + "/users/ignored" + q + "&what=gifts"},
        {"block all gifts", [](ConnectionManager& c) { c.BlockSendGift(true); }, HttpMethod::Post,
         a + "/users/settings", post({{"block_gifts", "1"}})},
        {"allow gifts", [](ConnectionManager& c) { c.BlockSendGift(false); }, HttpMethod::Post,
         a + "/users/settings", post({{"block_gifts", "0"}})},
        {"block buddy requests", [](ConnectionManager& c) { c.BlockBuddyRequest(true); },
         HttpMethod::Post, a + "/users/settings", post({{"block_requests", "1"}})},
        {"allow buddy requests", [](ConnectionManager& c) { c.BlockBuddyRequest(false); },
         HttpMethod::Post, a + "/users/settings", post({{"block_requests", "0"}})},
        {"sound on", [](ConnectionManager& c) { c.VolumeRequest(true); }, HttpMethod::Post,
         a + "/users/settings", post({{"volume", "100"}})},
        {"sound off", [](ConnectionManager& c) { c.VolumeRequest(false); }, HttpMethod::Post,
         a + "/users/settings", post({{"volume", "0"}})},
        {"event read", [](ConnectionManager& c) { c.ReadEvent("e5"); }, HttpMethod::Post,
         a + "/users/read_event", post({{"id", "e5"}})},
        {"news", [=](ConnectionManager& c) { c.GetNews(none); }, HttpMethod::Get,
         a + "/ads/news" + q},
        {"older push subscription", [](ConnectionManager& c) { c.SetNotification("1001", "p1"); },
         HttpMethod::Post, a + "/casino/subscribe/",
         post({{"device", "1001"},
               {"token", "p1"},
               {"platform", "android"},
               {"type", "onesignal"}})},
        {"table chat, with the game token",
         [](ConnectionManager& c) { c.SendChatMsg("gg"); },
         HttpMethod::Post,
         "https://game/poker/game/send_message",
         {{"authToken", "game-5001"}, {"message", "gg"}}},
    };
}

TEST_F(SocialRequestsTest, EachRequestSendsItsPathAndFieldsInOrderTokenFirst) {
    for (const RequestCase& c : AllRequests()) {
        SCOPED_TRACE(c.name);
        const std::size_t before = SentCount();
        c.send(*connection);
        // Exactly one request per call. The test stops here otherwise, since Last() would still
        // show the request of the row before and the comparisons would mislead.
        ASSERT_EQ(SentCount(), before + 1);
        EXPECT_EQ(http.Last().request.method, c.method);
        // This is the address with its query, which is where a GET carries its fields; the form is
        // compared separately.
        EXPECT_EQ(http.Last().url, c.url);
        EXPECT_EQ(http.Last().request.form, c.form);
    }
}

// Buddies and the undefined value 42 have no path of their own and give an empty text. The request
// still goes out then, to the bare host with the query attached. Invited is the one page whose
// path lies under users instead of top.
TEST_F(SocialRequestsTest, EachLeaderboardPageHasItsPath) {
    const std::pair<PageType, std::string> cases[] = {
        {PageType::Club, "/api/v1/top/club"},           {PageType::Friends, "/api/v1/top/friends"},
        {PageType::Country, "/api/v1/top/country"},     {PageType::World, "/api/v1/top/world"},
        {PageType::Female, "/api/v1/top/female"},       {PageType::Male, "/api/v1/top/male"},
        {PageType::Full, "/api/v1/top/full"},           {PageType::Buddies, ""},
        {PageType::Invited, "/api/v1/users/invitable"}, {static_cast<PageType>(42), ""},
    };
    for (const auto& [page, path] : cases) {
        SCOPED_TRACE(static_cast<int>(page));
        EXPECT_EQ(ConnectionManager::GetLeaderboardPath(page), path);
        // The empty handler is enough because no reply is given in this test.
        connection->GetLeaderboard({}, page, "all");
        EXPECT_EQ(http.Last().url,
                  "https://accounts" + path + "?authToken=" + kToken + "&type=all");
    }
}

// A profile held, of that player.
UserProfile Held(int id, const std::string& name) {
    UserProfile profile;
    profile.info.emplace();
    profile.info->id = id;
    profile.info->name = name;
    return profile;
}

// A profile reply of that player.
std::string ProfileOf(int id, const std::string& name) {
    return R"({"success":true,"info":{"id":)" + std::to_string(id) + R"(,"name":")" + name +
           R"("},"country":"Spain"})";
}

// Two things close the gate: a winner shown while the player has a seat at the open table, or a
// profile already on top. For the winner all three conditions must hold together; the rows with no
// seat and with the lobby state each take one away, and the gate opens again.
TEST_F(SocialRequestsTest, TheProfileGateRefusesAtAWinnerAndOverAProfile) {
    nettest::Calls calls;
    auto& application = world.CreateObject("Screens").AddComponent<nettest::FakeApplication>(calls);
    auto& table = world.CreateObject("Table").AddComponent<nettest::FakeTable>(calls);
    struct Case {
        const char* name;
        ApplicationState state;
        bool ownSeat;
        bool winner;
        // The name of the popup on top. A name with "(Clone)" behind it must count as a profile
        // too, while another popup such as GiftsShop does not block.
        std::string top;
        bool opens;
    };
    const Case cases[] = {
        {"the own table shows a winner", ApplicationState::Room, true, true, "", false},
        {"a profile is on top", ApplicationState::Lobby, false, false, "ProfileRoot", false},
        {"a profile is on top at the table", ApplicationState::Room, true, false,
         "ProfileRoot(Clone)", false},
        {"a winner at a table without a seat", ApplicationState::Room, false, true, "", true},
        {"a winner left over outside the table", ApplicationState::Lobby, true, true, "", true},
        {"another popup on top", ApplicationState::Room, true, false, "GiftsShop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        application.state = c.state;
        table.playerController = c.ownSeat;
        table.winnerShown = c.winner;
        popups.topPopup = c.top;
        popups.opened.clear();
        // The gate is asked directly first, then through both profile operations, which must obey
        // the same answer.
        EXPECT_EQ(connection->openProfile(), c.opens);
        const std::size_t before = SentCount();
        connection->GetProfile();
        connection->GetUserProfile(77);
        // An open gate lets both requests out, a closed one neither; there is no case in which
        // just one goes.
        EXPECT_EQ(SentCount(), before + (c.opens ? 2 : 0));
        // Each request that passes opens its own loader. A refused call must not open one, since
        // no reply would come to close it.
        const nettest::Calls loaders = {"RequestLoader", "RequestLoader"};
        EXPECT_EQ(popups.opened, c.opens ? loaders : nettest::Calls{});
    }
}

// Replies fall into three groups. Text that cannot be read, or an empty reply, keeps the profile
// held before. A readable reply without info replaces it but opens no view. A full profile
// replaces it and opens a view, the player's own for 1001 and another one for 77. A refusal is
// readable as well, so it also replaces the old profile, then closes the loader and shows the
// cause.
TEST_F(SocialRequestsTest, EachProfileReplyAndWhatItLeaves) {
    struct Case {
        const char* name;
        // The id asked for; the signed-in account is 1001, so that value asks for the player's own
        // profile.
        int asked;
        std::string reply;
        std::string heldName;  // "<kept>": the profile held before stays
        // The complete popup record, with closings marked by a minus. Where just the loader is
        // listed, the reply did not close it.
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"the own profile opens the own view",
         1001,
         ProfileOf(1001, "Ann"),
         "Ann",
         {"RequestLoader", "ProfileRoot: Profile_Player"}},
        {"another player's opens his view",
         77,
         ProfileOf(77, "Bo"),
         "Bo",
         {"RequestLoader", "ProfileRoot: ProFile"}},
        {"a long name is cut to 20 characters",
         77,
         ProfileOf(77, "Abcdefghijklmnopqrstuvwxyz"),
         "Abcdefghijklmnopqrst",
         {"RequestLoader", "ProfileRoot: ProFile"}},
        {"text that is no JSON leaves the loader to its time-out",
         77,
         "<html>502</html>",
         "<kept>",
         {"RequestLoader"}},
        {"an empty reply does nothing", 77, "", "<kept>", {"RequestLoader"}},
        {"a profile without info leaves the loader",
         77,
         R"({"success":true})",
         "",
         {"RequestLoader"}},
        {"a refusal closes the loader at once and says why",
         77,
         R"({"success":false,"code":17,"cause":"no such player"})",
         "",
         {"RequestLoader", "-RequestLoader", "ServerError 17: no such player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An old profile is held before each row, which makes a replaced profile and an untouched
        // one look different.
        PlayerHolder::Instance()->userProfile = Held(0, "Old");
        popups.opened.clear();
        connection->GetUserProfile(c.asked);
        ReplyLast(c.reply);
        const auto& held = PlayerHolder::Instance()->userProfile;
        // A profile must exist after every one of these replies, even a refusal; what may be
        // missing is its info.
        ASSERT_TRUE(held.has_value());
        // A profile without info is read as an empty name, the value the rows for missing info and
        // for the refusal expect.
        const std::string name = held->info ? held->info->name : "";
        EXPECT_EQ(name, c.heldName == "<kept>" ? "Old" : c.heldName);
        EXPECT_EQ(popups.opened, c.opened);
    }
}

// Six calls lead to two events. What counts is whether the reply can be read, not whether it is
// good news: a leave answered with success false still raises its event, but a transport failure
// raises none.
TEST_F(SocialRequestsTest, AClubReplyRaisesItsEventOnlyWhenItReads) {
    std::vector<std::string> events;
    connection->OnJoinClub.Add(
        [&](const ConnectionManager& sender, const ConnectionManager::ClubResponse& response) {
            // The event passes the connection itself, not a copy, so the addresses must be equal.
            EXPECT_EQ(&sender, connection);
            events.push_back(std::string("join ") + (response.success ? "true" : "false"));
        });
    connection->OnClubLeave.Add(
        [&](const ConnectionManager&, const ConnectionManager::ClubResponse& response) {
            events.push_back(std::string("leave ") + (response.success ? "true" : "false"));
        });
    // The last reply is valid JSON, but its success is a text and not a boolean, so it counts as
    // unreadable and raises nothing.
    for (const char* reply : {R"({"success":true})", "<html>", "", R"({"success":"yes"})"}) {
        connection->JoinClub("12");
        ReplyLast(reply);
    }
    connection->LeaveClub("12");
    ReplyLast(R"({"success":false})");
    connection->LeaveClub("12");
    FailLast();
    EXPECT_EQ(events, (std::vector<std::string>{"join true", "leave false"}));
}

// Two joins are open at once and are answered in reverse order, which shows that a handler belongs
// to its own request and not to the latest one. The event comes first, then the handler with the
// raw reply text.
TEST_F(SocialRequestsTest, AClubActionsOwnHandlerGetsItsOwnReplyAfterTheEventAndNoOther) {
    std::vector<std::string> seen;
    connection->OnJoinClub.Add([&](const ConnectionManager&, const ConnectionManager::ClubResponse& r) {
        seen.push_back(std::string("event ") + (r.success ? "true" : "false"));
    });
    connection->JoinClub("12", [&](const std::string& reply) { seen.push_back("first " + reply); });
    // The id is kept now because Last() will mean the second join as soon as that is sent.
    const auto first = http.Last().id;
    connection->JoinClub("13", [&](const std::string& reply) { seen.push_back("second " + reply); });
    ReplyLast(R"({"success":false})");
    EXPECT_EQ(seen, (std::vector<std::string>{"event false", R"(second {"success":false})"}));
    // The older request is answered by its id. This text cannot be read, so no event is raised,
    // but the handler still receives it unchanged.
    http.Reply(first, "<html>", 200);
    Frame();
    EXPECT_EQ(seen.back(), "first <html>");

    seen.clear();
    // The club reply is checked through this record further down, so an empty one is put in place
    // first.
    DirectoryHolder::Instance()->userData = UseData{};
    connection->LeaveClub("12", [&](const std::string& reply) { seen.push_back("leave " + reply); });
    // A transport failure still calls the handler, with an empty text. A caller waiting for an
    // answer is therefore told in this case too.
    FailLast();
    // The club reply does two things: it goes to the handler as raw text, and the club in it is
    // stored in the user data.
    connection->GetUserClub([&](const std::string& reply) { seen.push_back("club " + reply); });
    ReplyLast(R"({"success":true,"club":{"id":"12","name":"Aces"}})");
    EXPECT_EQ(seen, (std::vector<std::string>{"leave ", R"(club {"success":true,"club":{"id":"12","name":"Aces"}})"}));
    ASSERT_TRUE(DirectoryHolder::Instance()->userData->club);
    EXPECT_EQ(DirectoryHolder::Instance()->userData->club->name, "Aces");
}

// A successful request gives the response true and a successful delete gives false. The recorded
// lists are not cleared between steps, so the later expectations include the earlier entries.
TEST_F(SocialRequestsTest, TheBuddyRepliesThatRaiseEvents) {
    connection->SendBuddyRequest("77");
    ReplyLast(R"({"success":true})");
    EXPECT_EQ(buddyResponses, std::vector<bool>{true});

    // The state update after a delete depends on a loaded profile. Without one, the delete must
    // still raise the buddy response and skip the update.
    PlayerHolder::Instance()->userProfile.reset();
    connection->SendBuddyDelete("77");
    ReplyLast(R"({"success":true,"accepted":1})");
    EXPECT_EQ(buddyResponses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(buddyStates.empty()) << "no profile loaded: only the buddy response";

    // The same delete with a profile loaded now adds a state update that names the removed buddy,
    // 78.
    PlayerHolder::Instance()->userProfile = Held(1001, "Ann");
    connection->SendBuddyDelete("78");
    ReplyLast(R"({"success":true,"accepted":1})");
    EXPECT_EQ(buddyStates, std::vector<std::string>{"78"});

    // An accepted buddy leads to two requests: the acceptance and, once it has succeeded, a new
    // fetch of the user details. The count is taken before both, hence the difference of 2.
    const std::size_t before = SentCount();
    connection->SendBuddyAccepted("79");
    ReplyLast(R"({"success":true})");
    ASSERT_EQ(SentCount(), before + 2);
    EXPECT_EQ(http.Last().url, "https://accounts/api/v1/users/details") << "the user data again";
}

// Two kinds of bad reply must be kept apart. A failure, an empty body or null means there is no
// catalogue: the held one is dropped and the loader closes. Text that does not read as a catalogue
// is ignored: the held one stays, the loader is left open and an error is logged.
TEST_F(SocialRequestsTest, EachCatalogueReplyAndWhatItLeaves) {
    struct Case {
        const char* name;
        std::string reply;
        bool fails;  // a transport failure instead of the reply
        std::vector<std::string> held;
        bool loaderClosed;
        bool logged;  // an error line names the unreadable reply
    };
    // The expectation for ignored replies: the catalogue planted before the request is still
    // there.
    const std::vector<std::string> earlier = {"Earlier"};
    const Case cases[] = {
        {"a catalogue replaces the one held",
         kCatalogue,
         false,
         {"First win", "Big pot"},
         true,
         false},
        {"an empty list", R"({"success":true,"achievements":[]})", false, {}, true, false},
        {"a transport failure leaves no catalogue", "", true, {"<none>"}, true, false},
        {"an empty body leaves no catalogue", "", false, {"<none>"}, true, false},
        {"null leaves no catalogue", "null", false, {"<none>"}, true, false},
        {"text that is no JSON is ignored", "<html>502</html>", false, earlier, false, true},
        {"a cut-off document is ignored", R"({"success":true,"achievements":[{"id":1)", false,
         earlier, false, true},
        {"a list where the catalogue should be is ignored", "[1,2]", false, earlier, false, true},
        {"an entry of the wrong shape is ignored",
         R"({"success":true,"achievements":[{"id":"one"}]})", false, earlier, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A catalogue with one entry is planted before each row. Without it, an ignored reply and
        // one that removes the catalogue would leave the same result.
        Achievements before;
        before.achievements.emplace_back().name = "Earlier";
        DirectoryHolder::Instance()->achievements = before;
        popups.opened.clear();
        // Cleared for each row, because a line logged by an earlier unreadable reply would
        // otherwise satisfy the log check of a later one.
        logLines.clear();
        connection->GetAchievements();
        if (c.fails) {
            FailLast();
        } else {
            ReplyLast(c.reply);
        }
        EXPECT_EQ(HeldNames(), c.held);
        // The loader must be closed exactly once; a second closing would fail the row as surely as
        // a missing one.
        const bool closed = std::count(popups.opened.begin(), popups.opened.end(),
                                       std::string("-RequestLoader")) == 1;
        EXPECT_EQ(closed, c.loaderClosed);
        EXPECT_EQ(Logged("no achievement catalogue"), c.logged);
        // The transport failure is the one row that shows a popup. The unreadable replies go to
        // the log and leave the player undisturbed.
        EXPECT_EQ(popups.Popups(), c.fails ? std::vector<std::string>{"ConnectionError"}
                                           : std::vector<std::string>{});
    }
}

// Runs the lookup on a catalogue that came through the real request and reply, not one built by
// hand. Id 4 is the second entry, so a search by position would miss it. Id 2 is absent and must
// give null, even though the list has two entries.
TEST_F(SocialRequestsTest, TheAchievementEventFindsItsEntryInTheCatalogueReceived) {
    connection->GetAchievements();
    ReplyLast(kCatalogue);
    const DirectoryHolder& directory = *DirectoryHolder::Instance();
    // Checked with an assertion that stops the test, since the next checks read through the
    // pointer.
    ASSERT_NE(directory.GetAchievement(4), nullptr);
    EXPECT_EQ(directory.GetAchievement(4)->pic, "pot.png");
    EXPECT_EQ(directory.GetAchievement(4)->bonus, Decimal(5000));
    EXPECT_EQ(directory.GetAchievement(2), nullptr);
}

}  // namespace

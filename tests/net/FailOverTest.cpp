// The game-server pick after the user data and the two fail-over walks.
#include "SignInFixture.h"
#include "core/SceneMarkers.h"

namespace {

using nettest::SignInFixture;

// Drives the connection against recorded requests: a test configures a server list, signs in,
// starts a login, then fails or answers the latest request and looks at what was sent next. The
// plain login walks the whole list, while a login to a chosen server stays on that server's ports.
// Both keep their place in FailOver().position, which outlives a single request, so a test has to
// start the login before failing it and sets the place itself where the starting point matters.
// The outcome is read from the next URL, the address in force, blockViewConnectionError and the
// popups opened.
class FailOverTest : public SignInFixture {
  protected:
    // Fails the pending game-server login; returns the URL of the login the walk sent next, or
    // "" when it sent none.
    std::string FailLogin() {
        const std::size_t before = SentCount();
        FailLast();
        return SentCount() > before ? http.Last().request.url : std::string();
    }
    // The component belongs to an object in the world, so the returned reference is good only
    // while that object lives; a test that outlasts the switch holds it through an engine::Ref.
    FakeReset& StartServerSwitch(int serverId) {
        auto& marker = world.CreateObject("FakeReset").AddComponent<FakeReset>();
        marker.serverId = serverId;
        return marker;
    }
};

// The position names the next place to try, with hosts starting at 1 and ports at 0. After a:443
// it is (2, 0); the inactive b is passed over and c:8443 leaves (3, 1), then c:9443 leaves (3, 2).
// Port 2 does not exist on c, so the next failure moves to (4, 0), past the list, and sends
// nothing.
TEST_F(FailOverTest, TheWorkedExampleStepByStep) {
    Configure({{1, 1, "a", "443"}, {2, 0, "b", "443"}, {3, 1, "c", "8443,9443"}});
    SignedIn();
    connection->Login_Socket();
    struct Step {
        std::string login;  // "" when the walk sends none
        int hostIndex;
        int portIndex;
    };
    const Step steps[] = {
        {"https://a:443/lobby/login", 2, 0},
        {"https://c:8443/lobby/login", 3, 1},
        {"https://c:9443/lobby/login", 3, 2},
        {"", 4, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.login);
        // Cleared in each step so that the popup check after the loop sees those of the last
        // failure alone.
        popups.opened.clear();
        EXPECT_EQ(FailLogin(), step.login);
        EXPECT_EQ(connection->FailOver().position.host, step.hostIndex);
        EXPECT_EQ(connection->FailOver().position.port, step.portIndex);
    }
    EXPECT_FALSE(connection->blockViewConnectionError);
    // The last server tried is left as its address without a port.
    EXPECT_EQ(addresses.game, "https://c");
    // The walk's own popup, then the failed request's.
    EXPECT_EQ(popups.Popups(), (std::vector<std::string>{"ConnectionError", "ConnectionError"}));

    // Once run out, a further failure opens the popup without an attempt.
    connection->Login_Socket();
    popups.opened.clear();
    EXPECT_EQ(FailLogin(), "");
    EXPECT_EQ(popups.Popups(), (std::vector<std::string>{"ConnectionError", "ConnectionError"}));
}

// With the place back at host 1 after the success on b, the next failure tries a:443 again; had it
// stayed past b, the list would have been run out.
TEST_F(FailOverTest, EachAttemptShowsTheLoaderAndASuccessStartsTheNextWalkAtTheTop) {
    Configure({{1, 1, "a", "443"}, {2, 1, "b", "444"}});
    SignedIn();
    connection->Login_Socket();
    EXPECT_EQ(FailLogin(), "https://a:443/lobby/login");
    EXPECT_EQ(std::count(popups.opened.begin(), popups.opened.end(), "Loader"), 1);
    EXPECT_EQ(FailLogin(), "https://b:444/lobby/login");
    ReplyLast(R"({"userId":"5","authToken":"game-tok","serverId":2})");
    EXPECT_EQ(connection->FailOver().position.host, 1);
    connection->Login_Socket();
    EXPECT_EQ(FailLogin(), "https://a:443/lobby/login");
}

TEST_F(FailOverTest, AServerWithoutPortsIsSkipped) {
    Configure({{1, 1, "a", ""}, {2, 1, "b", "7000"}});
    SignedIn();
    connection->Login_Socket();
    EXPECT_EQ(FailLogin(), "https://b:7000/lobby/login");
}

// Each case ends with no request sent and two popups, as when the list is run out.
TEST_F(FailOverTest, AWalkThatCannotGoOnClearsTheFlagAndOpensConnectionError) {
    struct Case {
        const char* name;
        std::vector<ServerEntry> servers;
    };
    const Case cases[] = {
        {"no server configured", {}},
        {"a port that is no number", {{1, 1, "a", "44x3"}}},
        {"a port out of range", {{1, 1, "a", "70000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.servers);
        SignedIn();
        popups.opened.clear();
        // Puts the walk at the first server, so that a case reaches its own bad entry wherever the
        // case before left the position.
        connection->FailOver().position.host = 1;
        connection->FailOver().position.port = 0;
        connection->Login_Socket();
        EXPECT_EQ(FailLogin(), "");
        EXPECT_FALSE(connection->blockViewConnectionError);
        EXPECT_EQ(popups.Popups(),
                  (std::vector<std::string>{"ConnectionError", "ConnectionError"}));
    }
}

TEST_F(FailOverTest, TheServerPickAfterTheUserData) {
    struct Case {
        const char* name;
        std::vector<ServerEntry> servers;
        int portBefore;
        std::string path;
        int port;
    };
    const Case cases[] = {
        {"one port", {{1, 1, "a", "443"}}, 0, "https://a:443", 443},
        {"first of two ports", {{1, 1, "a", "8443,9443"}}, 0, "https://a:8443", 8443},
        {"no ports keeps the port in force", {{1, 1, "a", ""}}, 7000, "https://a:7000", 7000},
        {"no ports and no port in force", {{1, 1, "a", ""}}, 0, "https://a", 0},
        {"inactive server", {{1, 0, "a", "443"}}, 0, "https://before", 0},
        {"first match in list order",
         {{2, 1, "x", "1"}, {1, 1, "a", "2"}, {1, 1, "b", "3"}},
         0,
         "https://a:2",
         2},
        {"no match", {{2, 1, "x", "1"}}, 0, "https://before", 0},
        {"a port that is no number", {{1, 1, "a", "x"}}, 5, "https://a:5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.servers);
        SignedIn(1);
        // A marker address: finding it unchanged afterwards shows that no server was picked.
        addresses.game = "https://before";
        addresses.gamePort = c.portBefore;
        connection->PickGameServer();
        EXPECT_EQ(addresses.game, c.path);
        EXPECT_EQ(addresses.gamePort, c.port);
    }
}

// The chosen server is tried although its entry is inactive, unlike in the plain walk. Here the
// port position is the one already in use: from 0, with 8443 failed, the next attempt takes 9443.
TEST_F(FailOverTest, AChosenServerIsTriedOnEachOfItsPortsThenTheSwitchPopupNamesIt) {
    Configure({{1, 1, "a", "443"}, {4, 0, "d", "8443,9443", "Delta"}});
    SignedIn(1);
    // A Ref, since the switch's component is gone by the end of the test and the last check asks
    // whether it still exists.
    engine::Ref<FakeReset> marker = &StartServerSwitch(4);
    // As the server switch leaves it: the first port of the chosen server.
    addresses.game = "https://d:8443";
    connection->FailOver().position.port = 0;
    connection->Login_SocketReconnect(4);
    EXPECT_EQ(DirectoryHolder::Instance()->user->serverId, 4);
    EXPECT_EQ(http.Last().request.url, "https://d:8443/lobby/login");
    EXPECT_EQ(FailLogin(), "https://d:9443/lobby/login");
    EXPECT_TRUE(marker) << "a failure hidden by the walk keeps the switch under way";
    EXPECT_EQ(FailLogin(), "");
    EXPECT_EQ(connection->FailOver().position.port, 0);
    EXPECT_FALSE(connection->blockViewConnectionError);
    EXPECT_EQ(addresses.game, "https://d");
    EXPECT_EQ(popups.Popups(), std::vector<std::string>{"CantLoginToServer: Can't Login to Delta"});
    EXPECT_FALSE(marker);
}

// A refusal in a reply that did arrive ends on the same popup as a failed request. The entry has
// no name, so the popup shows its address, d.
TEST_F(FailOverTest, AChosenServerThatRefusesOnItsLastPortSaysSo) {
    Configure({{4, 1, "d", "8443"}});
    SignedIn(1);
    StartServerSwitch(4);
    connection->Login_SocketReconnect(4);
    ReplyLast(R"({ "success": false })");
    EXPECT_FALSE(connection->blockViewConnectionError);
    EXPECT_EQ(popups.Popups(), std::vector<std::string>{"CantLoginToServer: Can't Login to d"});
}

// With id 9 not in the list there is no server to name, so the general ConnectionError popups
// appear in place of CantLoginToServer.
TEST_F(FailOverTest, AChosenServerThatIsNotConfiguredEndsTheWalk) {
    struct Case {
        const char* name;
        std::vector<ServerEntry> servers;
    };
    const Case cases[] = {
        {"no server configured", {}},
        {"unknown id", {{1, 1, "a", "443"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.servers);
        SignedIn(1);
        popups.opened.clear();
        connection->Login_SocketReconnect(9);
        EXPECT_EQ(FailLogin(), "");
        EXPECT_FALSE(connection->blockViewConnectionError);
        EXPECT_EQ(popups.Popups(),
                  (std::vector<std::string>{"ConnectionError", "ConnectionError"}));
    }
}

TEST_F(FailOverTest, AChosenServersLoginThatSucceeds) {
    Configure({{4, 1, "d", "8443"}});
    SignedIn(1);
    // Set away from 1 so that the check below proves the success resets it.
    connection->FailOver().position.host = 3;
    connection->Login_SocketReconnect(4);
    ReplyLast(R"({"userId":"77","authToken":"game-tok","serverId":4})");
    EXPECT_EQ(popups.opened, std::vector<std::string>{"-CantLoginToServer"});
    EXPECT_EQ(DirectoryHolder::Instance()->pokerUser->userId, 77);
    EXPECT_EQ(connection->FailOver().position.host, 1);
    ASSERT_EQ(webSocket.ConnectedUrls().size(), 1u);
}

// The chosen id stays in the position although no login is sent.
TEST_F(FailOverTest, WithoutAnAccountTheChosenLoginAsksForTheSignInAgain) {
    DirectoryHolder::Instance()->user.reset();
    connection->Login_SocketReconnect(4);
    EXPECT_EQ(facebookRelogins, 1);
    EXPECT_EQ(connection->FailOver().position.chosen, 4);
    EXPECT_EQ(SentCount(), 0u);
}

}  // namespace

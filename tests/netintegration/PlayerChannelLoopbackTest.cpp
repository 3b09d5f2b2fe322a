// The player channel over loopback: the development server's login event and pushed events reach
// the player handler through the real WebSocket client and the envelope dispatch.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/LoginSocket.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/NetServices.h"
#include "net/PlayerHandler.h"
#include "net/RecordingPopups.h"
#include "net/SocketIOManager.h"
#include "net/StompMessageHandler.h"
#include "support/ControlHooks.h"
#include "support/DevServer.h"
#include "support/FrameWait.h"
#include "support/NetWiring.h"
#include "support/PlayerChannelDoubles.h"

namespace {

using nettest::Calls;

// Two recorders are kept apart. connectionPopups must stay empty in every test here, while
// playerPopups and the fake application write into the one calls list, so their order relative to
// each other can be checked. calls is declared before playerPopups, which is built from it, and
// world comes last of the objects, so its components go first.
class PlayerChannelLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addresses.account = server.BaseUrl();
        addresses.game = server.BaseUrl();
        Provider::SetWiring(testsupport::NetWiring(connectionPopups, addresses));
        // The handlers and the fake application are created before the Provider, so everything
        // that takes part in a login event exists before a channel can be opened.
        stomp = &world.CreateObject("StompMessageHandler")
                     .AddComponent<StompMessageHandler>(playerPopups);
        stomp->Init();
        world.CreateObject("PlayerHandler").AddComponent<PlayerHandler>(playerPopups);
        application = &world.CreateObject("Screens").AddComponent<nettest::FakeApplication>(calls);
        provider = &world.CreateObject("Provider").AddComponent<Provider>();
        provider->SocketIOManager()->dispatch = [this]() -> EnvelopeDispatch* { return stomp; };
    }
    void TearDown() override {
        // Run after every test: whatever a test checks itself, a connection error popup at any
        // point in it is a failure.
        EXPECT_TRUE(connectionPopups.opened.empty());
        Provider::SetWiring({});
    }

    // Runs frames until the condition holds; false only when the hang guard ends the wait.
    bool RunUntil(const std::function<bool()>& condition) {
        return testsupport::RunFramesUntil(world, condition);
    }

    // Gives just the status. These hooks take their settings in the query string, so no body is
    // sent.
    int Hook(const std::string& target) {
        return testsupport::AskHook(server.Port(), "POST", target).status;
    }

    // The game server's login, then the channel with its token, as the login road does it.
    void SignIn() {
        std::optional<std::string> reply;
        provider->ConnectionManager()->SetRequest(
            ConnectionManager::PostRequest(
                ConstantData::Url(addresses.game, ConstantData::POKER_LOGIN),
                FieldSet{}),
            [&](const std::string& r) { reply = r; });
        ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }));
        // The token is taken from the reply here, because this server is started without a fixed
        // one. A reply that can't be read ends the sign-in with its text in the failure message.
        auto login = core::json::Read<LoginSocket>(*reply);
        ASSERT_TRUE(login) << *reply;
        // The holder and the channel get the same token. pokerUser must already be set at this
        // point, as it is dereferenced without a check.
        DirectoryHolder::Instance()->pokerUser->authToken = login->authToken;
        // Returns without waiting for the channel, so each test waits for an effect of the login
        // event instead.
        provider->SocketIOManager()->InitSocketManager(login->authToken);
    }

    PlayerHolder& holder() { return *PlayerHolder::Instance(); }

    testsupport::DevServer server;
    Calls calls;
    nettest::RecordingPopups connectionPopups;
    nettest::RecordingPlayerPopups playerPopups{calls};
    nettest::ScopedPrefs prefs;
    ServerAddresses addresses;
    engine::World world;
    Provider* provider = nullptr;
    StompMessageHandler* stomp = nullptr;
    nettest::FakeApplication* application = nullptr;
};

TEST_F(PlayerChannelLoopbackTest, APlayerAtNoTableLandsOnTheStartScreenAndGetsPushedEvents) {
    SignIn();
    // User info appears only through the login event on the channel, so this wait covers the
    // connection, the dispatch and the player handler together.
    ASSERT_TRUE(RunUntil([&] { return holder().userInfo().has_value(); }));
    EXPECT_EQ(holder().userInfo()->id, 5001);
    EXPECT_EQ(holder().userInfo()->userName, "Guest 1001");
    EXPECT_EQ(holder().Balance(), Decimal(25000));
    EXPECT_EQ(application->currentState, CurrentState::Play);
    EXPECT_EQ(calls, Calls{"App.LoadStartScreen"});

    std::vector<std::string> balances;
    provider->EventManager()->OnUpdateBalance.Add(
        [&](const Decimal& balance) { balances.push_back(balance.ToString()); });
    // Drops the start screen call, so the indexes 0 to 2 below count pushed events alone.
    calls.clear();
    ASSERT_EQ(Hook("/__control/player/push?event=notifications"), 200);
    ASSERT_EQ(Hook("/__control/player/push?event=xp"), 200);
    // The xp event was pushed last, so reaching level 3 means that the notifications before it
    // were handled too, and calls can be indexed.
    ASSERT_TRUE(RunUntil([&] { return holder().userInfo()->level == 3; }));
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // rest of each line is left open.
    EXPECT_EQ(calls[0].rfind("Popups.Buddy_Request ", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("Popups.NewGift ", 0), 0u) << calls[1];
    EXPECT_EQ(calls[2].rfind("Popups.NewChips Ann|", 0), 0u) << calls[2];
    // One update is expected, from the 25000 of the login to 25500.
    EXPECT_EQ(balances, std::vector<std::string>{"25500"});
    EXPECT_EQ(holder().userInfo()->xp, 160);
}

TEST_F(PlayerChannelLoopbackTest, APlayerSeatedAtATableIsSeatedBackWithTheRoomsVariant) {
    // Has to come before SignIn, since it sets which login event the server will send.
    ASSERT_EQ(Hook("/__control/player/login?at=table"), 200);
    SignIn();
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }));
    // The list is compared whole: a player who is seated back must not pass through the start
    // screen as well.
    EXPECT_EQ(calls, Calls{"App.SetRoom"});
    EXPECT_EQ(holder().roomInfo->roomId, "r-101");
    EXPECT_EQ(holder().gameInfo->players.size(), 2u);
    EXPECT_EQ(holder().userState, UserState::Play);
    EXPECT_EQ(holder().pokerType(), "texas");
    EXPECT_EQ(application->currentRoom, CurrentRoom::Public);
}

TEST_F(PlayerChannelLoopbackTest, TheServersLogoutClosesTheChannel) {
    SignIn();
    // The logout is pushed once the login has been handled, so the two can't overlap.
    ASSERT_TRUE(RunUntil([&] { return holder().userInfo().has_value(); }));
    ASSERT_EQ(Hook("/__control/player/push?event=logout"), 200);
    ASSERT_TRUE(RunUntil([&] { return !provider->SocketIOManager()->HasConnection(); }));
    // Only the last call is compared, because the login has already left its own entry in the
    // list.
    EXPECT_EQ(calls.back(), "Popups.LogOut");
}

}  // namespace

// The real HTTP and WebSocket clients against the development server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/EnvelopeDispatch.h"
#include "net/NetServices.h"
#include "net/RecordingPopups.h"
#include "net/SocketIOManager.h"
#include "support/ControlHooks.h"
#include "support/DevServer.h"
#include "support/FrameWait.h"
#include "support/NetWiring.h"

namespace {

// Every login of this server hands out this token; it needs escaping in the channel's address.
const std::string kGameToken = "tok+en/=&1 x";

using nettest::RecordingPopups;

// Each entry is the route's word, a space and the text handed over, so a single list shows both
// which route a frame took and the order of arrival. The parsed message data is left out.
class RecordingDispatch final : public EnvelopeDispatch {
  public:
    std::vector<std::string> reached;
    void PlayerMessage(const PlayerMessageData&, std::string_view text) override {
        reached.push_back("player " + std::string(text));
    }
    void LobbyMessage(const PlayerMessageData&, std::string_view text) override {
        reached.push_back("lobby " + std::string(text));
    }
    void RoomMessage(RoomMessageData&&, std::string_view text) override {
        reached.push_back("room " + std::string(text));
    }
};

// Joins the JSON by hand without escaping, so target and eventType must hold no quote, backslash
// or control character. The game token, for all its odd characters, meets that rule.
std::string Envelope(const std::string& target, const std::string& eventType = "E") {
    return R"({"target":")" + target + R"(","eventType":")" + eventType +
           R"(","index":1,"timestamp":"t","data":{"message":"hi"}})";
}

// gtest builds a new fixture for each test, so server, world and recorders start fresh. The order
// of the members matters: world is declared after popups, dispatch and addresses and is therefore
// destroyed before them, while the objects its components refer to still exist.
class LoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addresses.account = server.BaseUrl();
        addresses.game = server.BaseUrl();
        // The wiring is set before the Provider component is created, because the managers are
        // fetched from it right below, with no frame run in between.
        Provider::SetWiring(testsupport::NetWiring(popups, addresses));
        provider = &world.CreateObject("Provider").AddComponent<Provider>();
        connection = provider->ConnectionManager();
        socket = provider->SocketIOManager();
        webSocket = &NetServices::On(provider->gameObject()).WebSocket();
        // The socket manager gets a function that yields the dispatch, not the dispatch itself. It
        // points into this fixture, which outlives the world.
        socket->dispatch = [this] { return &dispatch; };
        provider->EventManager()->OnServerReboot.Add([this] { ++reboots; });
        socket->ChannelLost.Add(
            [this](const SocketIOManager::ChannelLoss& loss) { losses.push_back(loss.what); });
    }
    // The wiring is static and was built from this fixture's popups and addresses. Resetting it
    // keeps a later Provider from picking up objects that end with this test.
    void TearDown() override {
        Provider::SetWiring({});
    }

    // Runs frames until the condition holds; false only when the hang guard ends the wait.
    bool RunUntil(const std::function<bool()>& condition, double dt = 1.0 / 60.0) {
        return testsupport::RunFramesUntil(world, condition, dt);
    }

    // One request through the manager; gives the handler's text.
    std::string Request(engine::HttpRequest request) {
        // The optional tells "no answer yet" from an answer with an empty text, which is what a
        // failed request delivers. Waiting on the text itself would hang on such a reply.
        std::optional<std::string> reply;
        connection->SetRequest(std::move(request), [&](const std::string& r) { reply = r; });
        EXPECT_TRUE(RunUntil([&] { return reply.has_value(); })) << "no reply";
        return reply.value_or("<none>");
    }

    // Talks to the server by its port, past the connection and socket managers, so steering the
    // server adds nothing to what the tests observe on those two.
    testsupport::HookReply Hook(const std::string& method, const std::string& target,
                                const std::string& body = {}) {
        return testsupport::AskHook(server.Port(), method, target, body);
    }

    // Opens the channel without the player-channel login event that the server sends by default.
    void OpenChannel() {
        // This has to come before the login and the opening of the channel. Otherwise the server's
        // default login event would arrive as an extra player frame and upset the exact lists in
        // dispatch.reached.
        ASSERT_EQ(Hook("POST", "/__control/player/login?at=none").status, 200);
        Request(ConnectionManager::PostRequest(
            ConstantData::Url(addresses.game, ConstantData::POKER_LOGIN), FieldSet{}));
        // The token is known beforehand from the server's --game-token argument, so the login
        // reply above is not read.
        socket->InitSocketManager(kGameToken);
        // InitSocketManager returns before the channel is up; the handshake goes on while frames
        // run. Tests that push or close need the Open state first.
        ASSERT_TRUE(RunUntil([&] {
            return webSocket->State() == engine::ws::WebSocketState::Open;
        })) << "the channel did not open";
    }

    // Splits the body at line feeds and keeps only lines that end in one: "a\nb\n" gives a and b,
    // while "a\nb" gives just a. An empty body gives an empty list, which the keep-alive test
    // relies on.
    std::vector<std::string> ReceivedByServer() {
        std::string text = Hook("GET", "/__control/received").body;
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // Declared first, so the server is up before anything asks for its address and goes down after
    // the world with its clients is gone.
    testsupport::DevServer server{{"--game-token", kGameToken}};
    RecordingPopups popups;
    RecordingDispatch dispatch;
    ServerAddresses addresses;
    engine::World world;
    // These four pointers are borrowed: the world owns the components behind them. They are null
    // until SetUp has run.
    Provider* provider = nullptr;
    ConnectionManager* connection = nullptr;
    SocketIOManager* socket = nullptr;
    engine::ws::WebSocketClient* webSocket = nullptr;
    int reboots = 0;
    std::vector<std::string> losses;
};

// The echo path answers with the request line, the header lines and the body, which is no JSON:
// the handler gets that text as it came.
TEST_F(LoopbackTest, FormAndQueryFieldsGoOutInOrderAndEscaped) {
    FieldSet fields;
    fields.AddField("authToken", "a&b");
    fields.AddField("amount", "12.50");
    fields.AppendField("list[]", "7");
    fields.AppendField("list[]", "8 9");
    // Setting a name again replaces its value but keeps its first place, so authToken still leads
    // and "a&b" is gone. AppendField above instead keeps both list[] entries.
    fields.AddField("authToken", "c=d");
    // The equals sign becomes %3D, the brackets %5B and %5D, and the space %20 rather than a plus.
    // The dot in 12.50 stays as it is.
    const std::string encoded = "authToken=c%3Dd&amount=12.50&list%5B%5D=7&list%5B%5D=8%209";

    std::string posted = Request(ConnectionManager::PostRequest(server.Url("/__echo"), fields));
    EXPECT_TRUE(posted.starts_with("POST /__echo\n")) << posted;
    // The echo puts an empty line between headers and body, so ending in two line feeds and the
    // encoded text proves that the body holds exactly the fields.
    EXPECT_TRUE(posted.ends_with("\n\n" + encoded)) << posted;
    EXPECT_NE(posted.find("application/x-www-form-urlencoded"), std::string::npos);

    std::string got = Request(ConnectionManager::GetRequest(server.Url("/__echo"), fields));
    EXPECT_TRUE(got.starts_with("GET /__echo?" + encoded + "\n")) << got;
    // With no fields the question mark is still appended, so the address ends in a bare "?".
    std::string bare = Request(ConnectionManager::GetRequest(server.Url("/__echo"), FieldSet{}));
    EXPECT_TRUE(bare.starts_with("GET /__echo?\n")) << bare;
    EXPECT_TRUE(popups.opened.empty());
}

TEST_F(LoopbackTest, A404GivesTheHandlerAnEmptyTextAndOpensConnectionErrorUnlessBlocked) {
    const std::string missing = server.Url("/api/v1/no/such/path");
    EXPECT_EQ(Request(ConnectionManager::PostRequest(missing, FieldSet{})), "");
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"});
    // The flag silences only the popup. The handler is still called with an empty text, and the
    // count below stays at the one popup from the first request.
    connection->blockViewConnectionError = true;
    EXPECT_EQ(Request(ConnectionManager::GetRequest(missing, FieldSet{})), "");
    EXPECT_EQ(popups.opened.size(), 1u);
}

TEST_F(LoopbackTest, FixturesAnswerTheRequestMachinery) {
    std::string reply = Request(ConnectionManager::PostRequest(
        ConstantData::Url(addresses.Account(), ConstantData::CASINO_USERS_IGNORE), FieldSet{}));
    // A plain text search, so the space after the colon counts: the same JSON written without it
    // would fail here.
    EXPECT_NE(reply.find("\"success\": true"), std::string::npos) << reply;
}

TEST_F(LoopbackTest, TheChannelOpensWithTheEscapedTokenAndRoutesByTarget) {
    OpenChannel();
    EXPECT_FALSE(connection->blockViewConnectionError);
    // The first three frames cover the three routes. The fourth differs from the second only in
    // its capital L and must reach no route, which shows that targets are matched by case.
    const std::vector<std::string> frames = {Envelope("player_" + kGameToken), Envelope("lobby"),
                                             Envelope("room17"), Envelope("Lobby")};
    for (const auto& frame : frames) ASSERT_EQ(Hook("POST", "/__control/push", frame).status, 200);
    ASSERT_TRUE(RunUntil([&] { return dispatch.reached.size() >= 3; }));
    // The wait above ends at the third arrival. These extra frames give a wrongly routed fourth
    // frame time to show up before the exact comparison.
    world.RunFrames(5);
    const std::vector<std::string> expected = {"player " + frames[0], "lobby " + frames[1],
                                               "room " + frames[2]};
    EXPECT_EQ(dispatch.reached, expected);
}

TEST_F(LoopbackTest, AWrongTokenIsRefusedAndTheErrorOpensConnectionError) {
    // Called directly because OpenChannel would wait for an Open state that a refused token can't
    // reach.
    socket->InitSocketManager("not-the-token");
    ASSERT_TRUE(RunUntil([&] { return !popups.opened.empty(); }));
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"});
    EXPECT_FALSE(socket->HasConnection());
}

TEST_F(LoopbackTest, TheKeepAliveLeavesAfterSixtySecondsOfGameTime) {
    OpenChannel();
    // Game time is advanced directly, so the test need not last a real minute. At 59 seconds the
    // server must have received nothing; the 60th triggers the message.
    world.AdvanceSeconds(59, 1.0);
    EXPECT_TRUE(ReceivedByServer().empty());
    world.AdvanceSeconds(1, 1.0);
    // Sending is due by game time, but delivery over the socket takes real time, hence a wait
    // instead of an immediate check.
    ASSERT_TRUE(RunUntil([&] { return !ReceivedByServer().empty(); }));
    EXPECT_EQ(ReceivedByServer(), std::vector<std::string>{"1/1/0001 12:00:00 AM"});
}

TEST_F(LoopbackTest, BadFramesAreDroppedAndTheChannelStaysUp) {
    OpenChannel();
    ASSERT_EQ(Hook("POST", "/__control/push", "not json {").status, 200);
    // As a text frame this envelope would reach the lobby route, so its binary kind is the one
    // thing that can get it dropped.
    ASSERT_EQ(Hook("POST", "/__control/push?binary=1", Envelope("lobby")).status, 200);
    // The event type alone is 1100 * 1024 = 1,126,400 characters long. The envelope is otherwise
    // well formed, so its size is what is tested.
    ASSERT_EQ(
        Hook("POST", "/__control/push", Envelope("lobby", std::string(1100 * 1024, 'x'))).status,
        200);
    // A good frame sent last serves as the end mark. A WebSocket delivers in order, so once it
    // arrives the three bad ones have been dealt with, and the list must hold it alone.
    ASSERT_EQ(Hook("POST", "/__control/push", Envelope("lobby", "Last")).status, 200);
    ASSERT_TRUE(RunUntil([&] { return !dispatch.reached.empty(); }));
    EXPECT_EQ(dispatch.reached, std::vector<std::string>{"lobby " + Envelope("lobby", "Last")});
    EXPECT_EQ(webSocket->State(), engine::ws::WebSocketState::Open);
    EXPECT_TRUE(popups.opened.empty());
}

TEST_F(LoopbackTest, ACloseWithoutAStatusCodeRaisesTheServerReboot) {
    OpenChannel();
    ASSERT_EQ(Hook("POST", "/__control/close?code=none").status, 200);
    ASSERT_TRUE(RunUntil([&] { return !socket->HasConnection(); }));
    EXPECT_EQ(reboots, 1);
    EXPECT_TRUE(popups.opened.empty());
}

// The server's close frames reach the channel with their code: each is a loss for the recovery,
// told in words, with no popup of the channel's own.
TEST_F(LoopbackTest, ACloseWithAStatusCodeIsReportedAsALoss) {
    const std::pair<const char*, const char*> cases[] = {
        {"1000", "The game server closed the connection (code 1000)."},
        {"1011", "The game server closed the connection (code 1011)."},
        {"1012", "The game server is restarting (code 1012)."},
    };
    // Every round opens a new channel on the same fixture. Losses are cleared per round, while
    // reboots and popups run on, so their checks cover all the rounds so far.
    for (const auto& [code, what] : cases) {
        SCOPED_TRACE(code);
        losses.clear();
        OpenChannel();
        ASSERT_EQ(Hook("POST", std::string("/__control/close?code=") + code).status, 200);
        ASSERT_TRUE(RunUntil([&] { return !socket->HasConnection(); }));
        EXPECT_EQ(losses, std::vector<std::string>{what});
        EXPECT_EQ(reboots, 0);
        EXPECT_TRUE(popups.opened.empty());
    }
}

TEST_F(LoopbackTest, AChannelDroppedAfterItOpenedOpensConnectionError) {
    OpenChannel();
    // The connection is cut without a close frame. Unlike a close with a code, this gives both a
    // reported loss and the ConnectionError popup.
    ASSERT_EQ(Hook("POST", "/__control/drop").status, 200);
    ASSERT_TRUE(RunUntil([&] { return !socket->HasConnection(); }));
    world.RunFrames(3);
    EXPECT_EQ(reboots, 0);
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"});
    EXPECT_EQ(losses, std::vector<std::string>{"The connection to the game server was lost."});
}

// The lobby's and the table's requests reach the dealer: a room list, a join, the delayed
// sit-down and a table action, each accepted.
TEST_F(LoopbackTest, ThePlayerJoinsSitsDownAndSitsOutAtTheDealersTable) {
    Request(ConnectionManager::PostRequest(
        ConstantData::Url(addresses.game, ConstantData::POKER_LOGIN), FieldSet{}));
    // The user is filled in by hand instead of from the login reply. The token has to equal the
    // one the server hands out, or the dealer would not know the player.
    DirectoryHolder::Instance()->pokerUser = PokerUser{.userId = 5001, .authToken = kGameToken};
    PlayerHolder::Instance()->gameType = "poker";

    std::vector<RequestStatus> lists, joins;
    connection->GetRoomsDataEvent.Add([&](RequestStatus s) { lists.push_back(s); });
    connection->JoinRoomEvent.Add([&](RequestStatus s) { joins.push_back(s); });
    connection->GetPublicRoomsData();
    ASSERT_TRUE(RunUntil([&] { return !lists.empty(); }));
    EXPECT_EQ(lists, std::vector<RequestStatus>{RequestStatus::Done});
    const auto& rooms = DirectoryHolder::Instance()->rooms->rooms;
    EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(),
                            [](const PocketRoom& room) { return room.roomId == "101"; }));

    connection->GetJoinRoom("101", "", "poker");
    ASSERT_TRUE(RunUntil([&] { return !joins.empty(); }));
    EXPECT_EQ(joins, std::vector<RequestStatus>{RequestStatus::Done});

    // The dealer's answers, asked of the server once every few frames.
    const auto answered = [&](const std::string& path) {
        // The counter is raised before the test, so the first question goes out on the eighth
        // frame, then on the sixteenth and so on. On the other frames the && stops before any
        // request is made.
        int frames = 0;
        return RunUntil([&] {
            return ++frames % 8 == 0 && !testsupport::DealerAnswers(server.Port(), path).empty();
        });
    };
    connection->SitDown(Decimal::Parse("500.00"), -1);
    ASSERT_TRUE(answered("/poker/sit_in"));
    // The wait above ends on any answer. Comparing the whole list also fails on a refusal or on a
    // second sit-down request.
    EXPECT_EQ(testsupport::DealerAnswers(server.Port(), "/poker/sit_in"),
              std::vector<std::string>{testsupport::kDealerYes});
    // Sent only after the sit-down was answered, since a player must be seated before sitting out.
    connection->SitOut();
    ASSERT_TRUE(answered("/poker/game/sit_out"));
    EXPECT_EQ(testsupport::DealerAnswers(server.Port(), "/poker/game/sit_out"),
              std::vector<std::string>{testsupport::kDealerYes});
    EXPECT_TRUE(popups.opened.empty());
}

}  // namespace

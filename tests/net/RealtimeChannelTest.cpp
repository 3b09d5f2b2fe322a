// The realtime channel: its address, routing by target, keep-alive, closes and errors.
#include "NetFixture.h"
#include "core/EventManager.h"
#include "core/SceneMarkers.h"
#include "data/json/JsonReader.h"
#include "data/records/LoginSocket.h"
#include "data/records/User.h"
#include "net/ConstantData.h"
#include "net/EnvelopeDispatch.h"

namespace {

using nettest::NetFixture;

// Records which entry point each frame reached.
class RecordingDispatch final : public EnvelopeDispatch {
  public:
    // One line for each frame that arrives: the entry point, a space, then the frame text as
    // delivered, so tests can check both the routing and that the text came through unchanged.
    std::vector<std::string> reached;
    // Runs inside PlayerMessage, after the frame is recorded, so a test can act on the channel
    // while it is still delivering. Left empty, it does nothing.
    std::function<void()> onPlayer;
    void PlayerMessage(const PlayerMessageData&, std::string_view text) override {
        reached.push_back("player " + std::string(text));
        if (onPlayer) onPlayer();
    }
    void LobbyMessage(const PlayerMessageData&, std::string_view text) override {
        reached.push_back("lobby " + std::string(text));
    }
    void RoomMessage(RoomMessageData&&, std::string_view text) override {
        reached.push_back("room " + std::string(text));
    }
};

// Only the leading scheme may change: https becomes wss and http becomes ws. The two later hosts
// themselves start with "http", so a replacement anywhere in the text would damage them. The last
// token holds characters with a meaning in a query: + becomes %2B, / becomes %2F, = becomes %3D, &
// becomes %26 and the space %20.
TEST(SocketAddressTest, TheSchemeAloneTurnsIntoItsWebSocketFormAndTheTokenIsEscaped) {
    struct Case {
        const char* base;
        const char* token;
        const char* address;
    };
    const Case cases[] = {
        {"https://game.example:9000", "abc", "wss://game.example:9000/sockets?authToken=abc"},
        {"http://127.0.0.1:8080", "abc", "ws://127.0.0.1:8080/sockets?authToken=abc"},
        {"https://httphost.example", "t", "wss://httphost.example/sockets?authToken=t"},
        {"http://http.example", "a+b/c=d&e f",
         "ws://http.example/sockets?authToken=a%2Bb%2Fc%3Dd%26e%20f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SocketIOManager::SocketAddress(c.base, c.token), c.address) << c.base;
}

class RealtimeChannelTest : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        addresses.game = "https://game.example:9000";
        // The channel asks a function for its receiver instead of holding one, which lets a single
        // test take the receiver away by clearing the function.
        socket->dispatch = [this] { return &dispatch; };
        provider->EventManager()->OnServerReboot.Add([this] { ++reboots; });
        socket->ChannelLost.Add(
            [this](const SocketIOManager::ChannelLoss& loss) { losses.push_back(loss.what); });
    }
    void TearDown() override {
        NetFixture::TearDown();
    }

    // InitSocketManager only starts the connection; the fake reports it as open when Open is
    // called. Tests that need the state between the two steps call InitSocketManager alone.
    void OpenChannel(const std::string& token = "tok") {
        socket->InitSocketManager(token);
        webSocket.Open();
    }

    // The target goes into the JSON text as it is, without escaping, so it must hold no quote or
    // backslash. Envelope("lobby") gives {"target":"lobby","eventType":"E",...}.
    static std::string Envelope(const std::string& target) {
        return R"({"target":")" + target +
               R"(","eventType":"E","index":1,"timestamp":"t","data":{}})";
    }

    RecordingDispatch dispatch;
    int reboots = 0;
    // What each loss that the channel reported says.
    std::vector<std::string> losses;
};

// Both flags are raised first, so the test can tell clearing them from their never having been
// set. blockError must outlast the start of the connection, because a failure before the open
// still has to see it.
TEST_F(RealtimeChannelTest, OpensTheDerivedAddressAndClearsBothErrorFlagsOnOpen) {
    connection->blockViewConnectionError = true;
    socket->blockError = true;
    socket->InitSocketManager("t/1");
    EXPECT_EQ(webSocket.ConnectedUrls(),
              std::vector<std::string>{"wss://game.example:9000/sockets?authToken=t%2F1"});
    EXPECT_TRUE(socket->blockError) << "still opening";
    webSocket.Open();
    EXPECT_FALSE(socket->blockError);
    EXPECT_FALSE(connection->blockViewConnectionError);
    EXPECT_TRUE(Logged("-WebSocket Open!"));
}

// The cases fix the order and strictness of the match. "player_room_1" also contains "room" but
// goes to the player entry, and "lobby_room" goes to the lobby. "Lobby" with a capital is dropped,
// as are an unknown and an empty target.
TEST_F(RealtimeChannelTest, RoutesEachFrameByTheChannelItsTargetNames) {
    OpenChannel();
    struct Case {
        std::string target;
        std::string entry;  // "" when dropped
    };
    const Case cases[] = {
        {"player_tok", "player"},
        {"lobby", "lobby"},
        {"room42", "room"},
        {"player_room_1", "player"},
        {"lobby_room", "lobby"},
        {"Lobby", ""},
        {"table", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        dispatch.reached.clear();
        webSocket.PushMessage(Envelope(c.target));
        std::vector<std::string> expected;
        // The expected line holds the whole envelope, so a handler that got only the data part, or
        // a rewritten text, would fail here.
        if (!c.entry.empty()) expected.push_back(c.entry + " " + Envelope(c.target));
        EXPECT_EQ(dispatch.reached, expected) << c.target;
    }
}

// The five texts fail at different stages: no JSON at all, an array, an object cut short, a bare
// string, and an object whose target is a number. The last one parses, so the type of the target
// has to be checked as well.
TEST_F(RealtimeChannelTest, BadFramesAreDroppedWithALogLineAndTheChannelStaysUp) {
    OpenChannel();
    for (const char* text : {"not json", "[1,2]", "{\"target\":", "\"lobby\"", "{\"target\":5}"}) {
        // Cleared for each frame, so that the log line found below must come from this one.
        logLines.clear();
        webSocket.PushMessage(text);
        EXPECT_TRUE(dispatch.reached.empty()) << text;
        EXPECT_TRUE(Logged("dropped a frame")) << text;
    }
    // A good frame afterwards shows that the channel still delivers. The count is 1 because none
    // of the five bad ones was recorded.
    webSocket.PushMessage(Envelope("lobby"));
    EXPECT_EQ(dispatch.reached.size(), 1u);
    EXPECT_TRUE(popups.opened.empty());
    EXPECT_TRUE(socket->HasConnection());
}

// The channel's own token sits inside the target value, where masking by field name alone would
// miss it. The second token is unknown to the channel and is recognisable only by its field,
// authToken.
TEST_F(RealtimeChannelTest, ReceivedFramesAreLoggedWithEveryTokenMasked) {
    OpenChannel("game-token-123");
    webSocket.PushMessage(
        R"({"target":"player_game-token-123","eventType":"E","data":{"authToken":"other-456"}})");
    EXPECT_TRUE(Logged("-Message received:"));
    EXPECT_FALSE(Logged("game-token-123"));
    EXPECT_FALSE(Logged("other-456"));
}

TEST_F(RealtimeChannelTest, ALongFrameIsLoggedShortenedAndNoSecretShowsInPartAtTheCut) {
    OpenChannel("game-token-cut-77");
    // The token lies across the cut at one of these paddings.
    const std::size_t around = SocketIOManager::kLoggedFrameBytes;
    // The log head takes 19 bytes and the frame has 50 before the padding, so with the space the
    // token starts at byte pad + 70 of the line. The 50 paddings move that start from 20 bytes
    // before kLoggedFrameBytes to 29 bytes after it. The 17-byte token is thus seen before, across
    // and behind the cut.
    for (std::size_t pad = around - 90; pad < around - 40; ++pad) {
        std::string frame = R"({"target":"lobby","eventType":"E","data":{"note":")" +
                            std::string(pad, 'n') + R"( game-token-cut-77 )" +
                            std::string(2000, 'm') + R"("}})";
        logLines.clear();
        webSocket.PushMessage(frame);
        ASSERT_TRUE(Logged("-Message received:"));
        const std::string head = "-Message received: ";
        // The size in the log is expected to be that of the full line with the token in it, not of
        // the shortened or masked text.
        const std::size_t lineBytes = head.size() + frame.size() + 1;  // and its "\n"
        EXPECT_TRUE(Logged("... (" + std::to_string(lineBytes) + " bytes)")) << pad;
        // The space before the token is part of the search, so even its first four letters left
        // standing at the cut are found.
        EXPECT_FALSE(Logged(" game")) << pad;
        EXPECT_FALSE(Logged(std::string(2000, 'm'))) << pad;
    }
    // Nothing clears the record inside the loop, so the count is one for each padding. Shortening
    // applies to the log line and must not touch the text that is dispatched.
    EXPECT_EQ(dispatch.reached.size(), 50u) << "every frame still reaches its handler whole";
}

// Reading the two records is all that makes the account's credentials known before the frame
// arrives. The frame then repeats them under harmless names such as "note" and inside a URL, so
// masking has to go by the values remembered from the records and not by field names.
TEST_F(RealtimeChannelTest, CredentialsThatARepliedRecordCarriesReachNoLaterLogLine) {
    auto user = core::json::Read<User>(
        R"({"success":true,"userId":7,"authToken":"acc-reply-81","serverLogin":"login-7",)"
        R"("serverPass":"pass-reply-81","serverId":2,"xref":"xref-reply-81","xsig":"xsig-reply-81"})");
    auto login = core::json::Read<LoginSocket>(
        R"({"gameType":"QZ_POKER","userId":"7","authToken":"game-reply-81"})");
    ASSERT_TRUE(user && login);
    OpenChannel(login->authToken);
    webSocket.PushMessage(
        R"({"target":"lobby","eventType":"E","data":{"note":"acc-reply-81 pass-reply-81",)"
        R"("more":"xref-reply-81/xsig-reply-81","url":"https://h/?t=game-reply-81"}})");
    ASSERT_TRUE(Logged("-Message received:"));
    // The search leaves out the "-81" ending, so a value that was masked only in part is caught
    // too.
    for (const char* value : {"acc-reply", "pass-reply", "xref-reply", "xsig-reply", "game-reply"})
        EXPECT_FALSE(Logged(value)) << value;
}

// At 59.5 seconds nothing has left; at 60.5 there is one message. Two minutes at time scale 0 add
// none, since the wait counts scaled time. A further 60 seconds bring game time to 120.5, enough
// for the second message but not for a third.
TEST_F(RealtimeChannelTest, KeepAliveLeavesEverySixtySecondsOfGameTimeAfterTheOpen) {
    OpenChannel();
    world.AdvanceSeconds(59.5, 0.5);
    EXPECT_TRUE(webSocket.SentTexts().empty());
    world.AdvanceSeconds(1.0, 0.5);
    EXPECT_EQ(webSocket.SentTexts(), std::vector<std::string>{"1/1/0001 12:00:00 AM"});
    world.clock().SetTimeScale(0);
    world.AdvanceSeconds(120, 1);
    EXPECT_EQ(webSocket.SentTexts().size(), 1u) << "game time stands still";
    world.clock().SetTimeScale(1);
    world.AdvanceSeconds(60, 1);
    EXPECT_EQ(webSocket.SentTexts().size(), 2u);
}

TEST_F(RealtimeChannelTest, NoKeepAliveWhileNoConnectionExistsAndOnlyOneAfterAReopen) {
    OpenChannel();
    webSocket.RaiseError("reset");
    world.AdvanceSeconds(61, 1);
    EXPECT_TRUE(webSocket.SentTexts().empty());
    // This brings the clock to 90 seconds, out of step with the first connection's rhythm. A task
    // left over from it would send at 120, within the 61 seconds after the reopen, and the count
    // below would be 2 instead of 1.
    world.AdvanceSeconds(29, 1);
    OpenChannel();
    world.AdvanceSeconds(61, 1);
    EXPECT_EQ(webSocket.SentTexts().size(), 1u) << "the earlier connection's task gave way";
    // A close on purpose must end the task as well: two more minutes would otherwise add messages.
    socket->CloseConnection();
    Frame();
    world.AdvanceSeconds(120, 1);
    EXPECT_EQ(webSocket.SentTexts().size(), 1u);
}

// Every close by the server is a loss that the recovery answers, each told in words; code 0
// also raises the server reboot, whose popup tells it. The channel opens no popup of its own
// and does not reconnect by itself.
TEST_F(RealtimeChannelTest, EveryCloseByTheServerIsReportedAsALoss) {
    struct Case {
        std::uint16_t code;
        std::string what;
        int reboots;
    };
    // The wording and the reboot event are decided separately. 1001 (going away) and 1012 (service
    // restart) are told as a restart like code 0, yet they leave the reboot count at 0. Other
    // codes get the general text with the number in it.
    const Case cases[] = {
        {0, "The game server is restarting.", 1},
        {1000, "The game server closed the connection (code 1000).", 0},
        {1001, "The game server is restarting (code 1001).", 0},
        {1011, "The game server closed the connection (code 1011).", 0},
        {1012, "The game server is restarting (code 1012).", 0},
    };
    std::size_t opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        losses.clear();
        reboots = 0;
        // The same manager opens again after each loss, so a server close must leave it ready for
        // a new InitSocketManager.
        OpenChannel();
        ++opened;
        webSocket.CloseFromServer(c.code, "bye");
        EXPECT_EQ(losses, std::vector<std::string>{c.what});
        EXPECT_EQ(reboots, c.reboots);
        EXPECT_FALSE(socket->HasConnection());
        EXPECT_TRUE(popups.opened.empty());
    }
    EXPECT_EQ(webSocket.ConnectedUrls().size(), opened) << "no reconnect of its own";
}

// An error leads to two separate results: the ConnectionError popup, which blockError can hold
// back, and the loss report, which it cannot. The text of the loss depends on whether the
// connection had opened: "was lost" after an open, "could not be reached" before one.
TEST_F(RealtimeChannelTest, ErrorsOpenConnectionErrorUnlessTheChannelWasClosedOnPurpose) {
    OpenChannel();
    // An empty error text is logged as "Unknown Error", so the line never ends without a cause.
    webSocket.RaiseError("");
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"});
    EXPECT_TRUE(Logged("-An error occured: Unknown Error "));
    EXPECT_EQ(losses, std::vector<std::string>{"The connection to the game server was lost."});

    popups.opened.clear();
    losses.clear();
    OpenChannel();
    socket->CloseConnection();
    EXPECT_TRUE(losses.empty()) << "a close asked for is no loss";
    // CloseConnection has set blockError, and starting a new connection does not clear it; only an
    // open does. An error at this point therefore still counts as following a close on purpose.
    socket->InitSocketManager("tok");  // the re-login after a resume
    webSocket.RaiseError("refused");
    EXPECT_TRUE(popups.opened.empty()) << "closed on purpose since the last open";
    EXPECT_EQ(losses, std::vector<std::string>{"The game server could not be reached."})
        << "still a loss: the recovery's popup tells it";

    socket->InitSocketManager("tok");
    // The open clears blockError, so the same kind of error now shows its popup again.
    webSocket.Open();
    webSocket.RaiseError("reset");
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"}) << "it had opened";
}

// A connection that breaks without a close from the server takes the error path. The close handler
// must not run as well, or one loss would be handled twice.
TEST_F(RealtimeChannelTest, AChannelLostAfterItOpenedOpensConnectionErrorOnly) {
    OpenChannel();
    webSocket.Drop("end of stream");
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"});
    EXPECT_TRUE(Logged("-An error occured: connection lost: end of stream"));
    EXPECT_FALSE(Logged("-WebSocket closed!")) << "the error dropped the connection first";
    EXPECT_FALSE(socket->HasConnection());
    EXPECT_EQ(reboots, 0);
}

// The FakeReset marker in the scene is what tells that a server switch is under way. It takes
// precedence over blockError, which would hold back the plain ConnectionError popup. No server is
// configured here for id 5, so the message ends after "to " without a name.
TEST_F(RealtimeChannelTest, AnErrorDuringAServerSwitchOpensCantLoginWhateverBlockErrorSays) {
    engine::Ref<FakeReset> marker = &world.CreateObject("FakeReset").AddComponent<FakeReset>();
    marker->serverId = 5;
    socket->blockError = true;
    socket->InitSocketManager("tok");
    webSocket.RaiseError("refused");
    EXPECT_EQ(popups.opened, std::vector<std::string>{"CantLoginToServer: Can't Login to "});
    // The marker's object goes away by the end of the frame. The Ref then turns false, which shows
    // that the failure ended the switch.
    Frame();
    EXPECT_FALSE(marker);
}

// Starting a second connection closes the first with code 1000, the normal closure. The old one
// must be cut off from the manager at the same time, or its late close report would be taken for a
// loss of the new channel.
TEST_F(RealtimeChannelTest, ANewConnectionClosesTheOldOneWhichReportsNothingMore) {
    OpenChannel("first");
    socket->InitSocketManager("second");
    ASSERT_EQ(webSocket.CloseRequests().size(), 1u);
    EXPECT_EQ(webSocket.CloseRequests()[0].code, 1000);
    Frame();  // the fake reports the old close here, were anyone listening
    EXPECT_EQ(reboots, 0);
    EXPECT_TRUE(popups.opened.empty());
    webSocket.Open();
    webSocket.PushMessage(Envelope("lobby"));
    EXPECT_EQ(dispatch.reached.size(), 1u);
}

// CloseConnection sets blockError and sends one close request. The second call finds no connection
// and must send no further request, so the count stays at 1.
TEST_F(RealtimeChannelTest,
       AClosedChannelDeliversNothingAndCloseWithoutAConnectionOnlyStopsTheTask) {
    OpenChannel();
    socket->CloseConnection();
    EXPECT_TRUE(socket->blockError);
    Frame();
    socket->CloseConnection();
    EXPECT_EQ(webSocket.CloseRequests().size(), 1u);
    EXPECT_EQ(reboots, 0);
}

// The handler closes the connection whose frame is still being delivered. The channel has to get
// back out of that callback without using what the close gave up, and the close must not be
// reported as a reboot or an error.
TEST_F(RealtimeChannelTest, TheLogoutLinkMayCloseTheChannelFromInsideAFrame) {
    OpenChannel();
    dispatch.onPlayer = [this] { socket->CloseConnection(); };
    webSocket.PushMessage(Envelope("player_tok"));
    Frame();
    EXPECT_FALSE(socket->HasConnection());
    EXPECT_EQ(reboots, 0);
    EXPECT_TRUE(popups.opened.empty());
}

// With no function to ask for a receiver, the frame is logged and dropped instead of being passed
// to a null dispatch.
TEST_F(RealtimeChannelTest, FramesWithoutADispatchAreDroppedWithALogLine) {
    socket->dispatch = nullptr;
    OpenChannel();
    webSocket.PushMessage(Envelope("lobby"));
    EXPECT_TRUE(Logged("no envelope dispatch"));
}

TEST_F(RealtimeChannelTest, DestroyingTheManagerClosesTheChannel) {
    OpenChannel();
    world.DestroyImmediate(provider->gameObject());
    EXPECT_EQ(webSocket.CloseRequests().size(), 1u);
    // Pumping after the destruction gives the fake a chance to report the close. A callback still
    // attached would then run on a destroyed manager.
    webSocket.Pump();
    EXPECT_EQ(reboots, 0);
}

}  // namespace

// From a text frame arriving on the realtime channel's socket to its envelope dispatch entry
// point: the client's pump, the received-frame log line with its masking, the one read of the
// envelope (the room batch into its events' records) and the routing by target. A server thread
// sends frames on loopback; the client pumps as the frame loop does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ws/WebSocketClient.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/EnvelopeDispatch.h"
#include "net/RecordingPopups.h"
#include "net/SocketIOManager.h"
#include "ws/server/TestWebSocketServer.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// A room batch of typical size (about 1 KB); the send time goes into its timestamp.
std::string RoomFrame(std::int64_t sentNs) {
    return R"({"target":"room_1042","eventType":"RoomEvent","index":18231,"timestamp":")" +
           std::to_string(sentNs) +
           R"(","data":{"events":[)"
           R"({"target":"room_1042","eventType":"BetEvent","index":1,"timestamp":"t","data":)"
           R"({"playerId":5512093,"amount":1250.50,"place":3,"balance":48210.00,"round":"FLOP"}},)"
           R"({"target":"room_1042","eventType":"NextPlayerEvent","index":2,"timestamp":"t","data":)"
           R"({"playerId":5512107,"place":4,"time":15,"minBet":1250.50,"maxBet":48210.00,)"
           R"("options":["FOLD","CALL","RAISE","ALL_IN"],"pot":{"value":3751.50},)"
           R"("cards":["ACE_SPADES","KING_HEARTS","TEN_CLUBS"],"players":[)"
           R"({"id":5512093,"name":"Ann","stack":48210.00,"state":{"position":"SB","status":"player"}},)"
           R"({"id":5512107,"name":"Bob","stack":10250.25,"state":{"position":"BB","status":"player"}},)"
           R"({"id":5512111,"name":"Cid","stack":990.00,"state":{"position":"dealer","status":"player"}}]}}]}})";
}

// Answers each text "N" with N room frames, each stamped with the moment it was sent.
void SendOnRequest(wstest::ServerConnection& connection) {
    for (;;) {
        wstest::ServerRead request = connection.Read();
        if (request.kind != wstest::ServerRead::Kind::Text) return;
        int count = std::atoi(request.data.c_str());
        for (int i = 0; i < count; ++i) connection.SendText(RoomFrame(NowNs()));
    }
}

// Counts the room frames that reach the dispatch and adds up their time since sending.
class TimingDispatch final : public EnvelopeDispatch {
  public:
    std::int64_t received = 0;
    std::int64_t latencyNs = 0;
    void PlayerMessage(const PlayerMessageData&, std::string_view) override {}
    void LobbyMessage(const PlayerMessageData&, std::string_view) override {}
    void RoomMessage(RoomMessageData&& envelope, std::string_view) override {
        latencyNs += NowNs() - std::strtoll(envelope.timestamp.c_str(), nullptr, 10);
        ++received;
    }
};

void BM_RoomFrameToDispatch(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto framesPerRound = static_cast<int>(state.range(0));
    wstest::TestWebSocketServer server(SendOnRequest);
    auto client = engine::ws::MakeWebSocketClient();
    nettest::RecordingPopups popups;
    TimingDispatch dispatch;
    ServerAddresses addresses;
    addresses.game = "http://127.0.0.1:" + std::to_string(server.Port());
    engine::World world;  // after the client: the channel closes before the client ends
    auto& channel =
        world.CreateObject("Provider").AddComponent<SocketIOManager>(*client, popups, addresses);
    channel.dispatch = [&] { return &dispatch; };

    channel.InitSocketManager("bench-token");
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (client->State() != engine::ws::WebSocketState::Open && Clock::now() < deadline)
        client->Pump();
    if (client->State() != engine::ws::WebSocketState::Open) {
        state.SkipWithError("no connection");
        return;
    }

    std::int64_t total = 0;
    for (auto _ : state) {
        client->SendText(std::to_string(framesPerRound));
        total += framesPerRound;
        while (dispatch.received < total) client->Pump();
    }
    state.SetItemsProcessed(total);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["latency_us"] =
        static_cast<double>(dispatch.latencyNs) / static_cast<double>(total) / 1000.0;
    channel.CloseConnection();
    deadline = Clock::now() + std::chrono::seconds(10);
    while (client->State() != engine::ws::WebSocketState::Closed && Clock::now() < deadline)
        client->Pump();
    engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(BM_RoomFrameToDispatch)->Arg(1)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace

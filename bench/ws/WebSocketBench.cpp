// From a text frame leaving the server to its handler on the client: a server thread sends
// frames on loopback while the client pumps as the frame loop does.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/ws/WebSocketClient.h"
#include "ws/server/TestWebSocketServer.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// A room event of typical size; the send time goes in front of it.
const std::string kEnvelope =
    R"({"target":"room_1042","eventType":"RoomEvent","index":18231,"timestamp":1766734732000,)"
    R"("data":[{"eventType":"BetEvent","data":{"userId":"5512093","amount":1250.50,"place":3,)"
    R"("balance":48210.00,"round":"FLOP"}},)"
    R"({"eventType":"NextPlayerEvent","data":{"userId":"5512107",)"
    R"("place":4,"time":15,"minBet":1250.50,"maxBet":48210.00}}]})";

// Answers each text "N" with N frames, each stamped with the moment it was sent.
void SendOnRequest(wstest::ServerConnection& connection) {
    for (;;) {
        wstest::ServerRead request = connection.Read();
        if (request.kind != wstest::ServerRead::Kind::Text) return;
        int count = std::atoi(request.data.c_str());
        for (int i = 0; i < count; ++i)
            connection.SendText(std::to_string(NowNs()) + "|" + kEnvelope);
    }
}

void BM_TextFrameToHandler(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto framesPerRound = static_cast<int>(state.range(0));
    wstest::TestWebSocketServer server(SendOnRequest);

    auto client = engine::ws::MakeWebSocketClient();
    bool open = false;
    std::int64_t received = 0;
    std::int64_t latencyNs = 0;
    client->SetHandlers({[&] { open = true; },
                         [&](const std::string& text) {
                             latencyNs += NowNs() - std::strtoll(text.c_str(), nullptr, 10);
                             ++received;
                         },
                         nullptr, nullptr});
    client->Connect(server.Url());
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!open && Clock::now() < deadline) client->Pump();
    if (!open) {
        state.SkipWithError("no connection");
        return;
    }

    std::int64_t total = 0;
    for (auto _ : state) {
        client->SendText(std::to_string(framesPerRound));
        total += framesPerRound;
        while (received < total) client->Pump();
    }
    state.SetItemsProcessed(total);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["latency_us"] =
        static_cast<double>(latencyNs) / static_cast<double>(total) / 1000.0;
    client->Close(1000, "");
    deadline = Clock::now() + std::chrono::seconds(10);
    while (client->State() != engine::ws::WebSocketState::Closed && Clock::now() < deadline)
        client->Pump();
    engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(BM_TextFrameToHandler)->Arg(1)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace

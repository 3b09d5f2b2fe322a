// One log line of a received realtime frame: the masking of a room batch of typical size (about
// 1 KB) with the game token registered, and the whole line as the log writes it with no sink.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log/Log.h"

namespace {

const std::string kRoomFrame =
    R"({"target":"room_1042","eventType":"RoomEvent","index":18231,"timestamp":"1766734732000",)"
    R"("data":{"events":[)"
    R"({"target":"room_1042","eventType":"BetEvent","index":1,"timestamp":"t","data":)"
    R"({"playerId":5512093,"amount":1250.50,"place":3,"balance":48210.00,"round":"FLOP"}},)"
    R"({"target":"room_1042","eventType":"NextPlayerEvent","index":2,"timestamp":"t","data":)"
    R"({"playerId":5512107,"place":4,"time":15,"minBet":1250.50,"maxBet":48210.00,)"
    R"("options":["FOLD","CALL","RAISE","ALL_IN"],"pot":{"value":3751.50},)"
    R"("cards":["ACE_SPADES","KING_HEARTS","TEN_CLUBS"],"players":[)"
    R"({"id":5512093,"name":"Ann","stack":48210.00,"state":{"position":"SB","status":"player"}},)"
    R"({"id":5512107,"name":"Bob","stack":10250.25,"state":{"position":"BB","status":"player"}},)"
    R"({"id":5512111,"name":"Cid","stack":990.00,"state":{"position":"dealer","status":"player"}}]}}]}})";

void BM_MaskRoomFrame(benchmark::State& state) {
    engine::Log::AddSecret("bench-game-token-5a1c");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Log::Mask(kRoomFrame));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRoomFrame.size()));
    engine::Log::ForgetSecret("bench-game-token-5a1c");
}
BENCHMARK(BM_MaskRoomFrame);

void BM_LogRoomFrameLine(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSecret("bench-game-token-5a1c");
    const std::string line =
        "-Message received: " + kRoomFrame;
    for (auto _ : state) engine::Log::Info(line);
    engine::Log::ForgetSecret("bench-game-token-5a1c");
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LogRoomFrameLine);

}  // namespace

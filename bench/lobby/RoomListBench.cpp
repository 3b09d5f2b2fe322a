// A room-list reply of 1,000 rooms (the most one reply carries) read into its records, filtered,
// sorted and turned into rows, as each fresh list is. Goal: well under 30 ms for the whole step.
#include <benchmark/benchmark.h>

#include <string>

#include "core/RequestStatus.h"
#include "data/json/JsonReader.h"
#include "engine/log/Log.h"
#include "lobby/RoomsViewManager.h"

namespace {

// Builds one JSON reply in memory, then times reading it into CurrentRooms and passing the records
// to a RoomsViewManager. The reply, the levels and the context are made once, outside the timing.
// The same list object takes every pass, so later passes rebuild a list that already holds rows.
constexpr int kRooms = 1000;

std::string Reply() {
    // Names go into the JSON unescaped, so none may contain a double quote or a backslash. The
    // room number added after each makes them all different.
    const char* names[] = {"Café Royal", "Émile's", "alpha", "Zürich [H]", "Delta|tail", "bravo"};
    std::string text = "{\"rooms\":[";
    for (int i = 0; i < kRooms; ++i) {
        if (i > 0) text += ',';
        // Runs from 10 to 500 and repeats every 50 rooms: room 49 gets 500, room 50 gets 10 again.
        // Both buy-in limits are multiples of it.
        const int smallBet = 10 * (1 + i % 50);
        text += "{\"roomId\":\"r";
        text += std::to_string(i);
        text += "\",\"roomName\":\"";
        text += names[i % 6];
        text += ' ';
        text += std::to_string(i);
        text += "\",\"creatorId\":0,\"gameType\":\"QZ_POKER\",\"path\":\"/p\",\"autoFold\":15,";
        text += "\"smallBet\":";
        text += std::to_string(smallBet);
        text += ",\"minBuyIn\":";
        text += std::to_string(smallBet * 20);
        text += ",\"maxBuyIn\":";
        text += std::to_string(smallBet * 100);
        text += ",\"maxPlaces\":";
        text += std::to_string(2 + i % 9);
        text += ",\"takenPlaces\":";
        // Stays below maxPlaces in every room: 2 is reached only when i % 3 is 2, where maxPlaces
        // is 4, 7 or 10.
        text += std::to_string(i % 3);
        text += ",\"freePlaces\":1,\"joinedUsersCount\":0,\"password\":false,\"specialPlaces\":0,";
        text += "\"payment\":0,\"stack\":1500,\"prizes\":\"\",\"vip\":false,\"flags\":\"\"}";
    }
    text += "]}";
    return text;
}

void BM_RoomListReplyIntoRows(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);  // each rebuild logs its sort order
    const std::string reply = Reply();
    config::Levels levels;
    for (int level = 1; level <= 10; ++level) levels.levels.push_back({level, 0, level * 40, ""});
    lobby::RoomListContext context;
    context.level = 5;
    // The context keeps a pointer, so levels has to outlive its use in the loop.
    context.levels = &levels;
    lobby::RoomsViewManager list;
    for (auto _ : state) {
        auto rooms = core::json::Read<CurrentRooms>(reply);
        if (!rooms) {
            state.SkipWithError("the reply does not read");
            return;
        }
        list.GetRoomRequest(RequestStatus::Done, *rooms, context);
        benchmark::DoNotOptimize(list.openRoomList.data());
    }
    state.SetLabel(std::to_string(list.openRoomList.size() + list.closedRoomList.size()) +
                   " rows of " + std::to_string(kRooms) + " rooms");
}
BENCHMARK(BM_RoomListReplyIntoRows)->Unit(benchmark::kMillisecond);

}  // namespace

// A room-event batch envelope of 1.1 KB read into its records, beside simdjson's DOM parser
// parsing the same bytes in full, and the two run in turns for the ratio between them.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "data/json/JsonReader.h"
#include "data/records/RoomMessageData.h"

namespace {

const std::string& Batch() {
    static const std::string text = [] {
        std::ifstream file(ROOM_EVENT_BATCH_FILE, std::ios::binary);
        if (!file) throw std::runtime_error("missing " ROOM_EVENT_BATCH_FILE);
        std::ostringstream out;
        out << file.rdbuf();
        return out.str();
    }();
    return text;
}

// What the room dispatch reads of a frame: the envelope with its events, each with its record.
bool ReadBatch(std::string_view text) {
    auto envelope = core::json::Read<RoomMessageData>(text);
    if (!envelope || !envelope->data.events) return false;
    bool ok = true;
    for (const RoomData& event : *envelope->data.events) {
        ok &= !event.recordError && !std::holds_alternative<std::monostate>(event.record);
    }
    benchmark::DoNotOptimize(envelope);
    return ok;
}

void BM_RoomBatchIntoRecords(benchmark::State& state) {
    const std::string& text = Batch();
    if (!ReadBatch(text)) {
        state.SkipWithError("the batch does not read");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ReadBatch(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_RoomBatchIntoRecords);

void BM_RoomBatchDomFullParse(benchmark::State& state) {
    const simdjson::padded_string text(Batch());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        auto error = parser.parse(text).get(root);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RoomBatchDomFullParse);

// The reading and the bare parse in alternating blocks, so that both meet the same state of the
// machine (on a shared host the two separate benchmarks above can each be slowed on their own);
// the counter `ratio` is the reading's time over the parse's.
void BM_RoomBatchReadingOverParse(benchmark::State& state) {
    constexpr int kBlock = 32;
    using Clock = std::chrono::steady_clock;
    const std::string& text = Batch();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    if (!ReadBatch(text)) {
        state.SkipWithError("the batch does not read");
        return;
    }
    Clock::duration reading{}, parsing{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) benchmark::DoNotOptimize(ReadBatch(text));
        const auto read = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            simdjson::dom::element root;
            auto error = parser.parse(padded).get(root);
            benchmark::DoNotOptimize(error);
            benchmark::DoNotOptimize(root);
        }
        reading += read - start;
        parsing += Clock::now() - read;
    }
    state.counters["ratio"] = std::chrono::duration<double>(reading).count() /
                              std::chrono::duration<double>(parsing).count();
}
BENCHMARK(BM_RoomBatchReadingOverParse);

}  // namespace

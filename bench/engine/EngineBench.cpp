// Frame cost of a busy scene and the cost of raising an event.
#include <benchmark/benchmark.h>

#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

engine::Task Waiting() {
    for (;;) co_await engine::WaitSeconds(3600);
}

// 2,000 objects, 5,000 components with a per-frame step, 1,000 frame tasks waiting; the
// objects' names begin with `prefix`.
void RunBusyScene(benchmark::State& state, const std::string& prefix) {
    engine::World world;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* parent = i % 10 == 0 || objects.empty() ? nullptr : objects.back();
        std::string name = prefix;
        objects.push_back(&world.CreateObject(name.append(std::to_string(i)), parent));
    }
    for (int i = 0; i < 5000; ++i) objects[i % objects.size()]->AddComponent<Ticker>();
    auto tickers = world.FindObjectsOfType<Ticker>();
    for (int i = 0; i < 1000; ++i) tickers[i]->StartCoroutine(Waiting());
    world.RunFrames(2);
    for (auto _ : state) world.RunFrame(1.0 / 60.0);
    state.counters["components"] = static_cast<double>(tickers.size());
    state.counters["tasks"] = static_cast<double>(world.tasks().Count());
}

void BM_FrameBusyScene(benchmark::State& state) {
    RunBusyScene(state, "o");
}
BENCHMARK(BM_FrameBusyScene)->Unit(benchmark::kMicrosecond);

// The same scene with names as long as the client's own ("StompMessageHandler", a popup's layout
// name), too long to sit inside a string without a heap block.
void BM_FrameBusySceneLongNames(benchmark::State& state) {
    RunBusyScene(state, "PopupViewManager/ConnectionError ");
}
BENCHMARK(BM_FrameBusySceneLongNames)->Unit(benchmark::kMicrosecond);

struct Listener : engine::Tracked {
    long sum = 0;
    void On(int v) { sum += v; }
};

void BM_RaiseEvent50Handlers(benchmark::State& state) {
    engine::Event<int> event;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 25; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        event.Add(listeners.back().get(), &Listener::On);
    }
    long lambdaSum = 0;
    for (int i = 0; i < 25; ++i) event.Add([&lambdaSum](int v) { lambdaSum += v; });
    for (auto _ : state) {
        event.Raise(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(lambdaSum);
}
BENCHMARK(BM_RaiseEvent50Handlers)->Unit(benchmark::kNanosecond);

}  // namespace

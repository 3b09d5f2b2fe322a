// The frame loop's sleep: what the world and its tasks ask of it, and World::Run woken by a due
// task, a ready socket, another thread and a signal, instead of ticking.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/loop/LoopSleep.h"
#include "engine/object/World.h"

using engine::Component;
using engine::FrameStage;
using engine::GameObject;
using engine::Task;
using engine::WaitPlan;
using engine::World;

namespace {

struct Host : Component {};

// Requests the next frame from its Update while `frames` is above 0.
struct Mover : Component {
    int frames = 0;
    void Update() override {
        if (frames-- > 0) world().RequestAnimationFrame();
    }
};

WaitPlan PlanOf(const World& world) {
    WaitPlan plan;
    world.PlanWait(plan);
    return plan;
}

Task Wait(engine::detail::WaitAwaiter awaiter) {
    co_await std::move(awaiter);
}

TEST(LoopPlanTest, EachWaitAsksTheLoopForWhatItNeeds) {
    struct Case {
        const char* what;
        std::function<engine::detail::WaitAwaiter()> wait;
        double timeScale;
        bool animates;
        double timeout;
    };
    const double forever = WaitPlan::kForever;
    const std::array<Case, 8> cases{{
        {"next frame", [] { return engine::NextFrame(); }, 1, true, forever},
        {"end of frame", [] { return engine::EndOfFrame(); }, 1, true, forever},
        {"game seconds", [] { return engine::WaitSeconds(2); }, 1, false, 2},
        {"game seconds, double speed", [] { return engine::WaitSeconds(2); }, 2, false, 1},
        {"game seconds, time stopped", [] { return engine::WaitSeconds(2); }, 0, false, forever},
        {"real seconds, time stopped", [] { return engine::WaitSecondsRealtime(2); }, 0, false, 2},
        {"a condition that holds", [] { return engine::WaitUntil([] { return true; }); }, 1, true,
         forever},
        // Seen again at the next frame that runs for any other reason.
        {"a condition that does not hold", [] { return engine::WaitUntil([] { return false; }); },
         1, false, forever},
    }};
    for (const Case& c : cases) {
        World world;
        Host& host = world.CreateObject("host").AddComponent<Host>();
        world.RunFrames(1);  // the host's Start
        world.clock().SetTimeScale(c.timeScale);
        host.StartCoroutine(Wait(c.wait()));
        const WaitPlan plan = PlanOf(world);
        EXPECT_EQ(plan.Animating(), c.animates) << c.what;
        EXPECT_DOUBLE_EQ(plan.Timeout(), c.timeout) << c.what;
    }
}

TEST(LoopPlanTest, TheWorldSleepsOnlyWhenNothingMovesOrStarts) {
    World world;
    EXPECT_FALSE(PlanOf(world).Animating()) << "an empty world";
    Mover& mover = world.CreateObject("mover").AddComponent<Mover>();
    EXPECT_TRUE(PlanOf(world).Animating()) << "a component waits for its Start";
    mover.frames = 2;
    world.RunFrames(1);
    EXPECT_TRUE(PlanOf(world).Animating());
    world.RunFrames(1);
    EXPECT_TRUE(PlanOf(world).Animating());
    world.RunFrames(1);
    EXPECT_FALSE(PlanOf(world).Animating()) << "the mover has stopped";

    int socket = 7;
    const int source = world.AddWaitSource([&](WaitPlan& plan) {
        plan.WatchRead(socket);
        plan.Within(0.5);
    });
    WaitPlan plan = PlanOf(world);
    ASSERT_EQ(plan.Sockets().size(), 1u);
    EXPECT_EQ(plan.Sockets()[0].fd, 7);
    EXPECT_DOUBLE_EQ(plan.Timeout(), 0.5);
    world.RemoveWaitSource(source);
    EXPECT_TRUE(PlanOf(world).Sockets().empty());
}

// World::Run with no frame rate set: it used to run frames back to back. A wait source of the
// guard's time keeps a fault from hanging the test.
class RunTest : public ::testing::Test {
  protected:
    static constexpr double kGuardSeconds = 30;

    void SetUp() override {
        world.AddWaitSource([](WaitPlan& plan) { plan.Within(kGuardSeconds); });
        world.RunFrames(1);
    }
    // The frames that a run took; the run must end before the guard.
    std::uint64_t FramesOfRun() {
        const std::uint64_t before = world.clock().FrameCount();
        const double start = world.clock().RealTime();
        world.Run();
        EXPECT_LT(world.clock().RealTime() - start, kGuardSeconds) << "ended by the guard";
        return world.clock().FrameCount() - before;
    }
    // Quits at the run's second frame: the first one runs before any sleep.
    void QuitAtTheSecondFrame(bool& when) {
        const std::uint64_t first = world.clock().FrameCount() + 1;
        world.AddFrameHook(FrameStage::Input, [this, first, &when] {
            if (world.clock().FrameCount() > first && when) world.RequestQuit();
        });
    }

    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
};

Task QuitAfter(World& world, double seconds, double& stepAfterSleep) {
    co_await engine::WaitSecondsRealtime(seconds);
    stepAfterSleep = world.clock().DeltaTime();
    world.RequestQuit();
}

TEST_F(RunTest, ATimedWaitSleepsToItsEndAndWhatMovesNextStartsFromOneStep) {
    double step = -1;
    host.StartCoroutine(QuitAfter(world, 0.2, step));
    EXPECT_LE(FramesOfRun(), 3u);
    EXPECT_GE(world.clock().RealTime(), 0.2);
    EXPECT_LE(step, 1.0 / 60.0) << "a tween started now would jump by the whole sleep";
}

TEST_F(RunTest, AReadySocketOfAWaitSourceEndsTheSleep) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    world.AddWaitSource([&](WaitPlan& plan) { plan.WatchRead(fds[0]); });
    bool readable = true;
    QuitAtTheSecondFrame(readable);
    std::thread writer([&] { EXPECT_EQ(::write(fds[1], "x", 1), 1); });
    EXPECT_EQ(FramesOfRun(), 2u);
    writer.join();
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(RunTest, AWakeFromAnotherThreadEndsTheSleep) {
    bool woken = false;
    QuitAtTheSecondFrame(woken);
    std::thread waker([&] {
        woken = true;
        world.sleep().Wake();
    });
    waker.join();
    EXPECT_EQ(FramesOfRun(), 2u);
}

TEST_F(RunTest, ASignalEndsTheSleep) {
    bool signalled = false;
    QuitAtTheSecondFrame(signalled);
    std::thread handler([&] {
        signalled = true;
        world.sleep().WakeFromSignal();
    });
    handler.join();
    EXPECT_EQ(FramesOfRun(), 2u);
}

TEST_F(RunTest, WhatMovesRunsAtTheFrameRateWithItsRealStep) {
    Mover& mover = world.CreateObject("mover").AddComponent<Mover>();
    world.RunFrames(1);
    mover.frames = 5;
    world.clock().SetTargetFrameRate(100);
    double steps = 0;
    world.AddFrameHook(FrameStage::Render, [&] {
        steps += world.clock().DeltaTime();
        if (mover.frames < 0) world.RequestQuit();
    });
    EXPECT_EQ(FramesOfRun(), 6u);
    // The first frame after the rest comes at once, the four after it at the rate.
    EXPECT_GE(steps, 4 * 0.01) << "four paced steps";
}

}  // namespace

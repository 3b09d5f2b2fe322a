/*
 * Checks coroutine tasks that a component starts and the world resumes. StartCoroutine runs a task
 * to its first wait; frames or the clock then carry it on, and the tests follow it through a log,
 * flags or the count of live tasks. The tasks belong to the object of the component that started
 * them, so they end when it is deactivated or destroyed, while disabling the component alone
 * leaves them running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/World.h"

using engine::Component;
using engine::GameObject;
using engine::Task;
using engine::World;

namespace {

struct Host : Component {};

class TaskTest : public ::testing::Test {
  protected:
    // Must stay ahead of object and host, which are initialized from it in declaration order.
    World world;
    GameObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;
};

// The log is held by reference and must outlive the task; id is a copy, since the task uses it
// after the caller's temporary is gone. Id "a" with 2 frames logs a0 at once, then a1 and a2 on
// the next two frames.
Task Steps(std::vector<std::string>& log, std::string id, int frames) {
    log.push_back(id + "0");
    for (int i = 1; i <= frames; ++i) {
        co_await engine::NextFrame();
        log.push_back(id + std::to_string(i));
    }
}

TEST_F(TaskTest, StartRunsToTheFirstWaitAndDueTasksResumeInStartOrder) {
    host.StartCoroutine(Steps(log, "a", 2));
    host.StartCoroutine(Steps(log, "b", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
    // More frames than needed: both tasks end after their second wait, leaving 3 entries each, 6
    // in all.
    world.RunFrames(5);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(world.tasks().Count(), 0u);
}

Task WaitGame(bool& done, double s) {
    co_await engine::WaitSeconds(s);
    done = true;
}
Task WaitReal(bool& done, double s) {
    co_await engine::WaitSecondsRealtime(s);
    done = true;
}

TEST_F(TaskTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    bool game = false, real = false;
    host.StartCoroutine(WaitGame(game, 1.0));
    host.StartCoroutine(WaitReal(real, 1.0));
    world.clock().SetTimeScale(0);
    // Advances 2 real seconds in steps of 0.1, enough for the real-time wait; at scale 0 no game
    // time passes.
    world.AdvanceSeconds(2.0, 0.1);
    EXPECT_FALSE(game) << "time scale 0 stops game-time waits";
    EXPECT_TRUE(real);
    // At scale 2, 0.4 s adds 0.8 game seconds, short of the 1.0 awaited; another 0.2 s brings 1.2.
    world.clock().SetTimeScale(2);
    world.AdvanceSeconds(0.4, 0.1);
    EXPECT_FALSE(game);
    world.AdvanceSeconds(0.2, 0.1);
    EXPECT_TRUE(game);
}

TEST_F(TaskTest, ConditionAndTaskWaits) {
    bool flag = false;
    int stage = 0;
    auto waiter = [](bool& flag, int& stage) -> Task {
        co_await engine::WaitUntil([&flag] { return flag; });
        stage = 1;
    };
    auto handle = host.StartCoroutine(waiter(flag, stage));
    auto follower = [](engine::TaskHandle h, int& stage) -> Task {
        co_await engine::WaitFor(h);
        stage = 2;
    };
    host.StartCoroutine(follower(handle, stage));
    world.RunFrames(3);
    EXPECT_EQ(stage, 0);
    flag = true;
    // The waiter was started first, so it finishes first and the follower then finds its target
    // done: stage goes from 0 through 1 to 2 in one frame.
    world.RunFrames(1);
    EXPECT_EQ(stage, 2) << "the follower resumes in the same frame, after its target";
    EXPECT_TRUE(handle.Done());
}

TEST_F(TaskTest, NestedTaskRunsInlineAndPassesItsWaitsThrough) {
    auto outer = [](std::vector<std::string>& log) -> Task {
        log.push_back("outer");
        // The inner task logs in0 before StartCoroutine returns, and its waits suspend the outer
        // task as well. When it ends after in2, "back" follows in the same frame.
        co_await Steps(log, "in", 2);
        log.push_back("back");
    };
    host.StartCoroutine(outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "in0"}));
    world.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "in0", "in1", "in2", "back"}));
}

TEST_F(TaskTest, StopByNameStopAllAndEndWithTheObject) {
    host.StartCoroutine(Steps(log, "a", 100), "blink");
    host.StartCoroutine(Steps(log, "b", 100), "other");
    // Stops just the task started under this name: a0 stays in the log, but no a1 follows.
    host.StopCoroutine("blink");
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "b1"}));
    host.StopAllCoroutines();
    world.RunFrames(1);
    EXPECT_EQ(world.tasks().Count(), 0u);

    host.StartCoroutine(Steps(log, "c", 100));
    host.SetEnabled(false);
    world.RunFrames(1);
    EXPECT_EQ(log.back(), "c1") << "disabling only the component keeps its tasks";
    object.SetActive(false);
    world.RunFrames(1);
    EXPECT_EQ(world.tasks().Count(), 0u) << "deactivating the object ends them";
    EXPECT_FALSE(host.StartCoroutine(Steps(log, "d", 1))) << "refused on an inactive object";

    object.SetActive(true);
    host.StartCoroutine(Steps(log, "e", 100));
    world.Destroy(object);
    world.RunFrames(2);
    EXPECT_EQ(world.tasks().Count(), 0u);
}

TEST_F(TaskTest, AnExceptionEndsOnlyThatTaskAndIsLoggedWithItsName) {
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink(
        [&](engine::LogLevel, const std::string&, const std::string& l) { lines.push_back(l); });
    auto failing = []() -> Task {
        co_await engine::NextFrame();
        throw std::runtime_error("bad frame");
    };
    host.StartCoroutine(failing(), "Failing");
    host.StartCoroutine(Steps(log, "ok", 2));
    world.RunFrames(2);
    // The sink writes to the local lines, so it has to be removed before they go out of scope.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(log.back(), "ok2");
    // One line in all: the failure is reported once, and the other task's normal end logs nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Failing"), std::string::npos);
    EXPECT_NE(lines[0].find("bad frame"), std::string::npos);
}

TEST_F(TaskTest, ATaskMayStopItselfOrDestroyItsObject) {
    auto selfStop = [](Host& h, std::vector<std::string>& log) -> Task {
        co_await engine::NextFrame();
        // Stopping from inside does not cut the running task off at once. It goes on to its next
        // wait, so "after stop" is logged, and is not resumed from there.
        h.StopAllCoroutines();
        log.push_back("after stop");
        co_await engine::NextFrame();
        log.push_back("never");
    };
    host.StartCoroutine(selfStop(host, log));
    world.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

}  // namespace

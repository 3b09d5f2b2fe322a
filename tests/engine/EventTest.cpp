/*
 * Raises events and records which handlers ran, and in what order. Handlers are member functions,
 * removed by object and method, or lambdas, removed by the token that Add returned. The tests fix
 * what happens when the list changes during a raise, when a subscribed component has been
 * destroyed and when a handler throws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/event/Event.h"
#include "engine/object/World.h"

namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    // Packs the listener and the value into one number: 205 is listener 2 called with 5. One
    // vector then shows who was called, with what and in which order.
    void On(int v) { calls->push_back(id * 100 + v); }
};

TEST(EventTest, AddRemoveLastEqualMemberHandler) {
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    engine::Event<int> e;
    e.Raise(0);  // nothing subscribed: nothing happens
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{105, 205, 105}));
    calls.clear();
    e.Remove(&a, &Listener::On);  // takes the last occurrence
    e.Raise(1);
    // Taking the last entry of a leaves a, b. Taking the first would leave b, a and give 201, 101.
    EXPECT_EQ(calls, (std::vector<int>{101, 201}));
    e.Remove(&b, &Listener::On);
    e.Remove(&b, &Listener::On);  // not subscribed any more: no change
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{102}));
}

TEST(EventTest, LambdaRemovedByTokenAndRaiseUsesASnapshot) {
    engine::Event<> e;
    std::vector<char> calls;
    // Declared before the first lambda, which captures it by reference, and assigned after it; the
    // handler reads it during the raise, when it already holds the token.
    engine::EventToken second;
    e.Add([&] {
        calls.push_back('a');
        e.Remove(second);                      // removed during the raise: still called now
        e.Add([&] { calls.push_back('c'); });  // added during the raise: next raise
    });
    second = e.Add([&] { calls.push_back('b'); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls.front(), 'a');
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'b'), 0);
    // The second raise calls the c added by the first one. Handler a adds another c meanwhile,
    // which has to wait again, so the count is 1 and not 2.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'c'), 1);
}

TEST(EventTest, HandlersOfDestroyedComponentsAreSkippedAndExceptionsEndTheRaise) {
    struct Counter : engine::Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    engine::World world;
    auto& o = world.CreateObject("o");
    auto* c = &o.AddComponent<Counter>();
    engine::Event<> e;
    e.Add(c, &Counter::Hit);
    e.Raise();
    EXPECT_EQ(c->hits, 1);
    // From here c points to a destroyed component and must not be read, so the test checks just
    // that the raise gets through.
    world.DestroyImmediate(o);
    EXPECT_NO_THROW(e.Raise());

    engine::Event<> failing;
    bool after = false;
    failing.Add([] { throw std::runtime_error("x"); });
    failing.Add([&] { after = true; });
    EXPECT_THROW(failing.Raise(), std::runtime_error);
    // The exception reaches the caller of Raise, and the handlers after the one that threw are not
    // called.
    EXPECT_FALSE(after);
}

}  // namespace

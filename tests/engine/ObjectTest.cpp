/*
 * Drives a World through its public calls and checks callback order, activation through parents,
 * destruction, lookup, failing steps, scenes and frame stages. Most tests attach a component that
 * appends one entry per callback to a shared journal, run frames or send a notification, then
 * compare the whole journal, so a missing, extra or misplaced callback fails alike. The fixture
 * empties the journal before each test, and a test empties it again to drop the entries of its own
 * set-up. RunFrames carries out what calls merely queue: Start, deferred destruction and queued
 * scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/World.h"
#include "support/LogCapture.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// Namespace scope keeps the journal alive longer than any fixture's world, so a component can
// append to it for as long as the component exists.
std::vector<std::string> journal;

// An entry is the id, a dot and the callback, so id "a" gives "a.pause" for
// OnApplicationPause(true) and "a.resume" for false. The id tells several recorders in one journal
// apart.
class Recorder : public Component {
  public:
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    void Awake() override { journal.push_back(id_ + ".awake"); }
    void OnEnable() override { journal.push_back(id_ + ".enable"); }
    void Start() override { journal.push_back(id_ + ".start"); }
    void Update() override { journal.push_back(id_ + ".update"); }
    void OnDisable() override { journal.push_back(id_ + ".disable"); }
    void OnDestroy() override { journal.push_back(id_ + ".destroy"); }
    void OnApplicationPause(bool paused) override {
        journal.push_back(id_ + (paused ? ".pause" : ".resume"));
    }
    void OnApplicationFocus(bool focused) override {
        journal.push_back(id_ + (focused ? ".focus" : ".blur"));
    }
    void OnApplicationQuit() override { journal.push_back(id_ + ".quit"); }

  private:
    std::string id_;
};

// A second type without callbacks of its own: lookups by type have something to tell from
// Recorder, and it adds nothing to the journal.
class Other : public Component {};

class ObjectTest : public ::testing::Test {
  protected:
    // Clearing before the body, not after it, also discards whatever an earlier test's world
    // appended while it was torn down.
    void SetUp() override { journal.clear(); }
    World world;
};

using Journal = std::vector<std::string>;

TEST_F(ObjectTest, ApplicationNotificationsReachEnabledComponentsOfActiveObjectsInOrder) {
    world.CreateObject("a").AddComponent<Recorder>("a");
    // Left out for its inactive object, while the next one is left out for its own disabled state
    // on an active object.
    world.CreateObject("off").AddComponent<Recorder>("off").gameObject().SetActive(false);
    world.CreateObject("disabled").AddComponent<Recorder>("disabled").SetEnabled(false);
    world.CreateObject("b").AddComponent<Recorder>("b");
    // Awake, enable and disable entries come at once during set-up, without a frame, and would
    // precede the expected ones.
    journal.clear();
    world.NotifyPause(true);
    world.NotifyFocus(false);
    world.NotifyPause(false);
    world.NotifyQuit();
    // One notification reaches a and then b before the next begins: 4 notifications to 2
    // components give 8 entries.
    EXPECT_EQ(journal, (Journal{"a.pause", "b.pause", "a.blur", "b.blur", "a.resume", "b.resume",
                                "a.quit", "b.quit"}));
}

TEST_F(ObjectTest, LifecycleRunsInOrder) {
    GameObject& o = world.CreateObject("o");
    o.AddComponent<Recorder>();
    // On an active object Awake and OnEnable run inside AddComponent; Start waits for the first
    // frame.
    EXPECT_EQ(journal, (Journal{"r.awake", "r.enable"}));
    world.RunFrames(2);
    // Start comes once, just before the first update, so two frames give one start and two
    // updates.
    EXPECT_EQ(journal, (Journal{"r.awake", "r.enable", "r.start", "r.update", "r.update"}));
    journal.clear();
    world.Destroy(o);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    // The object still gets its update in the frame that removes it, hence the update ahead of
    // disable and destroy.
    world.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"r.update", "r.disable", "r.destroy"}));
}

TEST_F(ObjectTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject& parent = world.CreateObject("parent");
    // Switched off before the child exists, so the child is inactive through its parent alone.
    parent.SetActive(false);
    GameObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>();
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(journal.empty());
    world.RunFrames(1);
    EXPECT_TRUE(journal.empty()) << "no steps run on an inactive object";
    // The first activation delivers the Awake that AddComponent held back, then OnEnable.
    // Switching off again gives just a disable, as the component itself lives on.
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.awake", "r.enable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"r.disable"}));
}

TEST_F(ObjectTest, DisabledComponentGetsNoUpdateButKeepsItsObjectsTasks) {
    GameObject& o = world.CreateObject("o");
    auto& r = o.AddComponent<Recorder>();
    // Disabling before the first frame holds Start back too. It is not lost: it runs in the first
    // frame after enabling, ahead of the update, and Awake is not repeated.
    r.SetEnabled(false);
    world.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"r.awake", "r.enable", "r.disable"}));
    journal.clear();
    r.SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"r.enable", "r.start", "r.update"}));
}

TEST_F(ObjectTest, HandlesReadAbsentAfterDestroy) {
    GameObject& o = world.CreateObject("o");
    // A Ref may be tested after its target is gone. The plain references o and child may not, so
    // nothing reads them after the frame.
    Ref<Recorder> component(&o.AddComponent<Recorder>());
    Ref<GameObject> object(&o);
    GameObject& child = world.CreateObject("child", &o);
    Ref<GameObject> childRef(&child);
    world.Destroy(o);
    EXPECT_TRUE(object) << "still there until the frame ends";
    // One Destroy call takes the component and the child along, so all three handles turn false
    // and the object count drops to 0.
    world.RunFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(ObjectTest, DestroyImmediateAndComponentDestroy) {
    GameObject& o = world.CreateObject("o");
    Ref<Recorder> r(&o.AddComponent<Recorder>());
    Ref<Other> other(&o.AddComponent<Other>());
    // Removes the component alone. The object and its other component stay, so o may still be used
    // up to DestroyImmediate.
    world.Destroy(*r);
    world.RunFrames(1);
    EXPECT_FALSE(r);
    EXPECT_TRUE(other);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    // No frame runs before the next check: the immediate form has cleared the handles by the time
    // it returns.
    world.DestroyImmediate(o);
    EXPECT_FALSE(other);
}

TEST_F(ObjectTest, FindByTypeSeesActiveObjectsUnlessAsked) {
    GameObject& a = world.CreateObject("a");
    auto& first = a.AddComponent<Other>();
    GameObject& b = world.CreateObject("b");
    auto& second = b.AddComponent<Other>();
    a.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Other>(), &second);
    // Passing true counts inactive objects as well, and then the component of a, created before b,
    // is the one found.
    EXPECT_EQ(world.FindObjectOfType<Other>(true), &first);
    EXPECT_EQ(world.FindObjectsOfType<Other>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.Find("b"), &b);
    // The search by name skips inactive objects too.
    EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(ObjectTest, ActivationFollowsParents) {
    GameObject& root = world.CreateObject("root");
    GameObject& mid = world.CreateObject("mid", &root);
    GameObject& leaf = world.CreateObject("leaf", &mid);
    // Being active in the hierarchy takes the object's own flag and that of every ancestor;
    // activeSelf reports the own flag alone.
    mid.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    // The block moves from mid to root: mid is switched on again, yet leaf stays inactive because
    // an ancestor further up is off.
    root.SetActive(false);
    mid.SetActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Without a parent, leaf no longer follows root and root's search no longer reaches it. mid is
    // still found, although root is inactive.
    leaf.SetParent(nullptr);
    root.SetActive(false);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_EQ(root.FindInChildren("leaf"), nullptr);
    EXPECT_EQ(root.FindChild("mid"), &mid);
}

TEST_F(ObjectTest, BuildScopeAwakensTheTreeInTreeOrderAfterBuilding) {
    {
        // While the scope lives, AddComponent holds Awake back. The inner block ends it before the
        // journal is compared, and the callbacks then go root first although the child got its
        // component first.
        World::BuildScope scope(world);
        GameObject& root = world.CreateObject("root");
        GameObject& child = world.CreateObject("child", &root);
        child.AddComponent<Recorder>("child");
        root.AddComponent<Recorder>("root");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"root.awake", "root.enable", "child.awake", "child.enable"}));
}

TEST_F(ObjectTest, UpdatesRunInCreationOrderAndAnExceptionSparesTheFrame) {
    // Created between the two recorders, so the entries of b show that the frame went on after the
    // exception.
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    world.CreateObject("a").AddComponent<Recorder>("a");
    world.CreateObject("t").AddComponent<Thrower>();
    world.CreateObject("b").AddComponent<Recorder>("b");
    journal.clear();
    world.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"a.start", "a.update", "b.start", "b.update"}));
}

TEST_F(ObjectTest, AStepThatDestroysItsOwnObjectAtOnceAndThrowsIsLoggedWithTheObjectsName) {
    struct SelfDestroyer : Component {
        void Update() override {
            // The call may free this component, so the throw after it touches no member.
            world().DestroyImmediate(gameObject());
            throw std::runtime_error("gone");
        }
    };
    world.CreateObject("doomed").AddComponent<SelfDestroyer>();
    world.CreateObject("b").AddComponent<Recorder>("b");
    testsupport::LogCapture log;
    journal.clear();
    world.RunFrames(2);
    // The object no longer exists when the exception is caught, so its name has to be available
    // from somewhere other than the object.
    EXPECT_TRUE(log.Contains("'doomed' failed: gone")) << log.All();
    // b updates in both frames, while the doomed object does not disturb the second.
    EXPECT_EQ(journal, (Journal{"b.start", "b.update", "b.update"}));
}

TEST_F(ObjectTest, AFailingStepNamesItsObjectWhateverItDestroyedAtOnceBeforeThrowing) {
    enum class Gone { Nothing, Component, Object, AnotherObject };
    struct Thrower : Component {
        Gone gone = Gone::Nothing;
        // Read for Gone::AnotherObject alone, and must be set before the step runs.
        GameObject* other = nullptr;
        // Nothing of this component is read after the destroy, which may free it.
        void Fail() {
            // Fetched first, while the component surely exists; each destroying case goes through
            // it.
            World& own = world();
            switch (gone) {
                case Gone::Component:
                    own.DestroyImmediate(static_cast<Component&>(*this));
                    break;
                case Gone::Object:
                    own.DestroyImmediate(gameObject());
                    break;
                case Gone::AnotherObject:
                    own.DestroyImmediate(*other);
                    break;
                case Gone::Nothing:
                    break;
            }
            // Reached from every case, so the log must carry the same object name whatever was
            // destroyed.
            throw std::runtime_error("gone");
        }
        void Update() override { Fail(); }
        void OnApplicationPause(bool) override { Fail(); }
    };
    struct Case {
        const char* name;
        Gone gone;
        bool pause;  // the step is the pause notification, not the frame's update
        // Matched as a part of the log. The pause cases include the callback's name, the update
        // cases stop at "failed".
        const char* line;
    };
    const Case cases[] = {
        {"update, nothing destroyed", Gone::Nothing, false,
         "'a long object name "
         "beyond the short-string size' failed"},
        {"update, own component", Gone::Component, false,
         "'a long object name "
         "beyond the short-string size' failed"},
        {"update, another object", Gone::AnotherObject, false,
         "'a long object name beyond the short-string size' failed"},
        {"pause, own object", Gone::Object, true,
         "'a long object name beyond the short-string size' failed in OnApplicationPause"},
        {"pause, own component", Gone::Component, true,
         "'a long object name beyond the short-string size' failed in OnApplicationPause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, so what one case destroys cannot affect the next.
        World own;
        // At 47 characters the name exceeds the space in which common std::string implementations
        // hold short text inside the object. It lies on the heap, so a view kept into a destroyed
        // object's name would point at freed memory.
        GameObject& object = own.CreateObject("a long object name beyond the short-string size");
        Thrower& thrower = object.AddComponent<Thrower>();
        thrower.gone = c.gone;
        thrower.other = &own.CreateObject("other");
        testsupport::LogCapture log;
        if (c.pause) {
            own.NotifyPause(true);
        } else {
            own.RunFrames(1);
        }
        EXPECT_TRUE(log.Contains(c.line)) << log.All();
    }
}

TEST_F(ObjectTest, ScenesLoadByIndexAndNameKeepingSurvivors) {
    // Counts the builds of scene 0: one by LoadSceneNow and one by the later LoadScene, so 2 shows
    // that a scene is built anew for each load.
    int built = 0;
    world.RegisterScene(0, "Splash", [&](World& w) {
        ++built;
        w.CreateObject("splash").AddComponent<Recorder>("splash");
    });
    world.RegisterScene(1, "StartGame", [&](World& w) { w.CreateObject("main"); });
    world.LoadSceneNow(0);
    EXPECT_EQ(world.ActiveSceneName(), "Splash");
    GameObject& keeper = world.CreateObject("keeper");
    // Exempts keeper from the clearing that a scene load does, unlike the splash and main objects.
    world.DontDestroyOnLoad(keeper);
    // Held as a Ref because the load destroys the object and the pointer from Find would then
    // dangle.
    Ref<GameObject> splash(world.Find("splash"));
    auto load = world.LoadSceneAsync("StartGame");
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(splash) << "an asynchronous load completes on a later frame";
    world.RunFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(splash);
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("main"), nullptr);
    world.LoadScene(0);
    world.RunFrames(1);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(world.Find("main"), nullptr);
    world.LoadScene("Nowhere");  // logged, nothing happens
    world.RunFrames(1);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
}

TEST_F(ObjectTest, FrameStagesRunInTheFixedOrder) {
    struct Stepper : Component {
        void Update() override { journal.push_back("update"); }
    };
    GameObject& o = world.CreateObject("o");
    auto& s = o.AddComponent<Stepper>();
    world.AddFrameHook(engine::FrameStage::Input, [] { journal.push_back("input"); });
    world.AddFrameHook(engine::FrameStage::Render, [] { journal.push_back("render"); });
    // The lambda captures nothing and takes its values as parameters. Those are kept in the
    // coroutine's frame, whereas captures live in the lambda object, which a suspended task can
    // outlive.
    auto task = [](World& w, Ref<GameObject> doomed) -> engine::Task {
        journal.push_back("task-start");
        co_await engine::NextFrame();
        journal.push_back("task");
        // Destruction queued here is carried out before the end-of-frame wait resumes, so the
        // entry lacks "(alive)".
        w.Destroy(*doomed);
        co_await engine::EndOfFrame();
        journal.push_back(doomed ? "end-of-frame(alive)" : "end-of-frame");
    };
    Ref<GameObject> doomedRef(&world.CreateObject("doomed"));
    // The task runs to its first wait inside this call, which puts "task-start" ahead of the
    // frame's "input".
    s.StartCoroutine(task(world, doomedRef));
    world.RunFrames(1);
    // A single frame yields the rest: input hook, update, tasks waiting for the next frame,
    // removal of destroyed objects, end-of-frame tasks, render hook.
    EXPECT_EQ(journal,
              (Journal{"task-start", "input", "update", "task", "end-of-frame", "render"}));
    EXPECT_FALSE(doomedRef);
}

}  // namespace

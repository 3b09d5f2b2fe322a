#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Clock.h"
#include "engine/loop/LoopSleep.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/loop/WaitPlan.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

// The stages of a frame that outside modules hook into (pumps and input; drawing).
enum class FrameStage { Input, Render };

// The progress of an asynchronous scene load.
struct SceneLoad {
    bool isDone = false;
};

// Everything that lives in the loaded scenes, and the frame loop that drives it. One frame, in
// this fixed order:
//   pending scene load → input hooks → Update of enabled components of active objects, in
//   creation order → frame tasks due, in start order → deferred destroys → end-of-frame tasks →
//   render hooks.
// The newest World is the current one (World::Current()); tests make a fresh World each.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    Clock& clock() { return clock_; }
    TaskScheduler& tasks() { return tasks_; }

    // Objects -----------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Takes effect at the end of the current frame; until then the target still exists.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Marks an object (with its subtree) to survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Active objects only, unless asked; creation order; objects pending destruction skipped.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!Findable(c, includeInactive)) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!Findable(c, includeInactive)) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    // Whether FindObjectOfType would consider the component: it is not being destroyed and its
    // object is active (or inactive ones are asked for too).
    static bool IsFindable(const Component& component, bool includeInactive = false) {
        return Findable(&component, includeInactive);
    }
    // The first active object with that name, or null.
    GameObject* Find(std::string_view name) const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // Defers Awake/OnEnable of everything added while it lives; when the outermost scope ends
    // they run in tree order (how a layout is instantiated).
    class BuildScope {
      public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& world_;
    };

    // Scenes ------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    // A scene registered again under a build index replaces the one before.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
    // Loads at the start of the next frame: destroys every object not marked to survive, then
    // builds the scene. Unknown scenes are logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<const SceneLoad> LoadSceneAsync(int buildIndex);
    std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
    // Loads now (start-up, tests); never from inside a frame step.
    void LoadSceneNow(int buildIndex);
    int ActiveSceneIndex() const { return activeScene_; }
    std::string ActiveSceneName() const;

    // Asks the asset layer to free what is no longer used (a hook; nothing by default).
    void UnloadUnusedAssets();
    std::function<void()> onUnloadUnusedAssets;

    // Frame ---------------------------------------------------------------------------------
    int AddFrameHook(FrameStage stage, std::function<void()> hook);
    void RemoveFrameHook(int token);

    void RunFrame(double realSeconds);
    // A frame after `realSeconds` of real time whose step is `deltaSeconds` (Clock::BeginFrame).
    void RunFrame(double realSeconds, double deltaSeconds);
    // Test clock: runs n frames of dt seconds each.
    void RunFrames(int frames, double dt = 1.0 / 60.0);
    // Test clock: runs frames of dt until `seconds` of real time have passed.
    void AdvanceSeconds(double seconds, double dt = 1.0 / 60.0);
    // Real clock: runs frames until a quit is requested or maxFrames frames have run. While
    // something moves (WaitPlan::Animate) frames come at the target frame rate (the first one
    // after a rest at once, so that one step to the next frame costs no frame time); otherwise the
    // loop sleeps until the first of: input, a socket of a wait source that is ready, the end
    // of a task's timed wait, a wait source's time-out. A frame that follows such a sleep steps
    // what moves by one frame time at most. A run of maxFrames keeps to the frame rate all along.
    void Run(std::optional<long> maxFrames = std::nullopt);
    void RequestQuit() { quitRequested_ = true; }

    // Something moves in this frame and needs the next one at the frame rate (a tween, a drift).
    void RequestAnimationFrame() { animationRequested_ = true; }
    // Adds what a module needs of the loop's sleep (its sockets, its time-outs), asked after
    // each frame; returns a token for RemoveWaitSource.
    int AddWaitSource(std::function<void(WaitPlan&)> source);
    void RemoveWaitSource(int token);
    // What the loop may sleep until after the frame that has just run.
    void PlanWait(WaitPlan& plan) const;
    // How the loop sleeps (a window sets its event wait) and how it is woken.
    LoopSleep& sleep() { return sleep_; }

    // The application's notifications, delivered at once to the enabled components of active
    // objects in creation order (a component added by one of them is not called this time).
    // The window (or a test) reports pause and focus; the program reports the quit.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    bool QuitRequested() const { return quitRequested_; }

  private:
    friend class GameObject;
    friend class Component;

    struct Scene {
        int buildIndex;
        std::string name;
        SceneBuilder build;
    };
    struct Hook {
        int token;
        FrameStage stage;
        std::function<void()> fn;
    };
    struct WaitSource {
        int token;
        std::function<void(WaitPlan&)> fn;
    };
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<SceneLoad> progress;
    };

    static bool Findable(const Component* c, bool includeInactive) {
        return c && !c->destroyPending_ && !c->gameObject_->destroyPending_ &&
               (includeInactive || c->gameObject_->activeInHierarchy_);
    }
    const Scene* FindScene(int buildIndex) const;
    const Scene* FindScene(std::string_view name) const;
    std::shared_ptr<SceneLoad> QueueLoad(const Scene* scene, std::string_view what);

    void Register(Component& component);
    void Wake(Component& component);
    void WakeTree(GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void DisableComponent(Component& component);
    void TearDown(GameObject& object);
    void Free(GameObject& object);
    void FreeComponent(Component& component);
    // The step of one component that runs now (its Start, Update or a notification). The name
    // of its object is read only when the step fails: from the object, or, when a destroy at once
    // inside the step has freed the component, from the copy that the destroy kept here.
    struct RunningStep {
        Component* component = nullptr;  // null once freed during the step
        std::string freedOwner;
        RunningStep* outer = nullptr;  // a step that runs another world step inside it
    };
    void KeepOwnerIfRunning(const Component& component, const std::string& owner);
    static const std::string& OwnerOf(const RunningStep& step);
    void RunUpdates();
    void Notify(const char* what, const std::function<void(Component&)>& notify);
    void RunDeferredDestroys();
    void RunHooks(FrameStage stage);
    void ProcessPendingLoad();

    World* previous_;
    Clock clock_;
    TaskScheduler tasks_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    RunningStep* running_ = nullptr;      // the innermost step that runs now
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<Scene> scenes_;
    std::optional<PendingLoad> pendingLoad_;
    int activeScene_ = -1;
    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    std::vector<WaitSource> waitSources_;
    bool animationRequested_ = false;  // in this frame, or a component waits for its Start
    LoopSleep sleep_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> builtObjects_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine

/*
 * Owns the scene objects, runs their life-cycle callbacks and drives the frames. Callbacks may
 * create, move or destroy objects at any step, so the walks here hold Refs, copy child lists and
 * index into vectors instead of keeping iterators. Destroyed components leave a null in
 * components_, and the list is compacted only between passes, which keeps registryIndex_ and
 * running loops valid. Run measures real time, calls RunFrame, then asks PlanWait how long the
 * loop may sleep before the next frame.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <chrono>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Held per thread; worlds nest through previous_, so the end of the newest brings back the one
// before.
thread_local World* currentWorld = nullptr;

}  // namespace

World::World() : previous_(currentWorld), tasks_(clock_) {
    currentWorld = this;
}

World::~World() {
    tearingDown_ = true;
    // Takes top objects first so that children go with their parents. The scan restarts after each
    // destroy because callbacks may change objects_; objects created in OnDestroy are taken too.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto& o : objects_)
            if (!o->parent_) {
                root = o.get();
                break;
            }
        if (!root) root = objects_.front().get();
        DestroyImmediate(*root);
    }
    tasks_.StopAll();
    if (currentWorld == this) currentWorld = previous_;
}

// Valid only while a World exists on this thread; TryCurrent returns null when there is none.
World& World::Current() {
    return *currentWorld;
}
World* World::TryCurrent() {
    return currentWorld;
}

// Objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    // Plain new, because the constructor is private to GameObject and its friends, which
    // make_unique is not.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        // A new object has its own flag set, so its effective state is just the parent's. No
        // callbacks are due, as it has no components yet.
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    if (buildDepth_ > 0) builtObjects_.push_back(&object);
    return object;
}

void World::Register(Component& component) {
    // The index lets a later free clear this slot without a search.
    component.registryIndex_ = components_.size();
    components_.push_back(&component);
}

// Both flags are set before their callback, so a nested call does not run it twice. A disabled
// component still gets Awake; its OnEnable waits until it is enabled. The second test reads the
// state afresh because Awake may have disabled the component or deactivated its object.
void World::Wake(Component& c) {
    if (c.destroyPending_ && tearingDown_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableCalled_ && c.gameObject_->activeInHierarchy_) {
        c.enableCalled_ = true;
        // Its Start comes with the next frame's updates.
        if (!c.started_) animationRequested_ = true;
        c.OnEnable();
    }
}

void World::WakeTree(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    Ref<GameObject> self(&object);
    // The size is read again on each turn since Awake may add components. Those were already woken
    // by Attach, and their flags make this second visit do nothing.
    for (std::size_t i = 0; i < object.components_.size() && self; ++i)
        Wake(*object.components_[i]);
    if (!self) return;
    std::vector<Ref<GameObject>> children(object.children_.begin(), object.children_.end());
    for (auto& child : children)
        if (child) WakeTree(*child);
}

void World::Activate(GameObject& object) {
    // Set before the components wake, since Wake runs OnEnable only on an object that is active in
    // the hierarchy.
    object.activeInHierarchy_ = true;
    Ref<GameObject> self(&object);
    // During a build only the flags spread down the tree.
    if (buildDepth_ == 0) {
        for (std::size_t i = 0; i < object.components_.size() && self; ++i)
            Wake(*object.components_[i]);
    }
    if (!self) return;
    std::vector<Ref<GameObject>> children(object.children_.begin(), object.children_.end());
    // A child whose own flag is off stays inactive, and so does everything below it.
    for (auto& child : children)
        if (child && child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
}

void World::Deactivate(GameObject& object) {
    // Cleared first, so OnDisable already sees the object as inactive.
    object.activeInHierarchy_ = false;
    Ref<GameObject> self(&object);
    for (std::size_t i = 0; i < object.components_.size() && self; ++i) {
        Component& c = *object.components_[i];
        DisableComponent(c);
        tasks_.StopAllOf(&c);
    }
    if (!self) return;
    std::vector<Ref<GameObject>> children(object.children_.begin(), object.children_.end());
    for (auto& child : children)
        if (child && child->activeInHierarchy_) Deactivate(*child);
}

void World::DisableComponent(Component& c) {
    // Pairs the callbacks: a component whose OnEnable never ran gets no OnDisable, and a second
    // call does nothing.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.OnDisable();
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    // The whole subtree is marked, which hides it from the find methods at once, but only its top
    // is queued because destroying the top takes the children along.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyPending_ = true;
        for (auto* child : o.children_) mark(*child);
    };
    mark(object);
    pendingDestroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingDestroyComponents_.push_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
    Ref<GameObject> self(&object);
    // Callbacks run over the whole subtree while its objects still exist; memory is released
    // afterwards. A callback may itself have destroyed this object, hence the check before Free.
    TearDown(object);
    if (self) Free(object);
}

void World::DestroyImmediate(Component& component) {
    Ref<Component> self(&component);
    component.destroyPending_ = true;
    DisableComponent(component);
    tasks_.StopAllOf(&component);
    // OnDestroy answers Awake, so a component that was never woken does not get it.
    if (self && component.awoken_) component.OnDestroy();
    if (self) FreeComponent(component);
}

// Runs the disable and destroy steps of a subtree, children after their parent.
void World::TearDown(GameObject& object) {
    object.destroyPending_ = true;
    Ref<GameObject> self(&object);
    // Two passes: every component of the object is disabled and its tasks are stopped before the
    // first OnDestroy, so no sibling is still enabled when that runs.
    for (std::size_t i = 0; i < object.components_.size() && self; ++i) {
        Component& c = *object.components_[i];
        c.destroyPending_ = true;
        DisableComponent(c);
        tasks_.StopAllOf(&c);
    }
    for (std::size_t i = 0; i < object.components_.size() && self; ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_) c.OnDestroy();
    }
    if (!self) return;
    std::vector<Ref<GameObject>> children(object.children_.begin(), object.children_.end());
    for (auto& child : children)
        if (child) TearDown(*child);
}

// Children go first. Each call removes its object from the parent's list, which is why the loop
// over back() comes to an end.
void World::Free(GameObject& object) {
    while (!object.children_.empty()) Free(*object.children_.back());
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    for (auto& c : object.components_) {
        tasks_.StopAllOf(c.get());
        KeepOwnerIfRunning(*c, object.name_);
        // The slot is nulled, not erased: erasing would shift later components under a loop that
        // is running and make their stored indices wrong.
        components_[c->registryIndex_] = nullptr;
        c->Expire();
    }
    object.Expire();
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& o) { return o.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
}

void World::FreeComponent(Component& component) {
    // Taken before the component is freed, as the owner cannot be reached through it afterwards.
    GameObject& owner = *component.gameObject_;
    KeepOwnerIfRunning(component, owner.name_);
    components_[component.registryIndex_] = nullptr;
    component.Expire();
    std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    // LoadSceneNow tests the mark on top objects, so a child shares the fate of its root.
    object.survivesSceneLoad_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o.get();
    return nullptr;
}

World::BuildScope::BuildScope(World& world) : world_(world) {
    ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
    // An inner scope only lowers the count, for example from 2 to 1; the wake-up happens when it
    // reaches 0.
    if (--world_.buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    // Emptied before anything wakes, so that scopes opened by callbacks start with a list of their
    // own.
    built.swap(world_.builtObjects_);
    // Removes repeats: an object is recorded at creation and once more per component, so one with
    // two components is listed three times but kept once.
    std::vector<GameObject*> live;
    for (auto& o : built)
        if (o && std::find(live.begin(), live.end(), o.Get()) == live.end())
            live.push_back(o.Get());
    // Objects below another built object are left out, since WakeTree reaches them from above;
    // waking them on their own could put a child before its parent.
    auto builtAncestor = [&](GameObject* o) {
        for (auto* p = o->parent_; p; p = p->parent_)
            if (std::find(live.begin(), live.end(), p) != live.end()) return true;
        return false;
    };
    std::vector<Ref<GameObject>> tops;
    for (auto* o : live)
        if (!builtAncestor(o)) tops.emplace_back(o);
    for (auto& top : tops)
        if (top) world_.WakeTree(*top);
}

// Scenes ----------------------------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
    Scene scene{buildIndex, std::move(name), std::move(build)};
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) {
            s = std::move(scene);
            return;
        }
    scenes_.push_back(std::move(scene));
}

const World::Scene* World::FindScene(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const World::Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<SceneLoad> World::QueueLoad(const Scene* scene, std::string_view what) {
    auto progress = std::make_shared<SceneLoad>();
    if (!scene) {
        Log::Error("no scene " + std::string(what));
        // Reported as done, so code that waits on the progress does not wait forever.
        progress->isDone = true;
        return progress;
    }
    // The newest request wins. With scenes 1 and 2 asked for in one frame only 2 loads, yet the
    // progress of 1 is marked done to release its waiters.
    if (pendingLoad_) pendingLoad_->progress->isDone = true;
    pendingLoad_ = PendingLoad{scene->buildIndex, progress};
    return progress;
}

void World::LoadScene(int buildIndex) {
    QueueLoad(FindScene(buildIndex), std::to_string(buildIndex));
}
void World::LoadScene(std::string_view name) {
    QueueLoad(FindScene(name), name);
}
std::shared_ptr<const SceneLoad> World::LoadSceneAsync(int buildIndex) {
    return QueueLoad(FindScene(buildIndex), std::to_string(buildIndex));
}
std::shared_ptr<const SceneLoad> World::LoadSceneAsync(std::string_view name) {
    return QueueLoad(FindScene(name), name);
}

void World::LoadSceneNow(int buildIndex) {
    const Scene* scene = FindScene(buildIndex);
    if (!scene) {
        Log::Error("no scene " + std::to_string(buildIndex));
        return;
    }
    for (;;) {
        GameObject* doomed = nullptr;
        for (auto& o : objects_)
            if (!o->parent_ && !o->SurvivesSceneLoad()) {
                doomed = o.get();
                break;
            }
        if (!doomed) break;
        DestroyImmediate(*doomed);
    }
    std::erase(components_, nullptr);
    // Compacting moves the components, so their indices are rewritten. This would upset a pass
    // that walks the list, one reason not to call this from a frame step.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    activeScene_ = scene->buildIndex;
    Log::Info(scene->name);
    // A copy, because the builder may register scenes and so change scenes_ while it runs.
    SceneBuilder build = scene->build;
    // Lives until the function returns, so Awake and OnEnable run after the whole scene has been
    // built.
    BuildScope scope(*this);
    build(*this);
}

std::string World::ActiveSceneName() const {
    const Scene* scene = FindScene(activeScene_);
    return scene ? scene->name : std::string();
}

void World::UnloadUnusedAssets() {
    if (onUnloadUnusedAssets) onUnloadUnusedAssets();
}

void World::ProcessPendingLoad() {
    if (!pendingLoad_) return;
    PendingLoad load = std::move(*pendingLoad_);
    // Cleared before loading, so a load requested by the builder or by an Awake is kept for the
    // next frame instead of being lost.
    pendingLoad_.reset();
    LoadSceneNow(load.buildIndex);
    load.progress->isDone = true;
}

// Frame -----------------------------------------------------------------------------------

int World::AddFrameHook(FrameStage stage, std::function<void()> hook) {
    hooks_.push_back(Hook{nextHook_, stage, std::move(hook)});
    // Wait sources draw on the same counter, so a token is unique across both lists.
    return nextHook_++;
}

void World::RemoveFrameHook(int token) {
    std::erase_if(hooks_, [&](const Hook& h) { return h.token == token; });
}

void World::RunHooks(FrameStage stage) {
    // Runs over a copy because hooks may add or remove hooks: one added now first runs at a later
    // call, one removed now may still run this time.
    std::vector<Hook> hooks = hooks_;
    for (auto& hook : hooks) {
        if (hook.stage != stage) continue;
        try {
            hook.fn();
        } catch (...) {
            Log::Error("frame hook failed: " +
                       Log::Describe(std::current_exception()));
        }
    }
}

void World::KeepOwnerIfRunning(const Component& component, const std::string& owner) {
    // Walks all nested steps without stopping at a match, as the same component may be running in
    // more than one of them.
    for (RunningStep* step = running_; step; step = step->outer) {
        if (step->component != &component) continue;
        step->freedOwner = owner;
        step->component = nullptr;
    }
}

const std::string& World::OwnerOf(const RunningStep& step) {
    return step.component ? step.component->gameObject_->name_ : step.freedOwner;
}

void World::RunUpdates() {
    RunningStep step;
    step.outer = running_;
    running_ = &step;
    // Fixed at the start, so components added during the pass get their first Start and Update in
    // a later one.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->enabled_ || !c->awoken_ || !c->gameObject_->activeInHierarchy_) continue;
        step.component = c;
        try {
            if (!c->started_) {
                // Set before the call: a Start that throws is logged and not tried again, and
                // Update follows from the next frame.
                c->started_ = true;
                c->Start();
                // Start may have freed the component, so its slot is tested before c is touched;
                // it may also have disabled it or deactivated its object.
                if (!components_[i] || !c->enabled_ || !c->gameObject_->activeInHierarchy_)
                    continue;
            }
            c->Update();
        } catch (...) {
            Log::Error("'" + OwnerOf(step) +
                       "' failed: " + Log::Describe(std::current_exception()));
        }
    }
    running_ = step.outer;
}

void World::Notify(const char* what, const std::function<void(Component&)>& notify) {
    RunningStep step;
    step.outer = running_;
    running_ = &step;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Unlike RunUpdates, this does not look at started_, so a notification can reach a
        // component before its Start.
        if (!c || !c->enabled_ || !c->awoken_ || !c->gameObject_->activeInHierarchy_) continue;
        step.component = c;
        try {
            notify(*c);
        } catch (...) {
            Log::Error("'" + OwnerOf(step) + "' failed in " + what + ": " +
                       Log::Describe(std::current_exception()));
        }
    }
    running_ = step.outer;
}

void World::NotifyPause(bool paused) {
    Notify("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyFocus(bool focused) {
    Notify("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::NotifyQuit() {
    Notify("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void World::RunDeferredDestroys() {
    // Repeats because OnDestroy may queue more destroys; these are carried out in the same frame.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingDestroyComponents_);
        for (auto& c : components)
            if (c) DestroyImmediate(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingDestroyObjects_);
        for (auto& o : objects)
            if (o) DestroyImmediate(*o);
    }
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
}

void World::RunFrame(double realSeconds) {
    RunFrame(realSeconds, realSeconds);
}

void World::RunFrame(double realSeconds, double deltaSeconds) {
    clock_.BeginFrame(realSeconds, deltaSeconds);
    // Cleared before the frame's work, so that what remains set afterwards was asked for during
    // this frame and keeps the loop from resting.
    animationRequested_ = false;
    ProcessPendingLoad();
    RunHooks(FrameStage::Input);
    RunUpdates();
    tasks_.RunDue();
    RunDeferredDestroys();
    tasks_.RunEndOfFrame();
    RunHooks(FrameStage::Render);
}

void World::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) RunFrame(dt);
}

void World::AdvanceSeconds(double seconds, double dt) {
    // The small margin absorbs rounding: sixty steps of 1/60 may add up to just under 1, which
    // would otherwise cost one more frame. dt must be above zero for the loop to end.
    const double end = clock_.RealTime() + seconds - 1e-9;
    while (clock_.RealTime() < end) RunFrame(dt);
}

void World::Run(std::optional<long> maxFrames) {
    using Steady = std::chrono::steady_clock;
    auto last = Steady::now();
    // The start of the last frame that came at the frame rate: the first frame that something
    // moves in after a rest runs at once, the next ones keep to the rate.
    auto paced = last - std::chrono::hours(1);
    // The first frame has no earlier one to measure from, so it is given a nominal 1/60 s.
    double real = 1.0 / 60.0;
    double delta = real;
    for (long frame = 0; !quitRequested_ && (!maxFrames || frame < *maxFrames); ++frame) {
        RunFrame(real, delta);
        if (quitRequested_) break;
        // A target rate of zero or less gives no interval, so pacing adds no wait.
        const double interval =
            clock_.TargetFrameRate() > 0 ? 1.0 / clock_.TargetFrameRate() : 0.0;
        WaitPlan plan;
        if (maxFrames) {
            plan.Animate();
        } else {
            PlanWait(plan);
        }
        const double sincePaced =
            std::chrono::duration<double>(Steady::now() - paced).count();
        double sleep = plan.Timeout();
        // At 60 frames a second with 5 ms gone since the last paced frame, about 11.7 ms remain.
        // After a long rest the difference is negative, so no waiting is left.
        if (plan.Animating()) sleep = std::min(sleep, interval - sincePaced);
        sleep_.Sleep(sleep, plan.Sockets());
        const auto now = Steady::now();
        // Left alone after a rest, so the time since the last paced frame keeps growing and the
        // next moving frame comes at once.
        if (plan.Animating()) paced = now;
        real = std::chrono::duration<double>(now - last).count();
        const double step = interval > 0 ? interval : 1.0 / 60.0;
        // After a 3 s rest at 60 frames a second, real is 3 but delta is 1/60, so movement does
        // not jump.
        delta = plan.Animating() ? real : std::min(real, step);
        last = now;
    }
}

int World::AddWaitSource(std::function<void(WaitPlan&)> source) {
    waitSources_.push_back(WaitSource{nextHook_, std::move(source)});
    return nextHook_++;
}

void World::RemoveWaitSource(int token) {
    std::erase_if(waitSources_, [token](const WaitSource& s) { return s.token == token; });
}

void World::PlanWait(WaitPlan& plan) const {
    // Queued loads and destroys are carried out by a frame, so the loop must not rest while they
    // wait.
    if (animationRequested_ || pendingLoad_ || !pendingDestroyObjects_.empty() ||
        !pendingDestroyComponents_.empty())
        plan.Animate();
    tasks_.PlanWait(plan);
    for (const WaitSource& source : waitSources_) {
        try {
            source.fn(plan);
        } catch (...) {
            Log::Error("wait source failed: " +
                       Log::Describe(std::current_exception()));
            // A source that failed may not have stated its needs, so frames keep coming rather
            // than risk sleeping past them.
            plan.Animate();
        }
    }
}

}  // namespace engine

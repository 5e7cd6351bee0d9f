#include "engine/core/app.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr double kTimeSlack = 1e-5;
constexpr int kMaxPhysicsStepsPerFrame = 32;

std::string DescribeFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string KnownScenes(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "\"" : ", \"") + name + "\"";
    return out.empty() ? "none" : out;
}

}  // namespace

namespace {

// The home folder of the account running us, as the user database has it; empty when none.
std::string AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

}  // namespace

std::string DefaultDataFolder(std::string_view applicationName) {
    // Only absolute folders count: the base directory rules ignore a relative XDG_DATA_HOME, and
    // a relative folder would move with the working directory from run to run.
    const auto absolute = [](const char* folder) { return folder && folder[0] == '/'; };
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg)) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); absolute(home)) {
        base.append(home).append("/.local/share");
    } else if (const std::string account = AccountHome(); absolute(account.c_str())) {
        base.append(account).append("/.local/share");
    } else {
        // No home at all (a bare service account): still one folder per user, run after run.
        base.append("/tmp/").append(std::to_string(::getuid()));
        return base.append("-").append(applicationName);
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base != "/") base.push_back('/');
    return base.append(applicationName);
}

App::App(std::unique_ptr<RealClock> clock)
    : clock_(std::move(clock)),
      routines_(*this),
      persistent_(std::make_unique<Scene>(*this, kPersistentSceneName)),
      dataFolder_(DefaultDataFolder(kDefaultApplicationName)) {
    realStart_ = clock_->Now();
    // Destroying things in a running scene should not reach the heap for its bookkeeping.
    destroyQueue_.reserve(64);
    componentDestroyQueue_.reserve(64);
    deadObjects_.reserve(64);
    deadComponents_.reserve(64);
    subtreeScratch_.reserve(64);
}

App::~App() {
    // Components get their OnDisable and OnDestroy on shutdown too; a failure there is reported.
    try {
        UnloadActiveScene();
        for (SceneObject* root : persistent_->RootObjects()) DestroyObjectNow(*root);
    } catch (...) {
        ReportException("shutdown", std::current_exception());
    }
    CloseComponentHoles();
    deadObjects_.clear();
    deadComponents_.clear();
    // A service may use services made before it, never after.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
}

// ---------------------------------------------------------------------------------------------
// The frame

void App::RunFrame(float frameSeconds) {
    if (inFrame_) throw std::logic_error("RunFrame called from inside a frame");
    inFrame_ = true;
    BeginFrame(frameSeconds);
    RunHooks(FramePhase::Input);
    RunStarts();
    RunPhysics();
    RunStarts();
    RunUpdates();
    routines_.Step();
    RunHooks(FramePhase::Tweens);
    RunLateUpdates();
    RunHooks(FramePhase::Draw);
    FlushDestruction();
    ApplySceneLoad();
    inFrame_ = false;
}

void App::BeginFrame(float frameSeconds) {
    const float unscaled = frameSeconds > 0.0f ? frameSeconds : 0.0f;
    const float capped = std::min(unscaled, time_.maximumDeltaTime_);
    time_.frameCount_++;
    time_.unscaledDeltaTime_ = unscaled;
    time_.deltaTime_ = capped * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    time_.unscaledTime_ += unscaled;
    time_.realtime_ = clock_->Now() - realStart_;
}

void App::RunHooks(FramePhase phase) {
    for (size_t i = 0, n = hooks_.size(); i < n; ++i) {
        Hook& hook = *hooks_[i];
        if (hook.removed || hook.phase != phase) continue;
        try {
            hook.fn();
        } catch (...) {
            ReportException("frame hook", std::current_exception());
        }
    }
}

void App::ReportHookFailure(const Component* component, const char* hook,
                            std::exception_ptr failure) {
    ReportException(std::string(hook) + " of " + component->Describe(), failure);
}

void App::RunStarts() {
    // Start may enable further components: they start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Disabled again or destroyed first: it is queued again when enabled.
        if (c->started_ || !c->activeFlag_ || c->destroyed_) continue;
        c->started_ = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    startQueue_.clear();
}

void App::RunPhysics() {
    const double step = time_.fixedDeltaTime_;
    if (step <= 0.0) return;
    int steps = 0;
    while (time_.fixedTime_ + step <= time_.time_ + kTimeSlack) {
        if (++steps > kMaxPhysicsStepsPerFrame) {
            time_.fixedTime_ = time_.time_;  // drop the backlog rather than spiral
            break;
        }
        time_.fixedTime_ += step;
        time_.inFixedStep_ = true;
        RunPhase<&Component::wantsFixedUpdate_>(fixedUpdaters_, "FixedUpdate",
                                                [](Component* c) { c->FixedUpdate(); });
        RunHooks(FramePhase::PhysicsStep);
        time_.inFixedStep_ = false;
    }
}

template <bool Component::*Wants, class Call>
void App::RunPhase(std::vector<Component*>& list, const char* hook, Call call) {
    // Components added meanwhile wait for the next frame: the length is read once.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->Ticks()) continue;
        Guarded(c, hook, [c, &call] { call(c); });
        if (!(c->*Wants)) {
            list[i] = nullptr;
            componentsHaveHoles_ = true;
        }
    }
}

void App::RunUpdates() {
    RunPhase<&Component::wantsUpdate_>(updaters_, "Update", [](Component* c) { c->Update(); });
}

void App::RunLateUpdates() {
    RunPhase<&Component::wantsLateUpdate_>(lateUpdaters_, "LateUpdate",
                                           [](Component* c) { c->LateUpdate(); });
}

// ---------------------------------------------------------------------------------------------
// Destruction

void App::Destroy(SceneObject& object) {
    if (object.destroyed_ || object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void App::Destroy(Component& component) {
    if (component.destroyed_ || component.destroyQueued_) return;
    component.destroyQueued_ = true;
    componentDestroyQueue_.push_back(&component);
}

void App::DestroyImmediate(SceneObject& object) {
    DestroyObjectNow(object);
}

void App::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
}

void App::DestroyObjectNow(SceneObject& object) {
    if (object.destroyed_) return;
    // The subtree goes at the end of a reused list; hooks that destroy more objects append
    // their own subtrees after it and take them off again before this one is done.
    const size_t first = subtreeScratch_.size();
    subtreeScratch_.push_back(&object);
    for (size_t i = first; i < subtreeScratch_.size(); ++i)
        for (SceneObject* child : subtreeScratch_[i]->children_) subtreeScratch_.push_back(child);
    const size_t last = subtreeScratch_.size();
    for (size_t i = first; i < last; ++i) subtreeScratch_[i]->destroyed_ = true;
    object.RefreshActivation();  // OnDisable across the subtree, routines stopped
    for (size_t k = first; k < last; ++k) {
        SceneObject* o = subtreeScratch_[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            routines_.StopAll(c);
            // Held only when an OnDisable turned the component back on: the destroyed hear nothing.
            c->Unsubscribe();
            if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            Unregister(c);
        }
    }
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    }
    for (size_t k = first; k < last; ++k) {
        SceneObject* o = subtreeScratch_[k];
        if (auto owned = o->scene_->Release(o)) deadObjects_.push_back(std::move(owned));
    }
    subtreeScratch_.resize(first);
}

void App::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    Component* c = &component;
    if (c->activeFlag_) c->BecomeInactive(*this);
    c->destroyed_ = true;
    routines_.StopAll(c);
    c->Unsubscribe();
    if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    Unregister(c);
    auto& owned = c->object_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
    if (it != owned.end()) {
        deadComponents_.push_back(std::move(*it));
        owned.erase(it);
        ++c->object_->componentsVersion_;
    }
}

void App::Unregister(Component*) {
    // The lists keep a destroyed component, which every loop over them skips, until the end of
    // the frame closes its holes in one sweep: searching them for each component made tearing
    // down a scene quadratic.
    componentsHaveHoles_ = true;
}

void App::CloseComponentHoles() {
    if (!componentsHaveHoles_) return;
    const auto gone = [](const Component* c) { return !c || c->destroyed_; };
    for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
        std::erase_if(*list, gone);
    std::erase_if(startQueue_, gone);
    componentsHaveHoles_ = false;
}

void App::FlushDestruction() {
    // OnDestroy may destroy more: drain both queues until they stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        for (size_t i = 0; i < destroyQueue_.size(); ++i) DestroyObjectNow(*destroyQueue_[i]);
        destroyQueue_.clear();
        for (size_t i = 0; i < componentDestroyQueue_.size(); ++i)
            DestroyComponentNow(*componentDestroyQueue_[i]);
        componentDestroyQueue_.clear();
    }
    // The lists let go of the destroyed before their memory goes.
    CloseComponentHoles();
    deadObjects_.clear();
    deadComponents_.clear();
    if (active_) active_->CloseHoles();
    persistent_->CloseHoles();
    if (hooksRemoved_) {
        std::erase_if(hooks_, [](const auto& hook) { return hook->removed; });
        hooksRemoved_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void App::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool App::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> App::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

bool App::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + std::string(name) +
                   "\" (known: " + KnownScenes(SceneNames()) + ")");
        return false;
    }
    pendingScene_ = std::string(name);
    hasPendingScene_ = true;
    return true;
}

void App::LoadSceneNow(std::string_view name) {
    if (inFrame_) throw std::logic_error("LoadSceneNow called inside a frame; use LoadScene");
    auto it = builders_.find(name);
    if (it == builders_.end())
        throw std::invalid_argument("no scene named \"" + std::string(name) +
                                    "\" (known: " + KnownScenes(SceneNames()) + ")");
    FlushDestruction();
    UnloadActiveScene();
    FlushDestruction();
    BuildScene(std::make_unique<Scene>(*this, it->first), it->second);
}

void App::ApplySceneLoad() {
    if (!hasPendingScene_) return;
    hasPendingScene_ = false;
    auto it = builders_.find(pendingScene_);
    UnloadActiveScene();
    FlushDestruction();
    try {
        BuildScene(std::make_unique<Scene>(*this, it->first), it->second);
    } catch (...) {
        ReportException("building scene \"" + it->first + "\"", std::current_exception());
    }
}

void App::UnloadActiveScene() {
    if (!active_) return;
    for (SceneObject* root : active_->RootObjects()) DestroyObjectNow(*root);
    active_.reset();
}

void App::BuildScene(std::unique_ptr<Scene> scene, const SceneBuilder& builder) {
    Scene& built = *scene;
    active_ = std::move(scene);
    ++sceneLoads_;
    built.building_ = true;
    std::exception_ptr failure;
    try {
        builder(built);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        try {
            for (const auto& hook : sceneBuiltHooks_) hook(built);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    built.building_ = false;
    // Awake and OnEnable in creation order, now that every field is set. The builder or Awake may
    // move objects to the persistent scene, so walk a copy that includes those; activation runs
    // only the hooks still owed, so objects that were already there are left as they are.
    std::vector<SceneObject*> created;
    created.reserve(persistent_->Objects().size() + built.Objects().size());
    for (const auto& object : persistent_->Objects()) created.push_back(object.get());
    for (const auto& object : built.Objects()) created.push_back(object.get());
    for (SceneObject* object : created)
        if (!object->destroyed_ && object->activeInHierarchy_) object->ActivateComponents();
    if (failure) std::rethrow_exception(failure);
}

void App::DontDestroyOnLoad(SceneObject& object) {
    if (object.parent_) {
        Log::Warning("DontDestroyOnLoad needs a root object; \"" + object.Path() +
                     "\" has a parent");
        return;
    }
    if (object.scene_ == persistent_.get() || object.destroyed_) return;
    std::vector<SceneObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (SceneObject* child : subtree[i]->children_) subtree.push_back(child);
    Scene& from = *object.scene_;
    for (SceneObject* o : subtree) persistent_->Adopt(from.Release(o));
}

// ---------------------------------------------------------------------------------------------
// Hooks, errors, platform

App::HookId App::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const HookId id = nextHookId_++;
    hooks_.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook)}));
    return id;
}

void App::RemoveFrameHook(HookId id) {
    for (auto& hook : hooks_) {
        if (hook->id == id) {
            hook->removed = true;
            hooksRemoved_ = true;
        }
    }
}

void App::ReportException(std::string_view where, std::exception_ptr failure) {
    if (exceptionHandler_) {
        exceptionHandler_(where, failure);
        return;
    }
    Log::Error("exception in " + std::string(where) + ": " + DescribeFailure(failure));
}

void App::SetDataFolder(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    dataFolder_ = std::move(folder);
}

}  // namespace engine

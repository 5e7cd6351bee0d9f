#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/app_service.h"
#include "engine/core/random.h"
#include "engine/core/real_clock.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

/// Fills a freshly created scene: the scene's "editor".
using SceneBuilder = std::function<void(Scene&)>;

/// The points of a frame where engine systems outside the core (input, physics, tweens, drawing)
/// plug in.
enum class FramePhase { Input, PhysicsStep, Tweens, Draw };

/// The running game: loaded scenes, time, randomness, routines and the frame loop.
///
/// One frame (RunFrame), in order:
///   1. input hooks                    2. Start of components that have not started
///   3. physics steps at the fixed step: FixedUpdate, then the physics hooks
///   4. Start of components created during physics   5. Update
///   6. routines   7. tween hooks   8. LateUpdate   9. draw hooks
///  10. deferred destruction, then memory of destroyed objects freed
///  11. a requested scene load
class App {
public:
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    explicit App(std::unique_ptr<RealClock> clock = std::make_unique<SteadyClock>());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs one frame that lasted frameSeconds of unscaled time.
    void RunFrame(float frameSeconds);
    bool InFrame() const { return inFrame_; }

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return routines_; }
    RealClock& Clock() { return *clock_; }

    // --- Scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Registered scene names, sorted.
    std::vector<std::string> SceneNames() const;
    /// Asks for a scene to replace the active one at the end of this frame. An unknown name logs an
    /// error naming the known scenes, changes nothing and returns false.
    bool LoadScene(std::string_view name);
    /// Loads a scene at once; only outside a frame (start-up, tests). Throws std::invalid_argument
    /// for an unknown name.
    void LoadSceneNow(std::string_view name);
    /// The scene loaded by name last, or nullptr before the first load.
    Scene* ActiveScene() const { return active_.get(); }
    /// Holds objects that survive scene loads.
    Scene& PersistentScene() { return *persistent_; }
    /// Moves a root object (with its children) to the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);
    int SceneLoadCount() const { return sceneLoads_; }

    /// Live components of type T in the loaded scenes, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->IsDestroyed()) continue;
            if (!includeInactive && !c->IsActiveAndEnabled()) continue;
            if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || c->IsDestroyed()) continue;
            if (!includeInactive && !c->IsActiveAndEnabled()) continue;
            if (auto* t = ComponentCast<T>(c)) return t;
        }
        return nullptr;
    }

    // --- Destruction ---
    /// Destroys at the end of this frame; the object keeps running until then.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Disables, calls OnDestroy and detaches at once; memory is freed at the end of the frame, so
    /// a handler still held by a running raise never points into freed memory.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // --- Hooks and errors ---
    using HookId = uint64_t;
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);
    /// Called with every scene a builder has made, before its objects wake (the asset binder).
    void AddSceneBuiltHook(std::function<void(Scene&)> hook) {
        sceneBuiltHooks_.push_back(std::move(hook));
    }

    /// Called with a failure escaping a lifecycle hook, routine or frame hook; the frame goes on.
    /// The default logs an error naming where it happened.
    using ExceptionHandler = std::function<void(std::string_view where, std::exception_ptr)>;
    void SetExceptionHandler(ExceptionHandler handler) { exceptionHandler_ = std::move(handler); }
    void ReportException(std::string_view where, std::exception_ptr failure);
    /// Runs one callback of a component (a lifecycle hook, a trigger or pointer callback); a
    /// failure is reported naming the hook and the component, and the engine goes on.
    template <class Fn>
    void Guarded(const Component* component, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            ReportHookFailure(component, hook, std::current_exception());
        }
    }
    void ReportHookFailure(const Component* component, const char* hook,
                           std::exception_ptr failure);

    /// The app's one T (an AppService constructed from the App), made on first use.
    template <class T>
    T& Service() {
        static_assert(std::is_base_of_v<AppService, T>, "services derive from engine::AppService");
        // A slot per service type, numbered once per program: a lookup is an index. Atomic,
        // because apps on other threads may number their first services at the same moment.
        static const size_t slot = nextServiceSlot_.fetch_add(1);
        if (slot >= services_.size()) services_.resize(slot + 1);
        if (!services_[slot]) {
            services_[slot] = std::make_unique<T>(*this);
            serviceOrder_.push_back(slot);
        }
        return static_cast<T&>(*services_[slot]);
    }

    // --- Platform ---
    /// The writable folder for saved data, without a trailing separator.
    const std::string& DataFolder() const { return dataFolder_; }
    void SetDataFolder(std::string folder);
    /// From now on the app's saved data lives in memory only: nothing reads or writes the data
    /// folder (a replay, which must leave the player's files as they are).
    void KeepDataInMemory() { dataInMemory_ = true; }
    bool DataInMemory() const { return dataInMemory_; }
    /// Frames per second the app asks the platform for; -1 means the platform's default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Whether anyone will see the app's world; a run that draws nothing says no, so that its
    /// scenes can leave out what only shows.
    bool Shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }

private:
    friend class Component;
    friend class SceneObject;
    friend class Scene;

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };

    void BeginFrame(float frameSeconds);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunPhysics();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestruction();
    void ApplySceneLoad();

    void Register(Component* component) {
        components_.push_back(component);
        fixedUpdaters_.push_back(component);
        updaters_.push_back(component);
        lateUpdaters_.push_back(component);
    }
    // Runs one per-frame phase over its list; a component whose kind has nothing to do in it
    // leaves the list, so a frame only visits what works.
    template <bool Component::*Wants, class Call>
    void RunPhase(std::vector<Component*>& list, const char* hook, Call call);
    void QueueStart(Component* component) { startQueue_.push_back(component); }
    void Unregister(Component* component);
    void CloseComponentHoles();
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void UnloadActiveScene();
    void BuildScene(std::unique_ptr<Scene> scene, const SceneBuilder& builder);

    std::unique_ptr<RealClock> clock_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    int sceneLoads_ = 0;

    // Every component of the loaded scenes in creation order; destroyed ones stay in place (and
    // are skipped) until the end of the frame so that loops over the list never skip or repeat an
    // entry. The phase lists also hold nullptr where a component left them.
    std::vector<Component*> components_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    bool componentsHaveHoles_ = false;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<SceneObject*> subtreeScratch_;

    // Owned one by one so that a hook added while hooks run never moves a running one.
    std::vector<std::unique_ptr<Hook>> hooks_;
    std::vector<std::function<void(Scene&)>> sceneBuiltHooks_;
    bool hooksRemoved_ = false;
    HookId nextHookId_ = 1;
    ExceptionHandler exceptionHandler_;
    std::vector<std::unique_ptr<AppService>> services_;
    std::vector<size_t> serviceOrder_;  // slots in the order made; they go in reverse
    inline static std::atomic<size_t> nextServiceSlot_{0};
    // Until the game names its folder an app keeps its data under a name of no game's.
    static constexpr const char* kDefaultApplicationName = "engine-app";
    std::string dataFolder_;
    bool dataInMemory_ = false;
    int targetFrameRate_ = -1;
    bool shown_ = true;
    bool inFrame_ = false;
    double realStart_ = 0.0;
};

/// An application's per-user data folder when no platform layer reports one, always absolute:
/// $XDG_DATA_HOME/NAME, else $HOME/.local/share/NAME, else the same under the account's home in
/// the user database, else /tmp/UID-NAME. Relative values of the variables are ignored.
std::string DefaultDataFolder(std::string_view applicationName);

}  // namespace engine

#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "progress/singleton_registry.h"

namespace progress {

/// Base of a component class T (class T : public Singleton<T>) of which an app has one instance,
/// found in the loaded scenes or made on first request and kept across scene loads. The state
/// (_instance, _lock, applicationIsQuitting) is per app, in its SingletonRegistry.
template <class T>
class Singleton : public engine::Component {
public:
    /// The one T of the app: the instance already known, else the one T awake in the loaded
    /// scenes, else a new one on an object "(singleton) T" kept across scene loads. nullptr, with a
    /// warning, once a T has been destroyed. With several T in the scenes, logs an error and
    /// uses the first.
    static T* Instance(engine::App& app);

    /// Marks the app as quitting for T: every later Instance request returns nullptr. A T that
    /// overrides OnDestroy calls this one.
    void OnDestroy() override;

    ~Singleton() override;

protected:
    Singleton() = default;

private:
    static std::shared_ptr<SingletonState> State(engine::App& app) {
        return app.Service<SingletonRegistry>().StateOf(typeid(T));
    }
    void Hold(const std::shared_ptr<SingletonState>& state) { heldBy_ = state; }
    /// The T of the loaded scenes that have woken on an active object, in creation order. Only
    /// these have run their creation step (the save singleton's: reading the file); one on an
    /// inactive object would bring its defaults instead.
    static std::vector<T*> AwakeInstances(const engine::App& app);

    // The state this component is the instance of. A component freed without OnDestroy (it was
    // never active) clears _instance through it, so the state never points into freed memory.
    std::shared_ptr<SingletonState> heldBy_;
};

template <class T>
T* Singleton<T>::Instance(engine::App& app) {
    const std::string name = SingletonTypeName(typeid(T));
    const std::shared_ptr<SingletonState> state = State(app);
    if (state->applicationIsQuitting) {
        engine::Log::Warning("[Singleton] Instance '" + name +
                             "' already destroyed on application quit. Won't create again - "
                             "returning null.");
        return nullptr;
    }
    std::lock_guard lock(state->_lock);
    // A destroyed instance whose OnDestroy did not call this one's is looked for anew.
    if (state->_instance && !state->_instance->IsDestroyed())
        return static_cast<T*>(state->_instance);

    const std::vector<T*> found = AwakeInstances(app);
    state->_instance = found.empty() ? nullptr : found.front();
    if (found.size() >= 2) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
    } else if (found.empty()) {
        // A scene being built would hold Awake back until its builder ends: make it elsewhere.
        engine::Scene* active = app.ActiveScene();
        engine::Scene& scene = active && !active->IsBuilding() ? *active : app.PersistentScene();
        engine::SceneObject& object = scene.CreateObject("(singleton) " + name);
        T& made = object.AddComponent<T>();  // its Awake runs here, before _instance is set
        state->_instance = &made;
        app.DontDestroyOnLoad(object);
        engine::Log::Info("[Singleton] An instance of " + name + " is needed in the scene, so '" +
                          object.Name() + " (SceneObject)' was created with " +
                          engine::App::kPersistentSceneName + ".");
    } else {
        engine::Log::Info("[Singleton] Using instance already created: " +
                          found.front()->Object().Name());
    }
    if (state->_instance) static_cast<T*>(state->_instance)->Hold(state);
    return static_cast<T*>(state->_instance);
}

template <class T>
std::vector<T*> Singleton<T>::AwakeInstances(const engine::App& app) {
    std::vector<T*> awake = app.FindObjectsOfType<T>(true);
    std::erase_if(awake,
                  [](const T* t) { return !t->Awoken() || !t->Object().ActiveInHierarchy(); });
    return awake;
}

template <class T>
void Singleton<T>::OnDestroy() {
    State(GetApp())->applicationIsQuitting = true;
}

template <class T>
Singleton<T>::~Singleton() {
    if (!heldBy_) return;
    std::lock_guard lock(heldBy_->_lock);
    if (heldBy_->_instance == this) heldBy_->_instance = nullptr;
}

}  // namespace progress

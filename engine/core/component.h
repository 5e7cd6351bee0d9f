#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/asset_field.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"

namespace engine {

class App;
class Random;
class SceneObject;
class Time;
class Transform;

/// A behaviour attached to a scene object. The engine calls the lifecycle hooks:
///   Awake        once, when the object is first active (after the scene builder set the fields)
///   OnEnable     each time it becomes enabled and its object active
///   Start        once, before its first physics step or per-frame update
///   FixedUpdate  every physics step        Update      every frame
///   LateUpdate   every frame, after all updates, routines and tweens
///   OnDisable    each time it stops being enabled and active
///   OnDestroy    once, when it is destroyed (only if Awake ran)
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    App& GetApp() const;
    const Time& GetTime() const;
    Random& GetRandom() const;

    bool Enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable or OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in its hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    /// Whether Awake has been called (true from the start of the call).
    bool Awoken() const { return awoken_; }

    /// Starts a routine owned by this component; its first step runs inside this call. Routines
    /// stop when the object is deactivated or the component destroyed (not when merely disabled).
    /// On an inactive object nothing starts and a warning is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// A short description for log lines: "ObjectName (TypeName)".
    std::string Describe() const;

    /// The shared assets this kind takes, filled by the asset binder when its scene is built.
    virtual std::span<const AssetField> AssetFields() const { return {}; }
    /// Keeps a component that lacks a required asset out of the game: it is disabled and never
    /// woken, so nothing ever dereferences the missing asset. Only before it has woken.
    void Withhold();
    bool Withheld() const { return withheld_; }

    /// The events this kind follows while it is enabled, in the order they are added. The engine
    /// adds them just before OnEnable and removes them just after OnDisable (or at destruction),
    /// each once; an entry whose member is empty when the component is enabled is skipped then.
    virtual std::span<const Subscription> Subscriptions() const { return {}; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the engine that this kind has nothing to do in that phase, so frames skip
    // it without a call from then on. An override calls them only to leave that phase for good.
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class App;
    friend class SceneObject;

    // True when it should receive per-frame and physics hooks.
    bool Ticks() const { return started_ && enabled_ && !destroyed_ && activeFlag_; }

    // The one way in and out of the enabled state: the flag, the declared subscriptions and
    // the hook, in the documented order.
    void BecomeActive(App& app);
    void BecomeInactive(App& app);
    void Subscribe();
    void Unsubscribe();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool withheld_ = false;
    // Whether OnEnable ran without a matching OnDisable yet.
    bool activeFlag_ = false;
    bool wantsFixedUpdate_ = true;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    // Bit i: entry i of Subscriptions() is added and owes its removal.
    std::uint64_t subscribed_ = 0;
};

}  // namespace engine

/*
 * Gives a component access to its object and app, and manages its enabled state and routines.
 * Transform, app, time and random are all reached through object_, so those calls need an attached
 * component. SetEnabled fires hooks itself only for an awoken component on an active object
 * outside scene building; otherwise it just records the flag.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

namespace engine {
Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
App& Component::GetApp() const {
    return object_->GetApp();
}
const Time& Component::GetTime() const {
    return GetApp().GetTime();
}
Random& Component::GetRandom() const {
    return GetApp().GetRandom();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void Component::Withhold() {
    // Once awoken, the call has no effect. Before that, withheld_ also makes later SetEnabled
    // calls return early, so they cannot enable the component again.
    if (awoken_) return;
    withheld_ = true;
    enabled_ = false;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_ || withheld_) return;
    enabled_ = enabled;
    if (!awoken_ || !object_->ActiveInHierarchy() || object_->GetScene().IsBuilding()) return;
    App& app = GetApp();
    if (enabled && !activeFlag_) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable.
        activeFlag_ = true;
        if (!started_) app.QueueStart(this);
        app.Guarded(this, "OnEnable", [this] { OnEnable(); });
    } else if (!enabled && activeFlag_) {
        activeFlag_ = false;
        app.Guarded(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !object_->ActiveInHierarchy()) {
        Log::Warning("routine not started: " + Describe() + " is inactive");
        return {};
    }
    return GetApp().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetApp().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetApp().Routines().StopAll(this);
}

std::string Component::Describe() const {
    return (object_ ? object_->Path() : std::string("?")) + " (" + ShortTypeName(typeid(*this)) +
           ")";
}

}  // namespace engine

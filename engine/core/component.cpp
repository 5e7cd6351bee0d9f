/*
 * Moves a component between active and inactive and keeps its event subscriptions in step.
 * SetEnabled stores the wish, and BecomeActive and BecomeInactive carry it out once the component
 * is awoken, its object active and its scene no longer building. activeFlag_ holds the state
 * reached, subscribed_ the table entries added. Routines, time and random numbers are reached
 * through the object's App.
 */
#include "engine/core/component.h"

#include <cstddef>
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

// Final while withheld_ stays set: SetEnabled then ignores requests. After Awake the call does
// nothing.
void Component::Withhold() {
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
        BecomeActive(app);
    } else if (!enabled && activeFlag_) {
        BecomeInactive(app);
    }
}

// The flag is set before the hook, so an OnEnable that disables its own component finds it true,
// and the nested BecomeInactive runs OnDisable and drops the subscriptions just made.
void Component::BecomeActive(App& app) {
    activeFlag_ = true;
    if (!started_) app.QueueStart(this);
    Subscribe();
    app.Guarded(this, "OnEnable", [this] { OnEnable(); });
}

void Component::BecomeInactive(App& app) {
    activeFlag_ = false;
    app.Guarded(this, "OnDisable", [this] { OnDisable(); });
    // An OnDisable that turned the component back on keeps what it listens to.
    if (!activeFlag_) Unsubscribe();
}

void Component::Subscribe() {
    const std::span<const Subscription> table = Subscriptions();
    constexpr std::size_t kMost = 64;  // the bits of subscribed_
    if (table.size() > kMost)
        Log::Error(Describe() + " lists " + std::to_string(table.size()) +
                   " subscriptions; only the first 64 are made");
    for (std::size_t i = 0; i < table.size() && i < kMost; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        // The bit is set only if add succeeds: with three entries and the second refused,
        // subscribed_ is 0b101, and the second is tried again at the next Subscribe.
        if (!(subscribed_ & bit) && table[i].add(*this)) subscribed_ |= bit;
    }
}

void Component::Unsubscribe() {
    if (!subscribed_) return;
    const std::span<const Subscription> table = Subscriptions();
    for (std::size_t i = 0; i < table.size() && subscribed_; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (!(subscribed_ & bit)) continue;
        // Cleared before the removal, so a nested call cannot remove the entry twice.
        subscribed_ &= ~bit;
        table[i].remove(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested: a disabled component on an active object may start routines.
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

#pragma once

#include <span>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "framework/i_game_event_listener.h"
#include "framework/typed_game_event.h"

namespace framework {

/// A scene component that follows an event while it is enabled and passes each raise on to its
/// response. An unassigned gameEvent is reported once per enabling and ignored.
template <class Event, class... Args>
class EventListenerComponent : public engine::Component, public IGameEventListener<Args...> {
public:
    /// The event to follow, assigned by the scene builder.
    Event* gameEvent = nullptr;
    /// Invoked with the arguments of every raise.
    engine::CallbackList<Args...> response;

    /// Invokes the response with the arguments.
    void OnEventRaised(engine::Param<Args>... values) override { response.Invoke(values...); }

    // Names the interface of this arity, so a subclass that also listens to another arity
    // still subscribes unambiguously.
    std::span<const engine::Subscription> Subscriptions() const override {
        static constexpr engine::Subscription subscriptions[] = {
            engine::Listen<&EventListenerComponent::gameEvent, IGameEventListener<Args...>>(),
        };
        return subscriptions;
    }

protected:
    EventListenerComponent() = default;

    void OnEnable() override {
        if (!gameEvent)
            engine::Log::Warning(Describe() + " has no gameEvent assigned and listens to nothing");
    }
};

/// Follows a one-argument event; concrete kinds such as FloatEventListener derive from it.
template <class T>
using TypeEventListener = EventListenerComponent<OneTypeGameEvent<T>, T>;

/// Follows a two-argument event.
template <class T1, class T2>
using TwoTypesEventListener = EventListenerComponent<TwoTypeGameEvent<T1, T2>, T1, T2>;

/// Follows a three-argument event.
template <class T1, class T2, class T3>
using ThreeTypesEventListener = EventListenerComponent<ThreeTypeGameEvent<T1, T2, T3>, T1, T2, T3>;

}  // namespace framework

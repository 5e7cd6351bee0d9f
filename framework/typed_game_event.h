#pragma once

#include "framework/game_event.h"
#include "framework/raise_observer.h"

namespace framework {

/// An event with one to three arguments. It is also a GameEvent: a typed raise calls the typed
/// listener objects, the typed actions, then the parameterless listener objects and actions.
/// The parameterless snapshot is taken only after the typed subscribers ran, so a parameterless
/// subscriber they add is called by the same raise.
template <class... Args>
class TypedGameEvent : public GameEvent {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 3,
                  "typed events take 1 to 3 arguments");

public:
    using Listener = IGameEventListener<Args...>;
    using ActionType = engine::Action<Args...>;

    using GameEvent::AddListener;
    using GameEvent::Raise;
    using GameEvent::RemoveListener;

    /// Calls every typed subscriber with the arguments, then every parameterless one.
    void Raise(engine::Param<Args>... args) {
        RaiseObserver::Notify(*this, args...);
        ++this->raising_;
        typedListeners_.TakeSnapshot();
        typedActions_.TakeSnapshot();
        typedListeners_.CallSnapshot([&](Listener* listener) { listener->OnEventRaised(args...); });
        typedActions_.CallSnapshot([&](const ActionType& action) { action(args...); });
        CallParameterless();
        --this->raising_;
    }

    /// Appends a typed listener object.
    void AddListener(Listener* listener) { typedListeners_.Add(listener, this->raising_ > 0); }
    /// Appends a typed action.
    void AddListener(ActionType action) { typedActions_.Add(action, this->raising_ > 0); }
    /// Removes the first occurrence of the typed listener object, if any.
    void RemoveListener(Listener* listener) {
        typedListeners_.Remove(listener, this->raising_ > 0);
    }
    /// Removes the first typed action equal to this one, if any.
    void RemoveListener(ActionType action) { typedActions_.Remove(action, this->raising_ > 0); }

    std::size_t SubscriberCount() const override {
        return GameEvent::SubscriberCount() + typedListeners_.Size() + typedActions_.Size();
    }

protected:
    TypedGameEvent() = default;

private:
    SubscriberList<Listener*> typedListeners_;
    SubscriberList<ActionType> typedActions_;
};

/// An event with one argument; concrete kinds such as FloatEvent derive from it.
template <class T>
using OneTypeGameEvent = TypedGameEvent<T>;

/// An event with two arguments.
template <class T1, class T2>
using TwoTypeGameEvent = TypedGameEvent<T1, T2>;

/// An event with three arguments.
template <class T1, class T2, class T3>
using ThreeTypeGameEvent = TypedGameEvent<T1, T2, T3>;

}  // namespace framework

#pragma once

#include "engine/core/asset.h"
#include "engine/core/delegate.h"
#include "framework/i_game_event_listener.h"
#include "framework/raise_observer.h"
#include "framework/subscriber_list.h"

namespace framework {

/// A parameterless event asset. Raising it calls its listener objects, then its actions, each in
/// subscription order, on snapshots taken at the start of the raise: a subscriber added during a
/// raise is first called by the next one, one removed during a raise is still called by it.
class GameEvent : public engine::Asset {
public:
    using engine::Asset::Asset;

    /// Calls every parameterless subscriber. Failures of subscribers reach the caller.
    void Raise() {
        RaiseObserver::Notify(*this);
        ++raising_;
        CallParameterless();
        --raising_;
    }

    /// Appends a listener object; it is called once per raise for each time it was added.
    void AddListener(IGameEventListener<>* listener) { listeners_.Add(listener, raising_ > 0); }
    /// Appends an action.
    void AddListener(engine::Action<> action) { actions_.Add(action, raising_ > 0); }
    /// Removes the first occurrence of the listener object, if any.
    void RemoveListener(IGameEventListener<>* listener) {
        listeners_.Remove(listener, raising_ > 0);
    }
    /// Removes the first action equal to this one, if any.
    void RemoveListener(engine::Action<> action) { actions_.Remove(action, raising_ > 0); }

    /// Subscribers of every kind held now (a subscriber added twice counts twice).
    virtual std::size_t SubscriberCount() const { return listeners_.Size() + actions_.Size(); }

protected:
    /// Raises of this event under way. A subscriber that throws leaves it raised, which only costs
    /// later subscription changes a copy of the list.
    int raising_ = 0;

    /// The parameterless part of a raise, which typed raises end with; tells no observer.
    void CallParameterless() {
        listeners_.TakeSnapshot();
        actions_.TakeSnapshot();
        listeners_.CallSnapshot([](IGameEventListener<>* listener) { listener->OnEventRaised(); });
        actions_.CallSnapshot([](const engine::Action<>& action) { action(); });
    }

private:
    SubscriberList<IGameEventListener<>*> listeners_;
    SubscriberList<engine::Action<>> actions_;
};

}  // namespace framework

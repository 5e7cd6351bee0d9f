#pragma once

#include "engine/core/delegate.h"

namespace framework {

/// An object that receives the raises of events of its arity (none to three arguments).
/// Events hold listener objects by pointer and compare them by identity.
template <class... Args>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;

    /// Called by each raise of an event this object is subscribed to.
    virtual void OnEventRaised(engine::Param<Args>... values) = 0;
};

}  // namespace framework

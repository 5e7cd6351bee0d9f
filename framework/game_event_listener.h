#pragma once

#include "framework/event_listener_component.h"
#include "framework/game_event.h"

namespace framework {

/// Passes each raise of an event (of any kind, through its parameterless part) to its response.
class GameEventListener final : public EventListenerComponent<GameEvent> {};

}  // namespace framework

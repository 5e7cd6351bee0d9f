#pragma once

#include "framework/event_listener_component.h"

namespace framework {

/// Passes each float raise of its event (a FloatEvent or a FloatVariable) to its response.
class FloatEventListener final : public TypeEventListener<float> {};

}  // namespace framework

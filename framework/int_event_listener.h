#pragma once

#include <cstdint>

#include "framework/event_listener_component.h"

namespace framework {

/// Passes each integer raise of its event (an IntEvent or an IntVariable) to its response.
class IntEventListener final : public TypeEventListener<int32_t> {};

}  // namespace framework

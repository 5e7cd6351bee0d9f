#pragma once

#include <string>

#include "framework/event_listener_component.h"

namespace framework {

/// Passes each raise of a two-string event to its response.
class String_StringEventListener final : public TwoTypesEventListener<std::string, std::string> {};

}  // namespace framework

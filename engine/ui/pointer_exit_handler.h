#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told when the pointer stops being over it, or leaves the screen.
class PointerExitHandler : public virtual PointerHandler {
public:
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

}  // namespace engine

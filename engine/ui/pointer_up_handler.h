#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told when the press it received ends, wherever the pointer is then.
class PointerUpHandler : public virtual PointerHandler {
public:
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace engine

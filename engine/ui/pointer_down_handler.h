#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told when a press begins on it.
class PointerDownHandler : public virtual PointerHandler {
public:
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace engine

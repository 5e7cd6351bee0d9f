#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told when a press that began on it ends on it, unless a drag took the press over.
class PointerClickHandler : public virtual PointerHandler {
public:
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine

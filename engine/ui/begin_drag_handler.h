#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told when a press on it has moved further than the drag threshold.
class BeginDragHandler : public virtual PointerHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

}  // namespace engine

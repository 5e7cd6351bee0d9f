#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told of each pointer movement of a drag it began.
class DragHandler : public virtual PointerHandler {
public:
    virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace engine

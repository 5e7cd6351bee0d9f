#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told when the press of its drag ends.
class EndDragHandler : public virtual PointerHandler {
public:
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine

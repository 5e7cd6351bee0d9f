#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// Told when the pointer comes over it.
class PointerEnterHandler : public virtual PointerHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

}  // namespace engine

#pragma once

#include "engine/core/component.h"
#include "framework/callback_list.h"

namespace framework {

/// Invokes its two callback lists each time it is enabled.
class OnEnableEventCaller final : public engine::Component {
public:
    CallbackList<> _event;
    /// Invoked after _event.
    CallbackList<> _secondEvent;

protected:
    void OnEnable() override;
};

}  // namespace framework

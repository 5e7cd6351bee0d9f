#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/component.h"

namespace framework {

/// Invokes its two callback lists each time it is enabled.
class OnEnableEventCaller final : public engine::Component {
public:
    engine::CallbackList<> _event;
    /// Invoked after _event.
    engine::CallbackList<> _secondEvent;

protected:
    void OnEnable() override;
};

}  // namespace framework

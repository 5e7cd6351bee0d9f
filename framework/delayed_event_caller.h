#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace framework {

/// Invokes its two callback lists a delay after each start: on enabling (when asked to) and on
/// each CallEvent. Every start is its own pending call; all of them end unfired with ForceStop
/// or when the object is deactivated or destroyed.
class DelayedEventCaller final : public engine::Component {
public:
    /// Seconds from a start to its call.
    float _delay = 0.0f;
    engine::CallbackList<> _response;
    /// Invoked after _response.
    engine::CallbackList<> _secondResponse;
    /// Whether enabling starts a delayed call.
    bool _callOnEnable = true;
    /// True: the delay runs in real time, unaffected by the time scale; false: in game time.
    bool _setUnscaledTime = true;

    /// Starts one more delayed call.
    void CallEvent();
    /// Ends every pending call of this component without invoking anything.
    void ForceStop();

protected:
    void OnEnable() override;

private:
    // The clock is chosen when the call starts, so a later change of _setUnscaledTime leaves
    // pending calls alone.
    engine::Routine DelayedCall(float delay, bool unscaled);
};

}  // namespace framework

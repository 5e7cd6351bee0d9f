#include "framework/delayed_event_caller.h"

namespace framework {

void DelayedEventCaller::OnEnable() {
    if (_callOnEnable) CallEvent();
}

void DelayedEventCaller::CallEvent() {
    StartRoutine(DelayedCall(_delay, _setUnscaledTime));
}

// This component starts no other routines, so stopping all of them stops exactly its calls.
void DelayedEventCaller::ForceStop() {
    StopAllRoutines();
}

engine::Routine DelayedEventCaller::DelayedCall(float delay, bool unscaled) {
    if (unscaled) {
        co_await engine::WaitForSecondsRealtime{delay};
    } else {
        co_await engine::WaitForSeconds{delay};
    }
    _response.Invoke();
    _secondResponse.Invoke();
}

}  // namespace framework

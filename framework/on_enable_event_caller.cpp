/*
 * Keeps no state between calls, so every re-enabling invokes both lists again.
 */
#include "framework/on_enable_event_caller.h"

namespace framework {

void OnEnableEventCaller::OnEnable() {
    _event.Invoke();
    _secondEvent.Invoke();
}

}  // namespace framework

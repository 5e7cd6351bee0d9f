#pragma once

namespace framework {

class GameEvent;

/// Watches every raise of every event and variable, for traces and debug overlays. At most one
/// observer is installed; when none is, a raise pays one predictable branch.
class RaiseObserver {
public:
    virtual ~RaiseObserver() = default;

    /// Called at the start of each raise, before any subscriber runs.
    virtual void OnRaised(const GameEvent& event) = 0;

    /// Installs the observer (not owned); nullptr removes it.
    static void Set(RaiseObserver* observer) { current_ = observer; }

    /// Tells the installed observer, if any, that the event is being raised.
    static void Notify(const GameEvent& event) {
        if (current_) [[unlikely]]
            current_->OnRaised(event);
    }

private:
    inline static RaiseObserver* current_ = nullptr;
};

}  // namespace framework

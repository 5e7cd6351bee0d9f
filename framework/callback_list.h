#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/param.h"

namespace framework {

/// An ordered list of calls configured by a scene builder (a button's click, a listener's
/// response). Changes made while Invoke runs take effect when the outermost Invoke returns, so a
/// call that edits the list never moves or destroys a function that is still running.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Param<Args>...)>;

    /// Appends a call.
    void AddListener(Callback callback) {
        if (invoking_ > 0) {
            pending_.push_back(std::move(callback));
        } else {
            callbacks_.push_back(std::move(callback));
        }
    }

    /// Removes every call.
    void RemoveAllListeners() {
        if (invoking_ > 0) {
            clearPending_ = true;
            pending_.clear();
        } else {
            callbacks_.clear();
        }
    }

    /// Calls each entry in its configured order with the arguments. A failing entry stops the
    /// rest and reaches the caller.
    void Invoke(Param<Args>... args) {
        const InvokeScope scope(*this);
        for (const Callback& callback : callbacks_) callback(args...);
    }

private:
    // Marks an Invoke in progress; the outermost one applies the deferred changes on the way
    // out, also when an entry throws.
    class InvokeScope {
    public:
        explicit InvokeScope(CallbackList& list) : list_(list) { ++list_.invoking_; }
        ~InvokeScope() {
            if (--list_.invoking_ == 0) list_.ApplyPending();
        }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;

    private:
        CallbackList& list_;
    };

    void ApplyPending() {
        if (clearPending_) callbacks_.clear();
        clearPending_ = false;
        for (Callback& callback : pending_) callbacks_.push_back(std::move(callback));
        pending_.clear();
    }

    std::vector<Callback> callbacks_;
    std::vector<Callback> pending_;
    int invoking_ = 0;
    bool clearPending_ = false;
};

}  // namespace framework

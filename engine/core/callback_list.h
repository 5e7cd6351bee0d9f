#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/delegate.h"

namespace engine {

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
            pending_.emplace_back(std::in_place_type<Callback>, std::move(callback));
        } else {
            callbacks_.push_back(std::move(callback));
        }
    }

    /// Removes the first call that was added as an action equal to this one, if any; calls added
    /// in any other form never match. A component unsubscribes by building its action anew.
    void RemoveListener(const Action<Args...>& action) {
        if (invoking_ > 0) {
            pending_.emplace_back(std::in_place_type<Action<Args...>>, action);
        } else {
            RemoveFirst(action);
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

    // Additions and removals in the order they were asked for.
    void ApplyPending() {
        if (clearPending_) callbacks_.clear();
        clearPending_ = false;
        for (auto& change : pending_) {
            if (auto* added = std::get_if<Callback>(&change)) {
                callbacks_.push_back(std::move(*added));
            } else {
                RemoveFirst(std::get<Action<Args...>>(change));
            }
        }
        pending_.clear();
    }

    void RemoveFirst(const Action<Args...>& action) {
        const auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const Callback& c) {
            const auto* bound = c.template target<Action<Args...>>();
            return bound && *bound == action;
        });
        if (it != callbacks_.end()) callbacks_.erase(it);
    }

    std::vector<Callback> callbacks_;
    std::vector<std::variant<Callback, Action<Args...>>> pending_;
    int invoking_ = 0;
    bool clearPending_ = false;
};

}  // namespace engine

#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/i_game_event_listener.h"

namespace framework::testing {

/// The calls subscribers received, in call order: "L:a(1.5)" for listener object a called with
/// 1.5, "A:b" for the parameterless action of b.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

/// A subscriber of one arity: a listener object and the owner of an action in one. It records
/// each call, then runs `then`, which tests use to change the event from inside a raise.
template <class... Args>
class Probe : public IGameEventListener<Args...> {
public:
    Probe(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}

    void OnEventRaised(engine::Param<Args>... values) override { Record("L:", values...); }
    void Handle(engine::Param<Args>... values) { Record("A:", values...); }

    /// The action of this probe; built anew each time, like a component unsubscribing.
    engine::Action<Args...> AsAction() {
        return engine::Action<Args...>::template Of<&Probe::Handle>(this);
    }
    IGameEventListener<Args...>* AsListener() { return this; }

    std::function<void()> then;

private:
    void Record(const char* kind, engine::Param<Args>... values) {
        std::ostringstream text;
        text << kind << name_;
        if constexpr (sizeof...(Args) > 0) {
            const char* separator = "(";
            ((text << separator << values, separator = ","), ...);
            text << ")";
        }
        log_.Add(text.str());
        if (then) then();
    }

    CallLog& log_;
    std::string name_;
};

/// Wraps a hook so that it runs on its first call only (a nested raise calls hooks again).
inline std::function<void()> Once(std::function<void()> hook) {
    return [hook = std::move(hook), done = false]() mutable {
        if (done) return;
        done = true;
        hook();
    };
}

}  // namespace framework::testing

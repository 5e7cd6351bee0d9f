#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "framework/value_text.h"

namespace framework {

class GameEvent;

/// The argument of a one-argument raise, as a trace wants it.
struct RaisedValue {
    enum class Kind { None, Bool, Int, Float, Text };
    Kind kind = Kind::None;
    bool boolValue = false;
    int64_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

/// Watches every raise of every event and variable, for traces and debug overlays. At most one
/// observer is installed; when none is, a raise pays one predictable branch.
class RaiseObserver {
public:
    virtual ~RaiseObserver() = default;
    /// Called at the start of each raise, before any subscriber runs.
    virtual void OnRaised(const GameEvent& event) = 0;
    /// Called instead of OnRaised for a raise with one argument; by default forgets the value.
    virtual void OnRaisedValue(const GameEvent& event, const RaisedValue& /*value*/) {
        OnRaised(event);
    }

    /// Installs the observer (not owned); nullptr removes it.
    static void Set(RaiseObserver* observer) { current_ = observer; }
    static bool Installed() { return current_ != nullptr; }
    /// The installed observer, so that another may pass raises on to it.
    static RaiseObserver* Current() { return current_; }

    /// Tells the installed observer, if any, that the event is being raised.
    static void Notify(const GameEvent& event) {
        if (current_) [[unlikely]]
            current_->OnRaised(event);
    }

    /// Tells the installed observer, if any, of a raise with these arguments.
    template <class... Args>
    static void Notify(const GameEvent& event, const Args&... args) {
        if (!current_) [[likely]]
            return;
        if constexpr (sizeof...(Args) == 1)
            current_->OnRaisedValue(event, ValueOf(args...));
        else
            current_->OnRaised(event);
    }

private:
    template <class T>
    static RaisedValue ValueOf(const T& value) {
        RaisedValue out;
        if constexpr (std::is_same_v<T, bool>) {
            out.kind = RaisedValue::Kind::Bool;
            out.boolValue = value;
        } else if constexpr (std::is_integral_v<T>) {
            out.kind = RaisedValue::Kind::Int;
            out.intValue = value;
        } else if constexpr (std::is_same_v<T, float>) {
            out.kind = RaisedValue::Kind::Float;
            out.floatValue = value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.kind = RaisedValue::Kind::Text;
            out.text = value;
        } else if constexpr (requires { ValueText(value); }) {
            out.kind = RaisedValue::Kind::Text;
            out.text = ValueText(value);
        }
        return out;
    }

    inline static RaiseObserver* current_ = nullptr;
};

}  // namespace framework

#pragma once

#include <string>

namespace framework {

/// Something whose current value can be shown as text (traces, debug overlays, the editor).
class IValueToString {
public:
    virtual ~IValueToString() = default;

    /// The current value as text.
    virtual std::string ValueToString() const = 0;
};

}  // namespace framework

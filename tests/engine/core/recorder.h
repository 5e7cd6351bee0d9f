#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine::testing {

/// Shared log of "name.Hook" entries, in call order.
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& s) { calls.push_back(s); }
    /// The entries that start with prefix, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

/// A component that writes each lifecycle hook it receives to a CallLog.
class Recorder : public Component {
public:
    Recorder(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}

    std::string label;  // set by scene builders; Awake records whether it was set already

protected:
    void Awake() override { log_.Add(name_ + ".Awake" + (label.empty() ? "" : "(" + label + ")")); }
    void OnEnable() override { log_.Add(name_ + ".OnEnable"); }
    void Start() override { log_.Add(name_ + ".Start"); }
    void FixedUpdate() override { log_.Add(name_ + ".FixedUpdate"); }
    void Update() override { log_.Add(name_ + ".Update"); }
    void LateUpdate() override { log_.Add(name_ + ".LateUpdate"); }
    void OnDisable() override { log_.Add(name_ + ".OnDisable"); }
    void OnDestroy() override { log_.Add(name_ + ".OnDestroy"); }

private:
    CallLog& log_;
    std::string name_;
};

}  // namespace engine::testing

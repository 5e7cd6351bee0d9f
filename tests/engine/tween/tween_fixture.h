#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"

namespace engine::testing {

/// Runs a function once, in its next Update: for starting tweens inside a frame.
class OnNextUpdate : public Component {
public:
    std::function<void()> run;

protected:
    void Update() override {
        if (run) std::exchange(run, nullptr)();
    }
};

/// An empty running scene at a fixed 0.02 s frame.
class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    TweenTest() : driver_(kFrame) {
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
    }
    App& app() { return driver_.GetApp(); }
    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return app().ActiveScene()->CreateObject(name, parent);
    }
    void Frames(int n) { driver_.RunFrames(n); }

    /// The easing formula itself, in double precision.
    static double Eased(double from, double to, double duration, double t) {
        return from + (to - from) * (1.0 - std::pow(2.0, -10.0 * t / duration));
    }

    HeadlessDriver driver_;
};

}  // namespace engine::testing

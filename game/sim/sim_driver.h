#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "game/race_assets.h"
#include "game/sim/drive_script.h"

namespace engine {
class EventSystem;
class RectTransform;
}  // namespace engine

namespace game {

/// Drives the player's car the way a finger would: it presses the race screen's real buttons
/// through pointer dispatch, by their scene object names, so a hidden or locked button behaves as
/// it does on a phone. Either by two rules (hold the throttle below an RPM during the countdown,
/// tap upshift at or above an RPM while a higher gear exists) or by a timed script.
class SimDriver : public engine::Component {
public:
    static constexpr const char* kThrottleButton = "ThrottleButton";
    static constexpr const char* kUpshiftButton = "UpshiftButton";

    const RaceAssets* assets = nullptr;
    /// Hold the throttle while the RPM is below this during the countdown; 0: never touch it.
    float launchRpm = 0.0f;
    /// Tap upshift whenever the RPM is at or above this and a gear is engaged.
    std::optional<float> shiftRpm;
    /// When not empty, used instead of the two rules; times are game seconds since scene start.
    std::vector<DriveAction> script;

protected:
    void Start() override;
    void Update() override;

private:
    void FollowRules();
    void FollowScript(double now);
    engine::RectTransform* Button(const char* name) const;
    void Press(const char* button);
    void Release(const char* button);

    engine::RectTransform* throttle_ = nullptr;
    engine::RectTransform* upshift_ = nullptr;
    engine::Vector2 throttleAt_;
    engine::Vector2 upshiftAt_;
    engine::EventSystem* events_ = nullptr;
    double sceneStart_ = 0.0;
    size_t nextAction_ = 0;
    const char* held_ = nullptr;  // the button under the finger, if any
    bool releaseUpshiftNextFrame_ = false;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "car/car_start_sequence.h"
#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "car/gear_so.h"
#include "car/player_car.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/app.h"
#include "engine/core/delegate.h"
#include "engine/core/scene.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace car::testing {

// At 1/64 s per frame every step of the test drivetrain is exact in single precision, so the
// tests can state exact speeds and revs.
inline constexpr float kFrameTime = 1.0f / 64.0f;
inline constexpr float kMaxRPM = 8000.0f;

/// Every write and raise on the car's shared assets, in order, with what the slot and the engine
/// held at that moment.
class AssetLog {
public:
    struct Entry {
        std::string what;  // "speed", "rpm", "gearChanged" or "backfire"
        float value;       // 0 for the events
        int64_t frame;
        const Gear* slot;
        const Gear* engaging;
        bool increasing;
    };

    AssetLog(const engine::App& app, const GearSO& slot) : app_(app), slot_(slot) {}

    void OnSpeed(float v) { Add("speed", v); }
    void OnRPM(float v) { Add("rpm", v); }
    void OnGearChanged() { Add("gearChanged", 0.0f); }
    void OnBackfire() { Add("backfire", 0.0f); }

    /// The entries of this kind, in order.
    std::vector<Entry> Of(const std::string& what) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.what == what) out.push_back(e);
        return out;
    }
    /// The values written of this kind, in order.
    std::vector<float> Values(const std::string& what) const {
        std::vector<float> out;
        for (const Entry& e : Of(what)) out.push_back(e.value);
        return out;
    }
    int Count(const std::string& what) const { return static_cast<int>(Of(what).size()); }
    /// "speed 22.5"-style lines of one frame, in order; events have no number.
    std::vector<std::string> LinesOfFrame(int64_t frame) const {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            if (e.frame != frame) continue;
            char number[32];
            std::snprintf(number, sizeof number, " %.9g", e.value);
            out.push_back(e.what + (e.what == "speed" || e.what == "rpm" ? number : ""));
        }
        return out;
    }

    const EngineController* engine = nullptr;
    std::vector<Entry> entries;

private:
    void Add(const char* what, float value) {
        entries.push_back({what, value, app_.GetTime().FrameCount(), slot_.gear,
                           engine ? engine->EngagingGear() : nullptr,
                           engine && engine->IsIncreasingSpeed()});
    }

    const engine::App& app_;
    const GearSO& slot_;
};

/// The player's car on its own in a headless app: the shared assets, a three-gear drivetrain,
/// an object carrying the EngineController and, when asked for, the CarStartSequence after it.
class CarRig {
public:
    explicit CarRig(float frameTime = kFrameTime) : driver(frameTime) {
        drivetrain.maxEngineRPM = static_cast<int32_t>(kMaxRPM);
        drivetrain.neutralRPMIncreaseRate = 4000.0f;
        drivetrain.neutralRPMDecreaseRate = 2000.0f;
        drivetrain.perfectStartRPMRate = {5000.0f, 6000.0f};
        drivetrain.gears = {{1, 0, 40, 20.0f, {5000.0f, 7000.0f}},
                            {2, 20, 80, 10.0f, {5000.0f, 7000.0f}},
                            {3, 50, 120, 5.0f, {5000.0f, 7000.0f}}};
        drivetrain.gearChangeTimeRange = {0.25f, 0.5f};
        using engine::Action;
        carSpeed.AddListener(Action<float>::Of<&AssetLog::OnSpeed>(&log));
        engineRPM.AddListener(Action<float>::Of<&AssetLog::OnRPM>(&log));
        onGearChanged.AddListener(Action<>::Of<&AssetLog::OnGearChanged>(&log));
        engineBackfire.AddListener(Action<>::Of<&AssetLog::OnBackfire>(&log));
        App().RegisterScene("Race", [this](engine::Scene& scene) { Build(scene); });
    }

    /// Builds the car; its components wake once every field is set.
    void Load(bool withStartSequence) {
        withStartSequence_ = withStartSequence;
        App().LoadSceneNow("Race");
        log.engine = engine;
    }

    engine::App& App() { return driver.GetApp(); }
    int64_t Frame() { return App().GetTime().FrameCount(); }
    void RunFrames(int n) { driver.RunFrames(n); }
    const Gear* GearById(int32_t id) const { return drivetrain.GetGear(id); }
    /// The start sequence, or nullptr once it has removed itself.
    CarStartSequence* StartSequence() const { return car_->GetComponent<CarStartSequence>(); }

    // The assets outlive the app, whose shutdown unsubscribes the components from them.
    DrivetrainSettings drivetrain;
    PlayerCar playerCar;
    GearSO currentGear;
    framework::FloatVariable carSpeed;
    framework::FloatVariable engineRPM;
    framework::BoolVariable isLaunchCountingDown;
    framework::GameEvent onGearChanged;
    framework::GameEvent onUpshift;
    framework::GameEvent engineBackfire;
    framework::GameEvent onLaunchCountdownCompleted;
    framework::GameEvent onThrottleButtonPressed;
    framework::GameEvent onThrottleButtonReleased;
    engine::HeadlessDriver driver;
    AssetLog log{driver.GetApp(), currentGear};
    EngineController* engine = nullptr;

private:
    void Build(engine::Scene& scene) {
        car_ = &scene.CreateObject("PlayerCar");
        engine = &car_->AddComponent<EngineController>();
        playerCar.drivetrain = &drivetrain;
        engine->_playerCar = &playerCar;
        engine->_currentGear = &currentGear;
        engine->_carSpeed = &carSpeed;
        engine->_engineRPM = &engineRPM;
        engine->_onGearChanged = &onGearChanged;
        engine->_onUpshift = &onUpshift;
        engine->_engineBackfire = &engineBackfire;
        if (!withStartSequence_) return;
        auto& start = car_->AddComponent<CarStartSequence>();
        start._onLaunchCountdownCompleted = &onLaunchCountdownCompleted;
        start._onThrottleButtonPressed = &onThrottleButtonPressed;
        start._onThrottleButtonReleased = &onThrottleButtonReleased;
        start._onGearChanged = &onGearChanged;
        start._carSpeed = &carSpeed;
        start._engineRPM = &engineRPM;
        start._isLaunchCountingDown = &isLaunchCountingDown;
        start.currentGear = &currentGear;
        start._playerCar = &playerCar;
        start.engineController = engine;
    }

    engine::SceneObject* car_ = nullptr;
    bool withStartSequence_ = false;
};

}  // namespace car::testing

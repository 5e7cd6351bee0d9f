/*
 * Runs a small launch sequence through shared variables and events instead of direct calls between
 * components. The starter raises the countdown event after a pause; the countdown hears it,
 * counts, clears the counting flag and raises the completed event. Meanwhile the engine component
 * reads the flag each frame to choose between revving and driving, and two listeners log the
 * launch and the gear changes. All of them hold pointers or references to the one
 * FoundationDemoAssets, so it must outlive the scene.
 */
#include "game/scenes/foundation_demo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "framework/action.h"
#include "framework/game_event_listener.h"
#include "framework/int_event_listener.h"
#include "framework/int_reference.h"

namespace game {
namespace {

using framework::Action;

std::string Seconds(const engine::Time& time) {
    return engine::FormatFixed(time.TimeSinceStart(), 2) + " s";
}

// Waits a moment, then opens the countdown.
class DemoStarter : public engine::Component {
public:
    FoundationDemoAssets* assets = nullptr;

protected:
    void Start() override {
        // Set before the pause, so the engine holds its countdown revs during the get-ready time
        // too.
        assets->isLaunchCountingDown.SetValue(true);
        StartRoutine(GetReady());
    }

private:
    engine::Routine GetReady() {
        co_await engine::WaitForSeconds{1.5f};
        assets->onLaunchCountdownStart.Raise();
    }
};

// Counts the countdown down in whole seconds, then launches.
class DemoCountdown : public engine::Component {
public:
    FoundationDemoAssets* assets = nullptr;

    void OnCountdownStart() { StartRoutine(Count()); }

protected:
    void OnEnable() override {
        // Uses assets, so the pointer must be set before the component is enabled. OnDisable
        // removes an action built from the same method and object, which is what pairs the two
        // calls.
        assets->onLaunchCountdownStart.AddListener(
            Action<>::Of<&DemoCountdown::OnCountdownStart>(this));
    }
    void OnDisable() override {
        assets->onLaunchCountdownStart.RemoveListener(
            Action<>::Of<&DemoCountdown::OnCountdownStart>(this));
    }

private:
    engine::Routine Count() {
        // The cast drops any fraction: both 3.0 and 3.9 log 3, 2, 1 and launch after three
        // one-second waits. Zero or less skips the loop and launches at once.
        for (int n = static_cast<int>(assets->launchCountdownTime.Value()); n > 0; --n) {
            engine::Log::Info("countdown " + std::to_string(n) + " at " + Seconds(GetTime()));
            co_await engine::WaitForSeconds{1.0f};
        }
        // Cleared before the event is raised, so whatever answers the launch already finds the
        // countdown over.
        assets->isLaunchCountingDown.SetValue(false);
        assets->onLaunchCountdownCompleted.Raise();
    }
};

// Revs while counting down, then pulls through the gears, shifting near the limiter.
class DemoEngine : public engine::Component {
public:
    FoundationDemoAssets* assets = nullptr;
    framework::IntReference shiftBy;
    float shiftRPM = 7000.0f;
    int topGear = 5;

protected:
    void Update() override {
        const float dt = GetTime().DeltaTime();
        phase_ += dt;
        float rpm = assets->engineRPM.Value();
        if (assets->isLaunchCountingDown.Value()) {
            // Swings between 2000 and 5000 rpm, once in about 2.1 seconds.
            rpm = 3500.0f + 1500.0f * std::sin(phase_ * 3.0f);
        } else {
            const int gear = assets->currentGear.Value();
            // Higher gears climb more slowly: 6000 rpm per second in first, 1200 in fifth. The
            // gear is a divisor and must not be zero; the scene starts it at 1.
            rpm += dt * 6000.0f / static_cast<float>(gear);
            if (rpm >= shiftRPM && gear < topGear) {
                // The revs drop before the gear changes, so the gear listener logs 4500 and not
                // the revs before the shift. The return keeps the SetValue at the end from putting
                // the old revs back.
                assets->engineRPM.SetValue(4500.0f);
                assets->currentGear.Add(shiftBy);
                return;
            }
            // Reached above the limit only in top gear, where the revs are held at shiftRPM.
            if (rpm > shiftRPM) rpm = shiftRPM;
        }
        assets->engineRPM.SetValue(rpm);
    }

private:
    float phase_ = 0.0f;
};

void BuildFoundationDemo(engine::Scene& scene, FoundationDemoAssets& assets) {
    // Nothing resets a loaded variable: the scene sets what it depends on itself.
    assets.currentGear.SetValue(1);
    assets.engineRPM.SetValue(0.0f);

    scene.CreateObject("RaceStarter").AddComponent<DemoStarter>().assets = &assets;
    scene.CreateObject("Countdown").AddComponent<DemoCountdown>().assets = &assets;

    auto& engineComponent = scene.CreateObject("PlayerCar").AddComponent<DemoEngine>();
    engineComponent.assets = &assets;
    engineComponent.shiftBy.constantValue = 1;

    engine::SceneObject& listeners = scene.CreateObject("Listeners");
    auto& onLaunch = listeners.AddComponent<framework::GameEventListener>();
    onLaunch.gameEvent = &assets.onLaunchCountdownCompleted;
    onLaunch.response.AddListener([&assets, &scene] {
        engine::Log::Info("launch at " + Seconds(scene.GetApp().GetTime()) + ", " +
                          assets.engineRPM.ValueToString() + " rpm");
    });
    // The variable is itself the event listened to. The starting gear was set before this listener
    // existed.
    auto& onGear = listeners.AddComponent<framework::IntEventListener>();
    onGear.gameEvent = &assets.currentGear;
    onGear.response.AddListener([&assets, &scene](int32_t gear) {
        engine::Log::Info("gear " + std::to_string(gear) + " at " +
                          Seconds(scene.GetApp().GetTime()) + ", " +
                          assets.engineRPM.ValueToString() + " rpm");
    });
}

}  // namespace

FoundationDemoAssets::FoundationDemoAssets() {
    onLaunchCountdownStart.SetName("_onLaunchCountdownStart");
    onLaunchCountdownCompleted.SetName("_onLaunchCountdownCompleted");
    isLaunchCountingDown.SetName("_isLaunchCountingDown");
    launchCountdownTime.SetName("_launchCountdownTime");
    launchCountdownTime.SetStartValue(3.0f);
    engineRPM.SetName("_engineRPM");
    currentGear.SetName("_currentGear");
}

void RegisterFoundationDemo(engine::App& app, FoundationDemoAssets& assets) {
    app.RegisterScene(kFoundationDemoScene,
                      [&assets](engine::Scene& scene) { BuildFoundationDemo(scene, assets); });
}

}  // namespace game

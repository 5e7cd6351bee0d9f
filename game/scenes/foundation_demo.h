#pragma once

#include "engine/core/app.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"

namespace game {

/// The shared assets of the foundation demo. They outlive the scene, as data assets do.
struct FoundationDemoAssets {
    FoundationDemoAssets();

    framework::GameEvent onLaunchCountdownStart;
    framework::GameEvent onLaunchCountdownCompleted;
    framework::BoolVariable isLaunchCountingDown;
    framework::FloatVariable launchCountdownTime;
    framework::FloatVariable engineRPM;
    framework::IntVariable currentGear;
};

inline constexpr const char* kFoundationDemoScene = "Foundation_Demo";

/// Registers the demo scene: a get-ready pause, a countdown, a launch and automatic shifts, whose
/// components talk only through the shared assets.
void RegisterFoundationDemo(engine::App& app, FoundationDemoAssets& assets);

}  // namespace game

#pragma once

#include "car/drivetrain_settings.h"
#include "car/gear_so.h"
#include "car/player_car.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "hud/ui_dials.h"
#include "hud/ui_tachometer.h"

namespace hud::testing {

/// The driving panel on a canvas in a headless app, with its shared assets: a 7500 rpm
/// drivetrain with a 3000..4000 perfect start and two gears, on a dial from -105 to 105 degrees
/// (30 degrees per 1000 rpm). The dial and the arcs' parent are turned, so that world and local
/// rotations differ; the panel's group is authored half transparent and interactable, the
/// upshift button hidden.
class DialsRig {
public:
    /// A sixteenth of a second: the 0.3 s fades end in the fifth frame.
    static constexpr float kFrame = 0.0625f;
    static constexpr float kDialTurn = 15.0f;
    static constexpr float kArcsTurn = -30.0f;

    explicit DialsRig(float startAngle = -105.0f, float endAngle = 105.0f)
        : driver(kFrame), startAngle_(startAngle), endAngle_(endAngle) {
        drivetrain.maxEngineRPM = 7500;
        drivetrain.perfectStartRPMRate = {3000.0f, 4000.0f};
        drivetrain.gears = {{1, 0, 60, 20.0f, {5000.0f, 5800.0f}},
                            {2, 40, 120, 10.0f, {4500.0f, 6000.0f}}};
        App().RegisterScene("Race", [this](engine::Scene& s) { Build(s); });
    }

    /// Builds the scene; an inactive panel is enabled only when something activates it.
    void Load(bool panelActive = true) {
        panelActive_ = panelActive;
        App().LoadSceneNow("Race");
    }

    engine::App& App() { return driver.GetApp(); }
    /// Whether the panel's object is still in the scene.
    bool PanelAlive() { return App().ActiveScene()->Find("Dials") != nullptr; }
    engine::Image& ImageOf(engine::RectTransform* arc) {
        return *arc->Object().GetComponent<engine::Image>();
    }

    // The assets outlive the app, whose shutdown unsubscribes the components from them.
    car::DrivetrainSettings drivetrain;
    car::PlayerCar playerCar;
    car::GearSO currentGear;
    framework::FloatVariable carSpeed;
    framework::FloatVariable engineRPM;
    framework::GameEvent countdownStart;
    framework::GameEvent countdownCompleted;
    framework::GameEvent gearChanged;
    framework::GameEvent playerFinished;

    engine::HeadlessDriver driver;
    engine::SceneObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    UI_Dials* dials = nullptr;
    UI_Tachometer* tachometer = nullptr;
    engine::RectTransform* green = nullptr;
    engine::RectTransform* yellow = nullptr;
    engine::RectTransform* red = nullptr;
    engine::RectTransform* tip = nullptr;
    engine::Text* speedText = nullptr;
    engine::SceneObject* throttle = nullptr;
    engine::SceneObject* upshift = nullptr;

private:
    void Build(engine::Scene& s) {
        engine::SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        panel = &s.CreateObject("Dials", &canvas);
        panel->SetActive(panelActive_);
        panel->AddComponent<engine::RectTransform>();
        group = &panel->AddComponent<engine::CanvasGroup>();
        group->alpha = 0.5f;
        dials = &panel->AddComponent<UI_Dials>();

        engine::SceneObject& dial = s.CreateObject("Tachometer", panel);
        dial.AddComponent<engine::RectTransform>().SetLocalRotation(kDialTurn);
        tachometer = &dial.AddComponent<UI_Tachometer>();
        tachometer->startAngle = startAngle_;
        tachometer->endAngle = endAngle_;
        engine::SceneObject& arcs = s.CreateObject("Arcs", &dial);
        arcs.AddComponent<engine::RectTransform>().SetLocalRotation(kArcsTurn);
        // The green arc's fill is left to the code; the others are authored half discs.
        green = &Arc(s, arcs, "Green", engine::Image::Type::Simple,
                     engine::Image::FillMethod::Radial360);
        yellow = &Arc(s, arcs, "Yellow", engine::Image::Type::Filled,
                      engine::Image::FillMethod::Radial180);
        red =
            &Arc(s, arcs, "Red", engine::Image::Type::Filled, engine::Image::FillMethod::Radial180);
        tip = &s.CreateObject("Tip", &dial).AddComponent<engine::RectTransform>();
        tachometer->greenRange = green;
        tachometer->yellowRange = yellow;
        tachometer->redRange = red;
        tachometer->tip = tip;

        speedText = &s.CreateObject("Speed", panel).AddComponent<engine::Text>();
        throttle = &s.CreateObject("Throttle", panel);
        upshift = &s.CreateObject("Upshift", panel);
        upshift->SetActive(false);

        playerCar.drivetrain = &drivetrain;
        dials->_playerCar = &playerCar;
        dials->_carSpeed = &carSpeed;
        dials->_engineRPM = &engineRPM;
        dials->_currentGear = &currentGear;
        dials->_onLaunchCountdownStart = &countdownStart;
        dials->_onLaunchCountdownCompleted = &countdownCompleted;
        dials->_onGearChanged = &gearChanged;
        dials->_onPlayerFinishedRace = &playerFinished;
        dials->tachometer = tachometer;
        dials->speedIndicatorText = speedText;
        dials->throttleButton = throttle;
        dials->upshiftButton = upshift;
    }

    static engine::RectTransform& Arc(engine::Scene& s, engine::SceneObject& parent,
                                      const char* name, engine::Image::Type type,
                                      engine::Image::FillMethod method) {
        engine::SceneObject& object = s.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        auto& image = object.AddComponent<engine::Image>();
        image.type = type;
        image.fillMethod = method;
        return rect;
    }

    float startAngle_;
    float endAngle_;
    bool panelActive_ = true;
};

}  // namespace hud::testing

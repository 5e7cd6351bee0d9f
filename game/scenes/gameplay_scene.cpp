#include "game/scenes/gameplay_scene.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "race/enviro_set.h"
#include "race/level_controller.h"
#include "race/race_controller.h"
#include "game/scenes/race_cars.h"
#include "game/scenes/race_screen.h"

namespace game {
namespace {

// A stretch of road whose trigger box starts at its origin and runs length units along +z.
engine::SceneObject& Segment(engine::Scene& scene, const char* name, float length, int setId) {
    engine::SceneObject& segment = scene.CreateObject(name);
    segment.SetLayer(engine::Layers::Define("EnvironmentSetup"));
    auto& box = segment.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.center = {0.0f, 5.0f, length * 0.5f};
    box.size = {24.0f, 10.0f, length};
    segment.AddComponent<race::EnviroSet>().setId = setId;
    return segment;
}

void BuildTrack(engine::Scene& scene, const RaceAssets& a) {
    // The start segment reaches back behind the cars so that they start inside it.
    engine::SceneObject& start = Segment(scene, "StartSegment", 80.0f, 0);
    start.GetTransform().SetPosition({0.0f, 0.0f, -40.0f});
    auto& level = scene.CreateObject("LevelController").AddComponent<race::LevelController>();
    level._onCarExitEnviroSetup = a.onCarExitEnviroSetup;
    level._onPlayerFinishedRace = a.onPlayerFinishedRace;
    level.startEnviroPreset = &start;
    level.enviroPresets = {&Segment(scene, "Segment_City", 120.0f, 0),
                           &Segment(scene, "Segment_Bridge", 90.0f, 0),
                           &Segment(scene, "Segment_Desert", 150.0f, 0)};
}

engine::SceneObject& BuildBehindCarCamera(engine::Scene& scene, engine::SceneObject& player) {
    engine::SceneObject& cam = scene.CreateObject("CM_Cam_BehindCar");
    auto& vcam = cam.AddComponent<engine::VirtualCamera>();
    vcam.priority = 20;
    vcam.follow = &player;
    vcam.lookAt = &player;
    vcam.AddFollow();
    vcam.AddAim();
    vcam.AddNoise();
    cam.SetActive(false);  // takes over at the launch
    return cam;
}

void BuildGameplayScene(engine::Scene& scene, const RaceAssets& a) {
    BuildTrack(scene, a);
    const RaceCars cars = BuildRaceCars(scene, a);

    engine::SceneObject& startPoint = scene.CreateObject("StartPoint");
    engine::SceneObject& finishPoint = scene.CreateObject("FinishPoint");
    finishPoint.GetTransform().SetPosition({0.0f, 0.0f, kTrackLength});

    auto& race = scene.CreateObject("RaceController").AddComponent<race::RaceController>();
    race._onLaunchCountdownStart = a.onLaunchCountdownStart;
    race._onLaunchCountdownCompleted = a.onLaunchCountdownCompleted;
    race._onRaceFinish = a.onRaceFinish;
    race._onPlayerFinishedRace = a.onPlayerFinishedRace;
    race._isLaunchCountingDown = a.isLaunchCountingDown;
    race._playerCarProgressInRace = a.playerCarProgressInRace;
    race._opponentCarProgressInRace = a.opponentCarProgressInRace;
    race._isRaceFinished = a.isRaceFinished;
    race._raceResults = a.raceResults;
    race.cmCamBehindCar = &BuildBehindCarCamera(scene, *cars.player);
    race.playerCar = cars.player;
    race.opponentCar = cars.opponent;
    race.startPoint = &startPoint;
    race.finishPoint = &finishPoint;
    race.playerCarTimer = cars.playerTimer;
    race.policeCarTimer = cars.opponentTimer;

    BuildRaceScreen(scene, a);
}

}  // namespace

void RegisterGameplayScene(engine::App& app, const RaceAssets& assets) {
    app.RegisterScene(kGameplayScene,
                      [assets](engine::Scene& scene) { BuildGameplayScene(scene, assets); });
}

}  // namespace game

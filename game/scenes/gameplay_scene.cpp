#include "game/scenes/gameplay_scene.h"

#include "engine/core/app.h"

#include "engine/assets/asset_binder.h"
#include "game/game_assets.h"

#include "audio_camera/backfire_pop.h"
#include "audio_camera/car_sound_controller.h"
#include "audio_camera/cm_cam_noise_from_rpm.h"
#include "audio_camera/cm_cam_speed_distortion.h"
#include "audio_camera/heli_fly.h"
#include "car/player_car.h"
#include "career/career.h"
#include "career/economy_settings.h"
#include "career/player_car_fit.h"
#include "career/race_feats.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "game/scenes/car_looks.h"
#include "game/scenes/race_cars.h"
#include "game/scenes/race_screen.h"
#include "game/scenes/scenery.h"
#include "game/scenes/stage_look.h"
#include "game/scenes/wide_race_screen.h"
#include "progress/current_stage.h"
#include "progress/stage_progress.h"
#include "race/level_controller.h"
#include "race/race_controller.h"
#include "race/time_slip_recorder.h"
#include "track/enviro_set.h"

namespace game {
namespace {

// A stretch of road whose trigger box starts at its origin and runs length units along +z.
engine::SceneObject& Segment(engine::Scene& scene, const char* name, float length, int setId,
                             int look) {
    engine::SceneObject& segment = scene.CreateObject(name);
    segment.SetLayer(engine::Layers::Define("EnvironmentSetup"));
    auto& box = segment.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.center = {0.0f, 5.0f, length * 0.5f};
    box.size = {24.0f, 10.0f, length};
    segment.AddComponent<track::EnviroSet>().setId = setId;
    if (scene.GetApp().Shown()) AddRoadSegmentLook(segment, length, look);
    return segment;
}

void BuildTrack(engine::Scene& scene, const StageLook& look) {
    // The start segment reaches back behind the cars so that they start inside it.
    engine::SceneObject& start = Segment(scene, "StartSegment", 80.0f, 0, look.start);
    start.GetTransform().SetPosition({0.0f, 0.0f, -40.0f});
    auto& level = scene.CreateObject("LevelController").AddComponent<race::LevelController>();
    level.startEnviroPreset = &start;
    for (const StageLook::Segment& segment : look.segments)
        level.enviroPresets.push_back(
            &Segment(scene, segment.name, segment.length, 0, segment.preset));
}

// Towards the rival's lane, in world units.
constexpr float kRivalLean = 0.8f;

engine::SceneObject& BuildBehindCarCamera(engine::Scene& scene, engine::SceneObject& player) {
    engine::SceneObject& cam = scene.CreateObject("CM_Cam_BehindCar");
    auto& vcam = cam.AddComponent<engine::VirtualCamera>();
    vcam.priority = 20;
    vcam.follow = &player;
    // Aimed a little towards the rival's lane, so that a narrow portrait view keeps a rival
    // alongside in sight; the player's car stays near the middle.
    engine::SceneObject& aim = scene.CreateObject("CM_Cam_BehindCar_Target", &player);
    aim.GetTransform().SetLocalPosition({kRivalLean, 0.0f, 0.0f});
    vcam.lookAt = &aim;
    // Far and high enough that the car sits above the dials with the road ahead in view.
    engine::VirtualCamera::FollowStage& follow = vcam.AddFollow();
    follow.cameraDistance = 9.5f;
    follow.shoulderOffset = {kRivalLean, 3.2f, 0.0f};
    vcam.AddAim();
    vcam.AddNoise();
    cam.SetActive(false);  // takes over at the launch
    return cam;
}

// The real camera, seeing the stage's time of day, and the view it has until the behind-car
// camera takes over at the launch.
void BuildCameras(engine::Scene& scene, const StageLook& look) {
    engine::SceneObject& main = scene.CreateObject("MainCamera");
    auto& camera = main.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    camera.look = look.world;
    main.AddComponent<engine::CameraBrain>();
    // Ahead of the grid, looking back at both cars from low down; the point it looks at lies
    // below the road so that the cars stand in the upper half, clear of the dials.
    engine::SceneObject& target = scene.CreateObject("CM_Cam_Start_Target");
    target.GetTransform().SetPosition({0.0f, -2.2f, 0.0f});
    engine::SceneObject& start = scene.CreateObject("CM_Cam_Start");
    start.GetTransform().SetPosition({2.0f, 2.2f, 17.0f});
    auto& view = start.AddComponent<engine::VirtualCamera>();
    view.priority = 10;
    view.fieldOfView = 50.0f;
    view.lookAt = &target;
    view.AddAim();
}

// Shake from the revs and stretch from the speed, on the behind-car camera.
void BuildCameraEffects(engine::Scene& scene, engine::VirtualCamera& cam) {
    engine::SceneObject& effects = scene.CreateObject("CameraEffects");
    auto& noise = effects.AddComponent<audio_camera::CMCamNoiseFromRPM>();
    noise.cam = &cam;
    noise.minAmplitudeGain = 0.15f;
    noise.maxAmplitudeGain = 0.9f;
    noise.minFrequencyGain = 0.6f;
    noise.maxFrequencyGain = 2.5f;
    auto& stretch = effects.AddComponent<audio_camera::CMCamSpeedDistortion>();
    stretch.cam = &cam;
    stretch.minFOV = 60.0f;
    stretch.maxFOV = 78.0f;
    stretch.minZOffset = 0.0f;
    stretch.maxZOffset = 1.5f;
}

void BuildEngineSound(engine::SceneObject& player, const engine::AssetDatabase& db) {
    auto& source = player.AddComponent<engine::AudioSource>();
    source.clip = db.Find<engine::AudioClip>("engine_loop");
    source.loop = true;
    source.SetVolume(0.15f);  // idling until the countdown fades it up
    auto& sound = player.AddComponent<audio_camera::CarSoundController>();
    sound.EngineSource = &source;

    // The engine component leaves the backfire silent; a pop of its own plays it.
    engine::SceneObject& exhaust = player.GetScene().CreateObject("Exhaust", &player);
    auto& pop = exhaust.AddComponent<engine::AudioSource>();
    pop.clip = db.Find<engine::AudioClip>("engine_backfire");
    pop.playOnAwake = false;
    pop.SetVolume(0.6f);
    auto& backfire = exhaust.AddComponent<audio_camera::BackfirePop>();
    backfire.source = &pop;
}

// A helicopter over the start line rises to watch the race.
void BuildHelicopter(engine::Scene& scene) {
    engine::SceneObject& heli = scene.CreateObject("Helicopter");
    heli.GetTransform().SetPosition({-14.0f, 0.0f, -6.0f});
    if (scene.GetApp().Shown()) AddHelicopterLook(heli);
    scene.CreateObject("HeliFly").AddComponent<audio_camera::heli_fly>().Helicopter = &heli;
}

// The car as the career has upgraded it, before anything of the race reads the slot: the slot
// is the one asset a build changes, and every build fits it afresh, so the app building the race
// (a replay's, the sim's) drives the car its own career has.
void FitCareerCar(engine::App& app, const engine::AssetDatabase& db) {
    career::FitPlayerCar(db.Get<car::PlayerCar>("_playerCar"),
                         app.Service<career::Career>().Upgrades(),
                         db.Get<career::EconomySettings>("economy").economy);
}

void BuildGameplayScene(engine::Scene& scene, const engine::AssetDatabase& db,
                        const progress::StageSettings& stage) {
    FitCareerCar(scene.GetApp(), db);
    // Whatever loaded it, the scene plays its own stage's races: the results' next and the
    // progress they record read the stage being played.
    scene.GetApp().Service<progress::CurrentStage>().Choose(stage.stage_id);
    const StageLook& look = *FindStageLook(stage.scenery);
    BuildTrack(scene, look);
    const RaceCars cars = BuildRaceCars(scene, db, db.Get<car::ListOfAISetups>(stage.aiSetups));

    engine::SceneObject& startPoint = scene.CreateObject("StartPoint");
    engine::SceneObject& finishPoint = scene.CreateObject("FinishPoint");
    finishPoint.GetTransform().SetPosition({0.0f, 0.0f, kTrackLength});
    // The looks are boxes to draw and nothing else: a run that draws nothing goes without.
    if (scene.GetApp().Shown()) {
        AddStartLineLook(startPoint);
        AddFinishGantryLook(finishPoint);
        DressCar(*cars.player, cars.playerLook);
        DressCar(*cars.opponent, cars.opponentLook);
    }

    // After the cars and before the race controller: it sees each frame's timer times as the
    // controller does, and the slips are complete when the controller announces the race's end.
    auto& slip = scene.CreateObject("TimeSlipRecorder").AddComponent<race::TimeSlipRecorder>();
    slip.startPoint = &startPoint;
    slip.finishPoint = &finishPoint;
    slip.playerCar = cars.player;
    slip.opponentCar = cars.opponent;
    slip.playerCarTimer = cars.playerTimer;
    slip.opponentCarTimer = cars.opponentTimer;
    slip.engineController = cars.engine;
    slip.startSequence = cars.launch;
    slip.opponentDriver = cars.opponentDriver;

    auto& race = scene.CreateObject("RaceController").AddComponent<race::RaceController>();
    race.cmCamBehindCar = &BuildBehindCarCamera(scene, *cars.player);
    BuildCameras(scene, look);
    BuildCameraEffects(scene, *race.cmCamBehindCar->GetComponent<engine::VirtualCamera>());
    BuildEngineSound(*cars.player, db);
    BuildHelicopter(scene);
    race.playerCar = cars.player;
    race.opponentCar = cars.opponent;
    race.startPoint = &startPoint;
    race.finishPoint = &finishPoint;
    race.playerCarTimer = cars.playerTimer;
    race.policeCarTimer = cars.opponentTimer;

    BuildRaceScreen(scene, db);
    PlaceRaceScreenWhenWide(scene);
    scene.CreateObject("RaceFeats").AddComponent<career::RaceFeats>();
}

}  // namespace

void RegisterGameplayScene(engine::App& app, const engine::AssetDatabase& db) {
    engine::AssetBinder::Install(app, db);
    const progress::StageList& stages = StagesOf(db);
    app.Service<progress::CurrentStage>().SetList(stages);
    // Beside the save, which keeps stage 1's alone.
    app.Service<progress::StageProgress>().KeepLaterStagesIn(&app.Service<career::Career>());
    for (const progress::StageSettings& stage : stages.stages)
        app.RegisterScene(stage.gameplayScene, [&db, &stage](engine::Scene& scene) {
            BuildGameplayScene(scene, db, stage);
        });
}

}  // namespace game

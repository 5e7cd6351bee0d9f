/*
 * Runs one race of the gameplay scene headless, frame by frame, and gathers how it ended. The data
 * folder, the seed and the race id are set before the scene loads; a SimDriver is then added,
 * bound and given its profile or script. Frames run until the race is over or out of time. The
 * launch verdict is polled from the scene, while the finish and the results are read from shared
 * assets in the database.
 */
#include "game/sim/race_run.h"

#include "car/car_start_sequence.h"
#include "engine/assets/asset_binder.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "framework/bool_variable.h"
#include "framework/int_variable.h"
#include "game/scenes/gameplay_scene.h"
#include "game/sim/sim_driver.h"
#include "race/race_results.h"

namespace game {
namespace {

LaunchOutcome JudgedLaunch(const engine::App& app) {
    const auto* launch = app.FindObjectOfType<car::CarStartSequence>(true);
    if (!launch || !launch->CarHasStarted()) return LaunchOutcome::Unknown;
    if (launch->PerfectStart()) return LaunchOutcome::Perfect;
    if (launch->TooSlowStart()) return LaunchOutcome::TooSlow;
    return LaunchOutcome::TooMuchRPM;
}

}  // namespace

const char* LaunchOutcomeName(LaunchOutcome launch) {
    switch (launch) {
        case LaunchOutcome::Perfect:
            return "perfect";
        case LaunchOutcome::TooSlow:
            return "tooSlow";
        case LaunchOutcome::TooMuchRPM:
            return "tooMuchRPM";
        case LaunchOutcome::Unknown:
            break;
    }
    return "unknown";
}

// Depends on the race seed alone, so repeating a seed repeats the driver's lateness and misses as
// well.
uint64_t DriverSeed(uint64_t raceSeed) {
    // One SplitMix64 step.
    uint64_t z = raceSeed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RaceRunResult RunRace(const engine::AssetDatabase& db, const RaceRunSetup& setup,
                      const std::function<void(engine::App&, double)>& afterFrame) {
    engine::HeadlessDriver driver(setup.dt);
    engine::App& app = driver.GetApp();
    app.SetDataFolder(setup.dataDir);
    app.GetRandom().Seed(setup.seed);
    app.SetTargetFrameRate(60);
    RegisterGameplayScene(app, db);
    db.Get<framework::IntVariable>("_currentRaceId").SetValue(setup.race);
    app.LoadSceneNow(kGameplayScene);

    // Bound before it wakes, as a scene's components are.
    engine::SceneObject& finger = app.ActiveScene()->CreateObject("SimDriver");
    // Inactive while the component is added, so that SimDriver::Awake, which reads the drivetrain
    // through _playerCar, runs only once the binder has filled that field.
    finger.SetActive(false);
    auto& sim = finger.AddComponent<SimDriver>();
    engine::AssetBinder(db).Bind(sim);
    sim.profile = setup.profile;
    sim.driverSeed = DriverSeed(setup.seed);
    sim.script = setup.script;
    finger.SetActive(true);
    const framework::BoolVariable& isRaceFinished =
        db.Get<framework::BoolVariable>("_isRaceFinished");

    RaceRunResult run;
    const double start = app.GetTime().TimeSinceStart();
    double finishedAt = -1.0;
    // With the finish seen at t = 12.0 and runOnAfterFinish at 1.5, the loop ends at 13.5; the
    // 1e-9 keeps rounding from costing an extra frame. maxTime counts only until a finish is seen,
    // so a race finishing in the very frame that reaches it still counts as finished.
    for (;;) {
        driver.RunFrames(1);
        const double t = app.GetTime().TimeSinceStart() - start;
        // Asked each frame until there is a verdict, which then stands for the whole run.
        if (run.launch == LaunchOutcome::Unknown) run.launch = JudgedLaunch(app);
        if (afterFrame) afterFrame(app, t);
        if (finishedAt < 0.0 && isRaceFinished.Value()) finishedAt = t;
        if (finishedAt >= 0.0 && t - finishedAt >= setup.runOnAfterFinish - 1e-9) break;
        if (finishedAt < 0.0 && t >= setup.maxTime) break;
    }
    run.finished = finishedAt >= 0.0;
    run.results = db.Get<race::RaceResults>("_raceResults").results;
    for (const race::RaceResult& r : run.results)
        (r.isPlayerCar ? run.playerTime : run.opponentTime) = r.time;
    // Results come in finishing order, so the first is the winner's.
    run.playerWon = run.finished && !run.results.empty() && run.results.front().isPlayerCar;
    return run;
}

}  // namespace game

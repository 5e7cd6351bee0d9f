/*
 * Plays one complete race in a headless app and collects its outcome. RunRace prepares the app and
 * the shared assets, loads the stage's scene, adds a SimDriver to play it and steps frame by frame
 * until the finish or the time limit, then reads results, slips and pay. Race id, fitted car and
 * results live in the asset database rather than in the app, so races running at the same time
 * each need a database of their own.
 */
#include "tools/sim/race_run.h"

#include <optional>

#include "car/car_start_sequence.h"
#include "car/player_car.h"
#include "career/career.h"
#include "career/economy_settings.h"
#include "career/player_car_fit.h"
#include "career/race_outcome.h"
#include "engine/assets/asset_binder.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"
#include "game/game_assets.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/race_screen.h"
#include "game/sim/sim_driver.h"
#include "progress/user_preferences.h"
#include "race/race_results.h"
#include "race/time_slip.h"

namespace game {
namespace {

// Reads the launch's outcome inside the raise that ends the countdown, after the launch sequence
// has judged it: the sequence may hand over and be gone before the frame ends.
class LaunchJudge {
public:
    LaunchJudge(framework::GameEvent& completed, const car::CarStartSequence* sequence)
        : completed_(completed), sequence_(sequence) {
        // The event belongs to the database and outlives this object, so the destructor has to
        // take the listener off again. The listener holds this object's address, which is why
        // copying is ruled out.
        completed_.AddListener(engine::Action<>::Of<&LaunchJudge::OnCompleted>(this));
    }
    ~LaunchJudge() {
        completed_.RemoveListener(engine::Action<>::Of<&LaunchJudge::OnCompleted>(this));
    }
    LaunchJudge(const LaunchJudge&) = delete;
    LaunchJudge& operator=(const LaunchJudge&) = delete;

    LaunchOutcome Outcome() const { return outcome_; }

private:
    void OnCompleted() {
        // The first judgement stands, even if the event is raised again. Without a sequence, or
        // when it has judged nothing, the outcome stays Unknown.
        if (!sequence_ || outcome_ != LaunchOutcome::Unknown) return;
        if (const std::optional<car::LaunchJudgement> launch = sequence_->Launch())
            outcome_ = *launch == car::LaunchJudgement::Perfect   ? LaunchOutcome::Perfect
                       : *launch == car::LaunchJudgement::TooSlow ? LaunchOutcome::TooSlow
                                                                  : LaunchOutcome::TooMuchRPM;
    }

    framework::GameEvent& completed_;
    const car::CarStartSequence* sequence_;
    LaunchOutcome outcome_ = LaunchOutcome::Unknown;
};

}  // namespace

// Dismisses the card as a player would, with a press and release in the middle of its close
// control, so the game's own handling runs. Does nothing when the control is absent, inactive or
// has no rect.
void CloseStartCard(engine::App& app) {
    const engine::SceneObject* close = app.ActiveScene()->Find(kStartMenuClose);
    const auto* rect = close ? close->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !close->ActiveInHierarchy()) return;
    // RunRace calls this straight after loading, before any frame has run, so the layout must be
    // brought up to date before the centre is read.
    app.Service<engine::UiSystem>().UpdateLayouts();
    const engine::Vector2 at = rect->ScreenCenter();
    auto& events = app.Service<engine::EventSystem>();
    events.PointerDown(at.x, at.y);
    events.PointerUp(at.x, at.y);
}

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

// Gives the driver a random stream apart from the app's, which is seeded with the race seed
// itself. The mixing is one to one, so different race seeds never share a driver seed, and
// neighbours such as 1 and 2 end up far apart. The unsigned arithmetic wraps by design.
uint64_t DriverSeed(uint64_t raceSeed) {
    // One SplitMix64 step.
    uint64_t z = raceSeed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Works on the database's own player car and returns a reference into it, not a copy: fitting
// other upgrades on the same database can change what an earlier caller still holds.
const car::DrivetrainSettings& FitRaceCar(const engine::AssetDatabase& db,
                                          const career::UpgradeLevels& upgrades) {
    auto& car = db.Get<car::PlayerCar>("_playerCar");
    career::FitPlayerCar(car, upgrades, db.Get<career::EconomySettings>("economy").economy);
    return *car.drivetrain;
}

RaceRunResult RunRace(const engine::AssetDatabase& db, const RaceRunSetup& setup,
                      const std::function<void(engine::App&, double)>& afterFrame) {
    engine::HeadlessDriver driver(setup.dt);
    engine::App& app = driver.GetApp();
    app.SetShown(false);
    app.SetDataFolder(setup.dataDir);
    // Seeded before the scene loads, so that random draws made while it is built repeat with the
    // seed as well.
    app.GetRandom().Seed(setup.seed);
    app.SetTargetFrameRate(60);
    RegisterGameplayScene(app, db);
    db.Get<framework::IntVariable>("_currentRaceId").SetValue(setup.race);
    // The build fits the car from the racing app's career: it is given the upgrades to race with.
    app.Service<career::Career>().SetUpgrades(setup.upgrades);
    FitRaceCar(db, setup.upgrades);
    // Held until the function returns; being declared after the driver, it is released before the
    // app goes.
    const std::shared_ptr<void> attached = setup.attach ? setup.attach(app) : nullptr;
    app.LoadSceneNow(StageOf(db, setup.stage).gameplayScene);
    CloseStartCard(app);

    // Bound before it wakes, as a scene's components are.
    engine::SceneObject& finger = app.ActiveScene()->CreateObject("SimDriver");
    finger.SetActive(false);
    auto& sim = finger.AddComponent<SimDriver>();
    engine::AssetBinder(db).Bind(sim);
    sim.profile = setup.profile;
    sim.driverSeed = DriverSeed(setup.seed);
    sim.script = setup.script;
    finger.SetActive(true);
    const framework::BoolVariable& isRaceFinished =
        db.Get<framework::BoolVariable>("_isRaceFinished");
    // Subscribed after the scene's components, so it hears the countdown's end after the launch.
    const LaunchJudge launch(db.Get<framework::GameEvent>("_onLaunchCountdownCompleted"),
                             app.FindObjectOfType<car::CarStartSequence>());

    RaceRunResult run;
    // Times count from the loaded scene, so t includes the countdown.
    const double start = app.GetTime().TimeSinceStart();
    double finishedAt = -1.0;
    for (;;) {
        driver.RunFrames(1);
        const double t = app.GetTime().TimeSinceStart() - start;
        // Called before the exit tests, so the callback also sees the last frame.
        if (afterFrame) afterFrame(app, t);
        if (finishedAt < 0.0 && isRaceFinished.Value()) finishedAt = t;
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // one more frame. With a run-on of 0 the loop ends on the finishing frame.
        if (finishedAt >= 0.0 && t - finishedAt >= setup.runOnAfterFinish - 1e-9) break;
        // The limit applies only until the finish: with maxTime 60 and a run-on of 15, a car that
        // finishes at 59 is driven on to 74.
        if (finishedAt < 0.0 && t >= setup.maxTime) break;
    }
    run.launch = launch.Outcome();
    run.finished = finishedAt >= 0.0;
    run.results = db.Get<race::RaceResults>("_raceResults").results;
    // The conditional picks which field is assigned; a car without a result keeps the field's
    // initial value.
    for (const race::RaceResult& r : run.results)
        (r.isPlayerCar ? run.playerTime : run.opponentTime) = r.time;
    // The first result is taken as the winner's. A run that timed out is never a win, whatever the
    // results hold.
    run.playerWon = run.finished && !run.results.empty() && run.results.front().isPlayerCar;
    // Looked up, not asked for: asking would make the save singleton, and with it a save.
    const auto* prefs = app.FindObjectOfType<progress::UserPreferences>(true);
    run.saved = prefs && prefs->LastSaveWritten();
    const auto& slips = db.Get<race::RaceSlips>("_raceSlips");
    run.playerSlip = slips.player;
    run.opponentSlip = slips.opponent;
    // Worked out for lost races too, with playerWon passed in, so callers wanting the pay of wins
    // must filter as FirstPass does.
    run.pay = career::PayFor(career::OutcomeOf(slips, setup.stage, setup.race, run.playerWon),
                             db.Get<career::EconomySettings>("economy").economy);
    return run;
}

}  // namespace game

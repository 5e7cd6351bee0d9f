#include "tools/balance/green_time.h"

#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "engine/core/scene.h"
#include "game/scenes/scene_names.h"
#include "tools/sim/race_run.h"

namespace game {
namespace {

// The car drives on past the line, so a gear the race ends in is timed too; by then the last
// gear is long reached.
constexpr double kDriveOn = 15.0;
constexpr double kGiveUpAfter = 60.0;

}  // namespace

std::vector<GreenTime> MeasureGreenTimes(const engine::AssetDatabase& db,
                                         const std::string& dataDir, float dt,
                                         const career::UpgradeLevels& upgrades) {
    const car::DrivetrainSettings& drivetrain = FitRaceCar(db, upgrades);
    std::vector<GreenTime> greens;
    for (int id = 1; const car::Gear* gear = drivetrain.GetGear(id); ++id)
        if (drivetrain.IsNextGearAvailable(*gear))
            greens.push_back({id, gear->gearPerfectChangeRange, std::nullopt});

    const engine::Vector2 start = drivetrain.PerfectStartRPMRate();
    RaceRunSetup setup;
    setup.seed = 1;
    setup.dt = dt;
    setup.maxTime = kGiveUpAfter;
    setup.runOnAfterFinish = kDriveOn;
    setup.dataDir = dataDir;
    setup.upgrades = upgrades;
    setup.profile = RuleProfile("green time", (start.x + start.y) * 0.5f,
                                static_cast<float>(drivetrain.MaxEngineRPM()));
    const car::Gear* watched = nullptr;
    std::optional<double> enteredAt;
    RunRace(db, setup, [&](engine::App& app, double t) {
        const auto* engine =
            app.ActiveScene()->Find(kPlayerCar)->GetComponent<car::EngineController>();
        const car::Gear* gear = engine ? engine->_currentGear->gear : nullptr;
        if (gear != watched) {
            watched = gear;
            enteredAt.reset();
        }
        if (!gear || static_cast<size_t>(gear->gearId - 1) >= greens.size()) return;
        GreenTime& green = greens[static_cast<size_t>(gear->gearId - 1)];
        if (green.seconds) return;
        if (engine->IsOnRevLimiter()) {
            if (enteredAt) green.seconds = t - *enteredAt;
            return;
        }
        // After an engagement the needle may fall through the green: only the climb that ends on
        // the limiter counts.
        if (engine->_engineRPM->Value() < green.green.x)
            enteredAt.reset();
        else if (!enteredAt)
            enteredAt = t;
    });
    return greens;
}

}  // namespace game

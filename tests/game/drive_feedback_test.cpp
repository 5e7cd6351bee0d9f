/*
 * Drives whole races with simulated drivers and checks that the race screen tells the player what
 * the driving deserved. RunRace calls back with the running app, and the callback samples the
 * banner, shift label, shift light, finish word and results panel into a Told. The callouts are
 * read as levels, so the callback remembers the previous frame to turn them into single events.
 * The table's test then compares the record with what its driver should have been told.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "car/drivetrain_settings.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/game_assets.h"
#include "game/sim/driver_profile.h"
#include "hud/ui_callout.h"
#include "hud/ui_drive_feedback.h"
#include "tools/sim/race_run.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Light = hud::UI_ShiftLight::State;

// What the race screen told the player during one race, frame by frame.
struct Told {
    std::vector<std::string> banners;  // each launch banner as it came up
    std::vector<std::string> labels;   // each shift label as it came up
    std::set<Light> lights;
    std::string finish;            // the finish word, once shown
    int finishFrames = 0;          // frames it was up
    int framesOfResultsShown = 0;  // frames the results panel was showing
    // Set once the word has been shown and a frame comes with neither the word nor the results up;
    // it stays set from then on.
    bool finishGoneBeforeResults = false;
    int resultsFramesWithFinish = 0;
};

// One kind of driver and what the screen should say to it. The driver is a function because a
// profile may be worked out from the player's drivetrain, which is loaded after the table is
// built.
struct FeedbackCase {
    std::string name;
    std::function<DriverProfile(const car::DrivetrainSettings&)> driver;
    std::string banner;
    std::vector<std::string> labels;  // shift by shift; the last for every shift after it
    Light lightSeen;
};

void PrintTo(const FeedbackCase& c, std::ostream* os) {
    *os << c.name;
}

class DriveFeedbackTest : public ::testing::TestWithParam<FeedbackCase> {
protected:
    DriveFeedbackTest() { LoadGameAssets(db, REDLINE_TEST_ASSETS); }

    Told Race() {
        RaceRunSetup setup;
        // Race and seed are the same for each case, so the cases differ by the driver alone.
        setup.race = 1;
        setup.seed = 4;
        setup.dataDir = folder.Path();
        setup.profile = GetParam().driver(db.Get<car::DrivetrainSettings>("player"));
        setup.runOnAfterFinish = 2.0;  // until the results are in
        Told told;
        // Whether each callout was at full strength on the frame before. A banner with alpha 1, 1,
        // 0.9, 0.5 is then recorded once, on its first frame.
        bool bannerUp = false, labelUp = false;
        RunRace(db, setup, [&](engine::App& app, double) {
            const engine::Scene& scene = *app.ActiveScene();
            const auto* banner = scene.Find("LaunchBanner")->GetComponent<hud::UI_Callout>();
            const auto* label = scene.Find("ShiftLabel")->GetComponent<hud::UI_Callout>();
            const auto* finish = scene.Find("FinishBanner")->GetComponent<hud::UI_Callout>();
            const auto* results = scene.Find("ResultsPanel")->GetComponent<engine::CanvasGroup>();
            // Full strength is exactly 1; anything lower counts as fading. A banner replaced by
            // another without a dimmer frame between them would be recorded as one.
            if (banner->group->alpha == 1.0f && !bannerUp)
                told.banners.push_back(banner->text->GetText());
            bannerUp = banner->group->alpha == 1.0f;
            // A new label restarts at full strength, also over a fading one.
            if (label->group->alpha == 1.0f &&
                (!labelUp || told.labels.size() < static_cast<size_t>(shifts(app))))
                told.labels.push_back(label->text->GetText());
            // Updated after the check above, which needs the earlier value. If a second shift
            // comes while the first label is still at full strength, labelUp is true, but one
            // label against two shifts lets the new one in.
            labelUp = label->group->alpha == 1.0f;
            // The lamp may be absent on a frame. The callouts and the results panel are used
            // without a check, so the active scene must hold them at each callback.
            if (const engine::SceneObject* lamp = scene.Find("ShiftLight"))
                told.lights.insert(lamp->GetComponent<hud::UI_ShiftLight>()->Current());
            const bool resultsShown = results->alpha > 0.0f;
            if (finish->IsShown()) {
                told.finish = finish->text->GetText();
                ++told.finishFrames;
                if (resultsShown) ++told.resultsFramesWithFinish;
            } else if (!told.finish.empty() && !resultsShown) {
                // If the word goes on one frame and the panel appears on the next, the first of
                // these frames lands here.
                told.finishGoneBeforeResults = true;
            }
            if (resultsShown) ++told.framesOfResultsShown;
        });
        return told;
    }

    // Upshifts the player's engine has accepted so far.
    static int shifts(engine::App& app) {
        // Without a car or its engine the count is 0, so Race then adds a label just when one
        // newly reaches full strength.
        const engine::SceneObject* car = app.ActiveScene()->Find("PlayerCar");
        const auto* engine = car ? car->GetComponent<car::EngineController>() : nullptr;
        return engine ? engine->UpshiftCount() : 0;
    }

    // Members are built in this order before the constructor body runs, so the log is already
    // captured while the assets load.
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    TemporaryFolder folder{"redline-feedback-test"};
};

TEST_P(DriveFeedbackTest, TheLaunchEachShiftAndTheFinishAreToldAsJudged) {
    const Told told = Race();
    EXPECT_THAT(told.banners, ElementsAre(GetParam().banner));
    ASSERT_THAT(told.labels, Not(IsEmpty()));
    const std::vector<std::string>& expected = GetParam().labels;
    // The last expected label stands for the remaining shifts. For the masher, shift 1 is checked
    // against index 0, shift 2 against index 1, and shift 3 against min(2, 1) = 1, again "EARLY
    // SHIFT".
    for (size_t i = 0; i < told.labels.size(); ++i)
        EXPECT_EQ(told.labels[i], expected[std::min(i, expected.size() - 1)]) << "shift " << i + 1;
    EXPECT_TRUE(told.lights.count(GetParam().lightSeen)) << "the shift light never showed it";
    EXPECT_TRUE(told.finish == "YOU WIN" || told.finish == "YOU LOSE") << told.finish;
    EXPECT_GT(told.finishFrames, 0);
    EXPECT_FALSE(told.finishGoneBeforeResults) << "the word went before the results came";
    // At least two frames of results are needed, or the limit of one shared frame below would hold
    // whatever the screen did.
    ASSERT_GT(told.framesOfResultsShown, 1);
    EXPECT_LE(told.resultsFramesWithFinish, 1) << "the word stayed over the results";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriveFeedbackTest,
    ::testing::Values(
        FeedbackCase{"good", GoodProfile, "PERFECT START", {"PERFECT SHIFT"}, Light::Green},
        FeedbackCase{"sloppy", SloppyProfile, "SLOW START", {"LATE SHIFT"}, Light::Limiter},
        // The masher's first tap that counts comes as the launch hands the car over, at the
        // over-revved launch's revs, inside first gear's green; every later one far below.
        FeedbackCase{"masher",
                     [](const car::DrivetrainSettings&) { return MasherProfile(); },
                     "OVER-REV",
                     {"PERFECT SHIFT", "EARLY SHIFT"},
                     Light::Dark}),
    [](const auto& info) { return info.param.name; });

TEST(DriveFeedback, TheGoodDriverWinsAndIsToldSo) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    TemporaryFolder folder{"redline-feedback-win"};
    RaceRunSetup setup;
    setup.dataDir = folder.Path();
    setup.profile = GoodProfile(db.Get<car::DrivetrainSettings>("player"));
    // Overwritten on each frame that shows the word, so it ends with the last text seen.
    std::string finish;
    const RaceRunResult run = RunRace(db, setup, [&](engine::App& app, double) {
        const auto* word = app.ActiveScene()->Find("FinishBanner")->GetComponent<hud::UI_Callout>();
        if (word->IsShown()) finish = word->text->GetText();
    });
    // The table above accepts either finish word; here the run's own result settles which one is
    // right.
    ASSERT_TRUE(run.playerWon);
    EXPECT_EQ(finish, "YOU WIN");
}

}  // namespace
}  // namespace game

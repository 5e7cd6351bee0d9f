// Cars are data: an opponent added by its drivetrain file and a setup naming it races under its
// own name in its own look, and the player's car drives whatever drivetrain its slot names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "audio_camera/car_sound_controller.h"
#include "audio_camera/cm_cam_noise_from_rpm.h"
#include "car/ai_car_controller.h"
#include "car/car_look.h"
#include "car/car_start_sequence.h"
#include "car/engine_controller.h"
#include "car/player_car.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/render/box_visual.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"
#include "game/game_assets.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/race_screen.h"
#include "game/scenes/scene_names.h"
#include "game/sim/driver_profile.h"
#include "hud/ui_dials.h"
#include "hud/ui_drive_feedback.h"
#include "hud/ui_result_element.h"
#include "hud/ui_tachometer.h"
#include "hud/ui_time_slip.h"
#include "tests/desktop/redline_run.h"
#include "tests/game/assets_copy.h"
#include "tests/game/race_one_tour.h"
#include "tests/param_name.h"
#include "tools/sim/race_run.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

using nlohmann::json;
using testing::AssetsCopy;
using ::testing::HasSubstr;
using ::testing::Not;

// Race 1's opponent swapped for a car of the data's own: the race 1 drivetrain with a longer top
// gear in a file of its own, named RIVAL and dressed as the sports car.
void AddRival(const AssetsCopy& copy) {
    json rival = copy.Read("drivetrains/opponent_race1.json");
    rival["gears"].back()["maxSpeed"] = rival["gears"].back()["maxSpeed"].get<int>() + 40;
    copy.Write("drivetrains/rival.json", rival);
    copy.Edit("ai/setups.json", [](json& d) {
        json& setup = d["aiSetups"][0];
        // A drivetrain goes by its file name without the extension, so "rival" means
        // drivetrains/rival.json. The key has to match the data's own spelling: operator[] on a
        // json object adds an unknown key without an error, and the old drivetrain would stay in
        // place.
        setup["drivertrainSettings"] = "rival";
        setup["name"] = "RIVAL";
        setup["look"] = "sports";
    });
}

// The gameplay scene of a race in an app that draws, so that the cars wear their looks, with the
// race's hint card closed.
class ShownRace {
public:
    // Builds the race in a fixed order: the data folder, the random seed and the race number are
    // set before the scene is loaded, and one frame runs before the hint card is looked for. The
    // race number lives in the database, not in the app, so it is written anew for each ShownRace.
    ShownRace(const engine::AssetDatabase& db, int race) : db_(db), driver_(1.0f / 60.0f) {
        engine::App& app = driver_.GetApp();
        app.SetDataFolder(data_.Path());
        app.GetRandom().Seed(1);
        RegisterGameplayScene(app, db);
        db.Get<framework::IntVariable>("_currentRaceId").SetValue(race);
        app.LoadSceneNow(StageOf(db, 1).gameplayScene);
        driver_.RunFrames(1);
        if (const engine::SceneObject* close = Scene().Find(kStartMenuClose);
            close && close->ActiveInHierarchy()) {
            // The card is closed by a press and release at the middle of its button, so the layout
            // is brought up to date before that point is read. When the button is missing or
            // inactive, no click is sent and the extra frame is not run.
            app.Service<engine::UiSystem>().UpdateLayouts();
            const engine::Vector2 at = close->GetComponent<engine::RectTransform>()->ScreenCenter();
            app.Service<engine::EventSystem>().PointerDown(at.x, at.y);
            app.Service<engine::EventSystem>().PointerUp(at.x, at.y);
            driver_.RunFrames(1);
        }
    }
    const engine::AssetDatabase& Db() const { return db_; }
    engine::App& App() { return driver_.GetApp(); }
    engine::Scene& Scene() { return *App().ActiveScene(); }
    void RunFrames(int n) { driver_.RunFrames(n); }
    template <class T>
    T& Only() {
        // EXPECT rather than ASSERT, since gtest's ASSERT returns no value and can't be used in a
        // function that returns a reference. With two matches the test is marked as failed and the
        // first one is returned.
        const auto all = App().FindObjectsOfType<T>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }

private:
    const engine::AssetDatabase& db_;
    // Declared before the driver, so that the app is destroyed while its data folder still exists.
    TemporaryFolder data_{"redline-added-car"};
    engine::HeadlessDriver driver_;
};

using Box = std::tuple<float, float, float, float, float, float, float, float, float>;

// The boxes a look is drawn with, in the object's own space, children included.
void CollectBoxes(const engine::SceneObject& object, std::vector<Box>& out) {
    // An object's own boxes come first, then each child's, depth first. The values are copied as
    // each box stores them, without adding a child's transform, so two lists are equal only when
    // the same boxes were added in the same order.
    for (const engine::BoxVisual* box : object.GetComponents<engine::BoxVisual>())
        out.emplace_back(box->center.x, box->center.y, box->center.z, box->size.x, box->size.y,
                         box->size.z, box->color.r, box->color.g, box->color.b);
    for (const engine::SceneObject* child : object.Children()) CollectBoxes(*child, out);
}

std::vector<Box> BoxesOf(const engine::SceneObject& object) {
    std::vector<Box> boxes;
    CollectBoxes(object, boxes);
    return boxes;
}

class AddedOpponentTest : public ::testing::Test {
protected:
    AddedOpponentTest() {
        // The copied files are changed before they are loaded: the database is filled once, here,
        // and the tests only see a rival that was on disk by then.
        AddRival(copy_);
        LoadGameAssets(db_, copy_.Root());
    }
    // Made first and destroyed last, so the capture is in place while the assets load and while
    // the database goes away.
    engine::LogCapture quiet_;
    AssetsCopy copy_;
    engine::AssetDatabase db_;  // outlives every app of the test
};

TEST_F(AddedOpponentTest, ItRacesUnderItsNameOnTheFinishingListTheResultsAndTheSlip) {
    const TemporaryFolder data("redline-added-car");
    RaceRunSetup setup;
    setup.race = 1;
    setup.seed = 7;
    setup.dataDir = data.Path();
    setup.profile = *FixedProfile("good", *db_.Get<car::PlayerCar>("_playerCar").drivetrain);
    // Keeps the run going past the finish, so that the callback below is still called once the
    // race counts as finished and can open the slip.
    setup.runOnAfterFinish = 1.5;
    const car::DrivetrainSettings* opponentDrivetrain = nullptr;
    std::vector<std::string> rows;
    std::string slipName;
    const auto& finished = db_.Get<framework::BoolVariable>("_isRaceFinished");
    // Reads the live scene on each call, because its components are gone once the run's app is.
    // Texts are therefore copied into strings, and the rows are collected afresh so that the last
    // call's are kept. The drivetrain pointer may be compared afterwards, as it is expected to
    // point into db_, which outlives the run.
    const RaceRunResult run = RunRace(db_, setup, [&](engine::App& app, double) {
        opponentDrivetrain = app.FindObjectOfType<car::AICarController>()->_drivetrain;
        rows.clear();
        for (const hud::UI_ResultElement* row : app.FindObjectsOfType<hud::UI_ResultElement>(true))
            rows.push_back(row->placeText->GetText());
        // The name doubles as the mark that the slip was read: once it is filled, later calls
        // return here and the slip is opened only once.
        if (!finished.Value() || !slipName.empty()) return;
        auto* slip = app.FindObjectOfType<hud::UI_TimeSlip>(true);
        slip->Open();
        slipName = slip->opponentNameText->GetText();
    });

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(opponentDrivetrain, db_.Find<car::DrivetrainSettings>("rival"));
    ASSERT_EQ(run.results.size(), 2u);
    for (const race::RaceResult& result : run.results)
        EXPECT_EQ(result.carName, result.isPlayerCar ? "YOU" : "RIVAL");
    EXPECT_EQ(slipName, "RIVAL");
    ASSERT_EQ(rows.size(), 2u);
    // The rows are joined because the test does not care who won: RIVAL may stand in either one.
    EXPECT_THAT(rows[0] + rows[1], HasSubstr("RIVAL"));
    EXPECT_THAT(rows[0] + rows[1], Not(HasSubstr("POLICE")));
}

TEST_F(AddedOpponentTest, TheGamesJournalNamesIt) {
    const std::string finger = copy_.Path("finger.txt");
    copy_.WriteText("finger.txt", testing::kRaceOneWin);
    const testing::Outcome run = testing::Redline({"play", "--headless", "--assets", copy_.Root(),
                                                   "--data-dir", copy_.Path("data"), "--seed", "3",
                                                   "--exit-after", "22.5", "--input", finger});
    ASSERT_EQ(run.status, 0) << run.err;
    // The text is matched in two pieces, so that the player's time between them is left open.
    EXPECT_THAT(run.out, HasSubstr("race 1, YOU "));
    EXPECT_THAT(run.out, HasSubstr(" s, RIVAL "));
    EXPECT_THAT(run.out, Not(HasSubstr("POLICE")));
}

TEST_F(AddedOpponentTest, ItWearsTheLookItsSetupNamesAndTheOtherRacesKeepThePoliceCar) {
    std::vector<Box> sports, police;
    {
        // The inner scope ends the first app before race 2 starts on the same database. The box
        // lists are plain values and outlive it.
        ShownRace race(db_, 1);
        engine::SceneObject& a = race.Scene().CreateObject("Sports");
        db_.Get<car::CarLook>("sports").dress(a);
        sports = BoxesOf(a);
        engine::SceneObject& b = race.Scene().CreateObject("Police");
        db_.Get<car::CarLook>("police").dress(b);
        police = BoxesOf(b);
        // Without this, two looks with the same boxes would let the comparisons below pass
        // whichever one a car wore.
        ASSERT_NE(sports, police);
        EXPECT_EQ(BoxesOf(*race.Scene().Find(kOpponentCar)), sports);
        EXPECT_EQ(BoxesOf(*race.Scene().Find(kPlayerCar)), sports);
    }
    ShownRace race2(db_, 2);
    EXPECT_EQ(BoxesOf(*race2.Scene().Find(kOpponentCar)), police);
}

// --- The player's car ---

// What each of the player's components makes of the drivetrain it took, for one that revs to
// 9000 where the shipped one stops at 8000.
struct Probe {
    const char* name;
    // Returns a float for every kind of check, so that one table holds them all: counts are
    // converted, and a yes or no becomes 1 or 0.
    std::function<float(ShownRace&)> read;
    float expected;
};

// Found by gtest through the argument's namespace, so a failing case prints the probe's name
// instead of its bytes.
void PrintTo(const Probe& p, std::ostream* os) {
    *os << p.name;
}

// How the slot comes to name the faster drivetrain.
enum class Pointed { ByItsFile, ByTheGameBeforeTheRace };

class PlayerSlotTest : public ::testing::TestWithParam<std::tuple<Pointed, Probe>> {
protected:
    PlayerSlotTest() {
        json faster = copy_.Read("drivetrains/player.json");
        faster["maxEngineRPM"] = 9000;
        copy_.Write("drivetrains/faster.json", faster);
        // The two ways need opposite orders: the file has to name the drivetrain before the assets
        // are loaded, while the stock pointer can only be set once the loaded database holds
        // "faster".
        if (std::get<0>(GetParam()) == Pointed::ByItsFile)
            copy_.Edit("cars.json", [](json& d) { d["_playerCar"]["drivetrain"] = "faster"; });
        LoadGameAssets(db_, copy_.Root());
        // The race's build fits the slot from its stock drivetrain with the career's upgrades.
        if (std::get<0>(GetParam()) == Pointed::ByTheGameBeforeTheRace)
            db_.Get<car::PlayerCar>("_playerCar").stock =
                &db_.Get<car::DrivetrainSettings>("faster");
    }
    engine::LogCapture quiet_;
    AssetsCopy copy_;
    engine::AssetDatabase db_;
};

TEST_P(PlayerSlotTest, EveryPlayerComponentUsesTheDrivetrainTheSlotNames) {
    ShownRace race(db_, 1);
    // Held from the start: the revs climb to the top before the countdown ends.
    db_.Get<framework::GameEvent>("_onThrottleButtonPressed").Raise();
    // At 1/60 s a frame, 150 frames are 2.5 s of the race.
    race.RunFrames(150);
    EXPECT_FLOAT_EQ(std::get<1>(GetParam()).read(race), std::get<1>(GetParam()).expected);
}

// 1 when the component takes the one slot of the data.
template <class C>
float Bound(ShownRace& race) {
    // Compares addresses, not contents: a component with an equal copy of the slot would give 0.
    return race.Only<C>()._playerCar == &race.Db().Get<car::PlayerCar>("_playerCar") ? 1.0f : 0.0f;
}

// Two ways of naming the drivetrain times five probes make ten cases, each with its own copy of
// the assets and its own app.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerSlotTest,
    ::testing::Combine(
        ::testing::Values(Pointed::ByItsFile, Pointed::ByTheGameBeforeTheRace),
        ::testing::Values(
            Probe{
                "DialScale",
                [](ShownRace& r) { return r.Only<hud::UI_Dials>().tachometer->TachometerMaxRPM(); },
                9000.0f},
            Probe{"DialMarks",
                  [](ShownRace& r) {
                      // Ten marks fit 0, 1000 and so on up to 9000, with zero counted.
                      return static_cast<float>(
                          r.Only<hud::UI_Dials>().tachometer->ThousandsMarksCount());
                  },
                  10.0f},
            Probe{"EngineLimiter",
                  [](ShownRace& r) {
                      // The expected rate is nine tenths of the top revs: 8100 for 9000, where
                      // 8000 would give 7200.
                      return r.Only<car::EngineController>().RevLimiterSmoothingRatePerSecond();
                  },
                  9000.0f * 0.9f},
            Probe{"LaunchRevsAtTheTop",
                  [](ShownRace& r) { return r.Only<car::CarStartSequence>().GetRPM(); }, 9000.0f},
            Probe{"OneSlotForEveryComponent",
                  [](ShownRace& r) {
                      // The product is 1 only if every factor is 1, so a single component bound to
                      // another slot makes it 0. Each factor also checks, through Only, that the
                      // scene holds exactly one such component.
                      return Bound<car::EngineController>(r) * Bound<hud::UI_Dials>(r) *
                             Bound<hud::UI_LaunchBanner>(r) * Bound<hud::UI_ShiftLight>(r) *
                             Bound<car::CarStartSequence>(r) *
                             Bound<audio_camera::CMCamNoiseFromRPM>(r) *
                             Bound<audio_camera::CarSoundController>(r);
                  },
                  1.0f})),
    [](const ::testing::TestParamInfo<std::tuple<Pointed, Probe>>& info) {
        // Gives names such as File_DialScale and Game_DialScale. The prefix keeps them unique, as
        // gtest requires, since each probe appears once for each way.
        return std::string(std::get<0>(info.param) == Pointed::ByItsFile ? "File_" : "Game_") +
               std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace game

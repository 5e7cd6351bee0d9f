/*
 * Loads the menu and then the first stage's gameplay scene from the authored assets, and checks
 * what the sound and camera components ended up connected to. RealRace does the building and hands
 * out components by type, the database and the captured log. The fixture keeps one RealRace in a
 * static pointer for a whole suite, so tests only read from it. A table of Binding rows covers the
 * asset fields one by one; the other tests cover the components' state and the objects they act
 * on.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "audio_camera/backfire_pop.h"
#include "audio_camera/car_sound_controller.h"
#include "audio_camera/cm_cam_noise_from_rpm.h"
#include "audio_camera/cm_cam_speed_distortion.h"
#include "audio_camera/music_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "framework/int_variable.h"
#include "game/game_assets.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "race/race_controller.h"
#include "tests/param_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The menu, then the gameplay scene, built from the authored assets as a run builds them: the
// music comes from the menu and stays, the engine sound and the camera effects are the race's.
class RealRace {
public:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's data.
    RealRace()
        : data_(fs::temp_directory_path() / ("redline_wiring_" + std::to_string(::getpid()))),
          driver_(1.0f / 60.0f) {
        fs::create_directories(data_);
        LoadGameAssets(db_, REDLINE_TEST_ASSETS);
        engine::App& app = *app_;
        app.SetDataFolder(data_.string());
        // A fixed seed, set before any scene loads, so random draws repeat from run to run.
        app.GetRandom().Seed(1);
        RegisterGameScenes(app, db_);
        // The menu has to come first and run a frame: the music is created there and carried over,
        // so loading the race directly would leave no MusicController to find.
        app.LoadSceneNow(kMenuScene);
        driver_.RunFrames(1);
        // The race is chosen before the gameplay scene loads, as it would be from the menu.
        db_.Get<framework::IntVariable>("_currentRaceId").SetValue(1);
        app.LoadSceneNow(StageOf(db_, 1).gameplayScene);
        driver_.RunFrames(1);
    }
    ~RealRace() { fs::remove_all(data_); }

    // Throws on none as well as on several, so a test can't pass by looking at whichever of two
    // copies came first. The reference belongs to the scene's object and is good only while this
    // race exists.
    template <class T>
    const T& Only() const {
        const auto all = app_->FindObjectsOfType<T>(true);
        if (all.size() != 1) throw std::runtime_error("not exactly one of a component kind");
        return *all.front();
    }
    const engine::AssetDatabase& Db() const { return db_; }
    const engine::LogCapture& Log() const { return log_; }

private:
    fs::path data_;
    // Declared ahead of the database and the driver, so it already captures while the assets load
    // and the scenes are built, and is destroyed after both.
    engine::LogCapture log_;
    engine::AssetDatabase db_;  // outlives the app, as a run's does
    engine::HeadlessDriver driver_;
    // Must stay below driver_: members are initialised in order of declaration, and this one reads
    // driver_.
    engine::App* app_ = &driver_.GetApp();
};

// One race for the whole suite: building it under the sanitizers is the slow part.
class SoundCameraWiringTest : public ::testing::Test {
protected:
    // GoogleTest calls this once for each suite, and the binding suite inherits it, so each of the
    // two suites builds a race of its own and drops it before the next one starts.
    static void SetUpTestSuite() { race_ = new RealRace(); }
    static void TearDownTestSuite() {
        delete race_;
        race_ = nullptr;
    }
    static RealRace* race_;
};

// A static member that isn't inline needs this one definition outside the class.
RealRace* SoundCameraWiringTest::race_ = nullptr;

struct Binding {
    const char* field;  // Component.field, for the test's name
    // A function rather than a pointer, because the table is built before any race exists; it is
    // called inside the test. Returning the base type lets events, variables and clips share one
    // table.
    std::function<const engine::Asset*(const RealRace&)> bound;
    // The name the asset has in the database. For the clips it differs from the field's:
    // EngineIdleClip must hold engine_idle.
    const char* asset;
};

void PrintTo(const Binding& b, std::ostream* os) {
    *os << b.field;
}

class SoundCameraBindingTest : public SoundCameraWiringTest,
                               public ::testing::WithParamInterface<Binding> {};

// A component bound to a same-typed asset of another name would still run, silently following
// the wrong thing: each field must hold the authored asset of its own name.
TEST_P(SoundCameraBindingTest, TheFieldHoldsTheAssetOfItsName) {
    const engine::Asset* bound = GetParam().bound(*race_);
    // Stops here on an unbound field, since the next line reads through the pointer.
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->Name(), GetParam().asset);
    // The same name isn't enough: it must be the very object in the database, since a separate
    // asset with an equal name would not be the one other components share.
    EXPECT_EQ(bound, race_->Db().Find<engine::Asset>(GetParam().asset));
}

using audio_camera::BackfirePop;
using audio_camera::CarSoundController;
using audio_camera::CMCamNoiseFromRPM;
using audio_camera::CMCamSpeedDistortion;
using audio_camera::MusicController;

// Keeps the rows short. Each call searches the app again, so a missing or doubled component fails
// the row that asks for it.
template <class C>
const C& Of(const RealRace& r) {
    return r.Only<C>();
}

// Two rows expect engine_backfire, so the car's sound controller and the separate pop must hold
// one and the same clip. Likewise both camera effects must follow the same _isRaceFinished.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundCameraBindingTest,
    ::testing::Values(
        Binding{"CarSoundController._engineRPM",
                [](const RealRace& r) { return Of<CarSoundController>(r)._engineRPM; },
                "_engineRPM"},
        Binding{"CarSoundController._playerCar",
                [](const RealRace& r) { return Of<CarSoundController>(r)._playerCar; },
                "_playerCar"},
        Binding{"CarSoundController._engineBackfire",
                [](const RealRace& r) { return Of<CarSoundController>(r)._engineBackfire; },
                "_engineBackfire"},
        Binding{"CarSoundController._onLaunchCountdownStart",
                [](const RealRace& r) { return Of<CarSoundController>(r)._onLaunchCountdownStart; },
                "_onLaunchCountdownStart"},
        Binding{"CarSoundController._onPlayerFinishedRace",
                [](const RealRace& r) { return Of<CarSoundController>(r)._onPlayerFinishedRace; },
                "_onPlayerFinishedRace"},
        Binding{"CarSoundController.EngineIdleClip",
                [](const RealRace& r) { return Of<CarSoundController>(r).EngineIdleClip; },
                "engine_idle"},
        Binding{"CarSoundController.EngineBackFireClip",
                [](const RealRace& r) { return Of<CarSoundController>(r).EngineBackFireClip; },
                "engine_backfire"},
        Binding{"CarSoundController.EngineSource.clip",
                [](const RealRace& r) { return Of<CarSoundController>(r).EngineSource->clip; },
                "engine_loop"},
        Binding{"BackfirePop._engineBackfire",
                [](const RealRace& r) { return Of<BackfirePop>(r)._engineBackfire; },
                "_engineBackfire"},
        Binding{"BackfirePop.source.clip",
                [](const RealRace& r) { return Of<BackfirePop>(r).source->clip; },
                "engine_backfire"},
        Binding{"MusicController._onLaunchCountdownStart",
                [](const RealRace& r) { return Of<MusicController>(r)._onLaunchCountdownStart; },
                "_onLaunchCountdownStart"},
        Binding{"MusicController._onPlayerFinishedRace",
                [](const RealRace& r) { return Of<MusicController>(r)._onPlayerFinishedRace; },
                "_onPlayerFinishedRace"},
        Binding{
            "MusicController.source.clip",
            [](const RealRace& r) {
                // The music source is reached through the controller's own object, so it must sit
                // beside the controller there.
                return Of<MusicController>(r).Object().GetComponent<engine::AudioSource>()->clip;
            },
            "music_loop"},
        Binding{"CMCamNoiseFromRPM._engineRPM",
                [](const RealRace& r) { return Of<CMCamNoiseFromRPM>(r)._engineRPM; },
                "_engineRPM"},
        Binding{"CMCamNoiseFromRPM._playerCar",
                [](const RealRace& r) { return Of<CMCamNoiseFromRPM>(r)._playerCar; },
                "_playerCar"},
        Binding{"CMCamNoiseFromRPM._isRaceFinished",
                [](const RealRace& r) { return Of<CMCamNoiseFromRPM>(r)._isRaceFinished; },
                "_isRaceFinished"},
        Binding{"CMCamSpeedDistortion._carSpeed",
                [](const RealRace& r) { return Of<CMCamSpeedDistortion>(r)._carSpeed; },
                "_carSpeed"},
        Binding{"CMCamSpeedDistortion._isRaceFinished",
                [](const RealRace& r) { return Of<CMCamSpeedDistortion>(r)._isRaceFinished; },
                "_isRaceFinished"}),
    redline_testing::PrintedName{});

// Withheld components are never woken: a sound or effect that lost a required asset is silent.
TEST_F(SoundCameraWiringTest, EverySoundAndCameraComponentRunsWithNoBindingComplaint) {
    // Gathered as base pointers so one loop can check all five; a kind that isn't there exactly
    // once throws before the loop starts.
    const engine::Component* components[] = {
        &race_->Only<CarSoundController>(), &race_->Only<BackfirePop>(),
        &race_->Only<MusicController>(), &race_->Only<CMCamNoiseFromRPM>(),
        &race_->Only<CMCamSpeedDistortion>()};
    for (const engine::Component* c : components) {
        EXPECT_FALSE(c->Withheld()) << c->Object().Name();
        EXPECT_TRUE(c->IsActiveAndEnabled()) << c->Object().Name();
    }
    // Covers errors logged since the assets began to load, the menu's included. The message after
    // << is evaluated only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(race_->Log().Texts(engine::LogLevel::Error).empty())
        << race_->Log().Texts(engine::LogLevel::Error).front();
}

// The shake and the stretch work on the camera the race hands the view to at the launch, and the
// engine sound plays on the player's car.
TEST_F(SoundCameraWiringTest, TheEffectsWorkOnTheBehindCarCameraAndTheSoundOnThePlayersCar) {
    const auto& race = race_->Only<race::RaceController>();
    // Both pointers are checked with ASSERT before use: a null one ends the test instead of
    // crashing the whole suite.
    ASSERT_NE(race.cmCamBehindCar, nullptr);
    const engine::VirtualCamera* behindCar =
        race.cmCamBehindCar->GetComponent<engine::VirtualCamera>();
    ASSERT_NE(behindCar, nullptr);
    // Compares addresses: another camera with the same settings would not do, as the effect would
    // then work on a view the race doesn't switch to.
    EXPECT_EQ(race_->Only<CMCamNoiseFromRPM>().cam, behindCar);
    EXPECT_EQ(race_->Only<CMCamSpeedDistortion>().cam, behindCar);
    const auto& sound = race_->Only<CarSoundController>();
    EXPECT_EQ(&sound.Object(), race.playerCar);
    EXPECT_EQ(&sound.EngineSource->Object(), race.playerCar);
    // The pop sits on a direct child of the car, not on the car itself like the engine sound, so
    // it is the parent that is compared.
    EXPECT_EQ(race_->Only<BackfirePop>().Object().Parent(), race.playerCar);
}

}  // namespace
}  // namespace game

// The race waits for the player: the gameplay scene's get-ready pause begins when the hint card
// and an interstitial advert are gone, and the launch follows in the same order and times as
// from a scene that had neither. The card and the advert are closed by taps through the pointer
// dispatch, as a finger closes them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "game/ads/ads_placeholder.h"
#include "game/game_assets.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/race_screen.h"
#include "hud/ui_launch_countdown.h"
#include "progress/user_preferences.h"
#include "race/race_controller.h"
#include "tests/param_name.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kNever = -1.0;

// When, in game seconds since the scene's first frame, each of the two start events came.
class StartTimes {
public:
    StartTimes(framework::GameEvent& countdownStart, framework::GameEvent& launch,
               const engine::App& app)
        : countdownStart_(countdownStart), launch_(launch), app_(app) {
        countdownStart_.AddListener(engine::Action<>::Of<&StartTimes::OnCountdownStart>(this));
        launch_.AddListener(engine::Action<>::Of<&StartTimes::OnLaunch>(this));
    }
    ~StartTimes() {
        countdownStart_.RemoveListener(engine::Action<>::Of<&StartTimes::OnCountdownStart>(this));
        launch_.RemoveListener(engine::Action<>::Of<&StartTimes::OnLaunch>(this));
    }
    StartTimes(const StartTimes&) = delete;
    StartTimes& operator=(const StartTimes&) = delete;

    double firstFrame = 0.0;
    std::vector<double> countdownStarts;
    std::vector<double> launches;

private:
    void OnCountdownStart() { countdownStarts.push_back(Now()); }
    void OnLaunch() { launches.push_back(Now()); }
    double Now() const { return app_.GetTime().TimeSinceStart() - firstFrame; }

    framework::GameEvent& countdownStart_;
    framework::GameEvent& launch_;
    const engine::App& app_;
};

struct StartCase {
    const char* name;
    bool won;            // the player has won a race before: no card
    double advertTap;    // the tap that closes the advert up at the scene's start; kNever: none
    double cardTap;      // the tap on OK
    double pauseBegins;  // when nothing stands before the race any more
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartWaitTest : public ::testing::TestWithParam<StartCase> {
protected:
    StartWaitTest() : driver_(kFrame) {
        LoadGameAssets(db_, REDLINE_TEST_ASSETS);
        engine::App& app = driver_.GetApp();
        app.SetShown(false);
        app.KeepDataInMemory();
        RegisterGameplayScene(app, db_);
        AdsPlaceholder::Register(app);
        times_ = std::make_unique<StartTimes>(
            db_.Get<framework::GameEvent>("_onLaunchCountdownStart"),
            db_.Get<framework::GameEvent>("_onLaunchCountdownCompleted"), app);
    }

    engine::App& App() { return driver_.GetApp(); }

    // The player's save, as the menu leaves it loaded: a win of race 1, or none.
    void LoadSave(bool won) {
        progress::UserPreferences* prefs = progress::UserPreferences::Instance(App());
        ASSERT_NE(prefs, nullptr);
        progress::LevelData* race = prefs->playerData.gameProgress.GetLevelData(1);
        ASSERT_NE(race, nullptr);
        if (won) race->state = progress::LevelRaceState::Completed;
    }

    // A finger's tap on the centre of an element of the race or of the advert, dispatched in the
    // coming frame.
    void Tap(const char* name) {
        engine::SceneObject* object = App().ActiveScene()->Find(name);
        if (!object) object = App().PersistentScene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        App().Service<engine::UiSystem>().UpdateLayouts();
        const engine::Vector2 at = object->GetComponent<engine::RectTransform>()->ScreenCenter();
        auto& events = App().Service<engine::EventSystem>();
        events.PointerDown(at.x, at.y);
        events.PointerUp(at.x, at.y);
    }

    const engine::LogCapture quiet_;
    engine::AssetDatabase db_;
    std::unique_ptr<StartTimes> times_;
    engine::HeadlessDriver driver_;  // last: its scenes go before the data they point into
};

TEST_P(StartWaitTest, TheCountdownAndTheLaunchAreTimedFromTheLastOfCardAndAdvert) {
    const StartCase& c = GetParam();
    LoadSave(c.won);
    engine::Ads& ads = App().Service<engine::Ads>();
    ads.SetMode(engine::AdsMode::Placeholder);
    // The results screen shows it in the scene before, on "next" or "try again".
    if (c.advertTap != kNever) ads.ShowInterstitial();
    App().LoadSceneNow("MAIN_Scene_VORDEL");
    const engine::SceneObject* card = App().ActiveScene()->Find(kStartMenu);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ActiveSelf(), !c.won);

    times_->firstFrame = App().GetTime().TimeSinceStart() + kFrame;
    const double end = c.pauseBegins + 8.0;
    for (int frame = 0; frame * kFrame < end; ++frame) {
        const double next = frame * static_cast<double>(kFrame);  // the coming frame's time
        const auto due = [&](double at) { return at != kNever && std::abs(next - at) < 1e-6; };
        if (due(c.advertTap)) Tap("AdInterstitial");
        if (due(c.cardTap)) Tap(kStartMenuClose);
        driver_.RunFrames(1);
    }

    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_FALSE(card->ActiveSelf());
    ASSERT_EQ(times_->countdownStarts.size(), 1u);
    ASSERT_EQ(times_->launches.size(), 1u);
    EXPECT_NEAR(times_->countdownStarts[0], c.pauseBegins + race::RaceController::kGetReadyDelay,
                1e-6);
    // The countdown display's second and its length, counted down in float frame times: the
    // same frames whenever it starts, one more than the 4 s they add up to.
    const double count = hud::UI_LaunchCountdown::kTimerStartDelay +
                         db_.Get<framework::FloatVariable>("_launchCountdownTime").Value();
    EXPECT_NEAR(times_->launches[0] - times_->countdownStarts[0], count + kFrame, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartWaitTest,
    ::testing::Values(StartCase{"card closed at once", false, kNever, 0.0, 0.0},
                      StartCase{"card closed at half a second", false, kNever, 0.5, 0.5},
                      StartCase{"card read for 4 s", false, kNever, 4.0, 4.0},
                      StartCase{"card read for 10 s", false, kNever, 10.0, 10.0},
                      StartCase{"advert, then the card", false, 2.0, 3.0, 3.0},
                      StartCase{"a winner: no card", true, kNever, kNever, 0.0},
                      StartCase{"a winner: the advert alone", true, 4.0, kNever, 4.0}),
    redline_testing::PrintedName{});

// A tap on OK while the advert is up lands on the advert: the card stays, and the race waits.
TEST_F(StartWaitTest, TheAdvertTakesTheTapMeantForTheCard) {
    LoadSave(false);
    engine::Ads& ads = App().Service<engine::Ads>();
    ads.SetMode(engine::AdsMode::Placeholder);
    ads.ShowInterstitial();
    App().LoadSceneNow("MAIN_Scene_VORDEL");
    Tap(kStartMenuClose);
    driver_.RunFrames(240);
    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_TRUE(App().ActiveScene()->Find(kStartMenu)->ActiveSelf());
    EXPECT_TRUE(db_.Get<framework::BoolVariable>("_isStartMenuOpen").Value());
    EXPECT_TRUE(times_->countdownStarts.empty());
}

}  // namespace
}  // namespace game

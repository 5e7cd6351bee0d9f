#include "menus/ui_start_menu.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "framework/bool_variable.h"
#include "progress/user_preferences.h"
#include "tests/hud/dials_rig.h"

namespace menus {
namespace {

using hud::testing::DialsRig;
using progress::LevelRaceState;

// The race screen as it starts: the overlay shown, the driving panel authored inactive.
class StartMenuTest : public ::testing::Test {
protected:
    StartMenuTest() {
        rig_.Load(false);
        overlay_ = &rig_.App().ActiveScene()->CreateObject("Start Menu");
        // Filled before it wakes, as a scene's components are.
        overlay_->SetActive(false);
        menu_ = &overlay_->AddComponent<UI_StartMenu>();
        menu_->ui_dials = rig_.dials;
        menu_->_isStartMenuOpen = &open_;
        overlay_->SetActive(true);
    }

    framework::BoolVariable open_;
    DialsRig rig_;
    engine::SceneObject* overlay_ = nullptr;
    UI_StartMenu* menu_ = nullptr;
};

TEST_F(StartMenuTest, ClosingHidesTheOverlayAndBringsUpTheDrivingPanel) {
    ASSERT_EQ(rig_.carSpeed.SubscriberCount(), 0u);
    menu_->CloseMenu();
    EXPECT_FALSE(overlay_->ActiveSelf());
    EXPECT_TRUE(rig_.panel->ActiveInHierarchy());
    // The panel set itself up as it does when the scene starts with it.
    EXPECT_FALSE(rig_.group->interactable);
    EXPECT_EQ(rig_.carSpeed.SubscriberCount(), 1u);
    EXPECT_FALSE(rig_.red->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(rig_.green->LocalRotation(), 78.0f);
    EXPECT_FLOAT_EQ(rig_.ImageOf(rig_.green).FillAmount(), 1.0f / 6.0f);
    rig_.carSpeed.SetValue(42.4f);
    EXPECT_EQ(rig_.speedText->GetText(), "42");
}

// The race waits on the flag: it must come down however the card goes, or the next race, whose
// scene may have no card, would wait for ever.
TEST_F(StartMenuTest, TheOpenFlagStandsFromTheCardsStartUntilItClosesOrItsSceneEnds) {
    EXPECT_TRUE(open_.Value());
    menu_->CloseMenu();
    EXPECT_FALSE(open_.Value());

    overlay_->SetActive(true);
    ASSERT_TRUE(open_.Value());
    rig_.App().LoadSceneNow("Race");
    EXPECT_FALSE(open_.Value());
}

// A save's progress: every race at the state given, race 3 at its own.
progress::GameProgress Progress(LevelRaceState all, LevelRaceState race3) {
    progress::GameProgress p;
    for (int race = 1; race <= 6; ++race)
        p.levelsData.push_back({1, race, race == 3 ? race3 : all});
    return p;
}

TEST(StartMenuRuleTest, TheCardIsShownUntilTheFirstWin) {
    const struct {
        const char* name;
        progress::GameProgress progress;
        bool shown;
    } cases[] = {
        {"a new player", Progress(LevelRaceState::Locked, LevelRaceState::Locked), true},
        {"races open, none won", Progress(LevelRaceState::Unlocked, LevelRaceState::None), true},
        {"no record at all", progress::GameProgress{}, true},
        {"one race won, not the first",
         Progress(LevelRaceState::Unlocked, LevelRaceState::Completed), false},
        {"every race won", Progress(LevelRaceState::Completed, LevelRaceState::Completed), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UI_StartMenu::ShownFor(c.progress), c.shown);
    }
}

// The app's own save decides; with none loaded yet (a sim, a replay) the card is shown.
TEST(StartMenuRuleTest, TheAppsLoadedSaveDecides) {
    engine::App app;
    app.KeepDataInMemory();
    EXPECT_TRUE(UI_StartMenu::ShownIn(app));
    EXPECT_EQ(app.FindObjectOfType<progress::UserPreferences>(true), nullptr)
        << "asking made no save";
    progress::UserPreferences* prefs = progress::UserPreferences::Instance(app);
    ASSERT_NE(prefs, nullptr);
    prefs->playerData.gameProgress = Progress(LevelRaceState::Locked, LevelRaceState::Locked);
    EXPECT_TRUE(UI_StartMenu::ShownIn(app));
    prefs->playerData.gameProgress = Progress(LevelRaceState::Unlocked, LevelRaceState::Completed);
    EXPECT_FALSE(UI_StartMenu::ShownIn(app));
}

}  // namespace
}  // namespace menus

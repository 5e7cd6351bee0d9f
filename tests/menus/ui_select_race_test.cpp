/*
 * Drives a headless menu from its save file to a loaded race. RaceGridTest builds the caption, six
 * race buttons, the grid and the menu controller, joined by two events and a variable that the
 * fixture owns. The stage event brings the grid in; a button's click raises the race event, which
 * hides the grid, shows the caption, stores the race number and loads the gameplay scene. Tests
 * write their files first, then call Load, adjust the authored buttons, and run the first frame,
 * which draws them from the progress. ShowGrid must come before a Tap can choose anything.
 */
#include "menus/ui_select_race.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/main_menu_controller.h"
#include "menus/ui_main_menu_background.h"
#include "menus/ui_race_element.h"
#include "progress/level_race_state.h"
#include "progress/user_preferences.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/hud/time_readouts.h"
#include "tests/param_name.h"

namespace menus {
namespace {

constexpr const char* kGameplayScene = "MAIN_Scene_VORDEL";

using progress::LevelRaceState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kRaces = 6;

constexpr engine::Color kLockedColor{0.4f, 0.4f, 0.4f, 1.0f};
constexpr engine::Color kUnlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kCompletedColor{1.0f, 0.8f, 0.0f, 1.0f};
// Differs from the three state colours, so a number the grid failed to recolour cannot pass for a
// drawn one.
constexpr engine::Color kAuthoredColor{0.0f, 0.0f, 1.0f, 1.0f};

// Everything a look sets on a race button.
struct Look {
    engine::Color numberColor;
    bool overlay;
    std::string frame;
    bool trophy;
    bool lockIcon;
    bool completedCaption;
    bool interactable;

    // Compares member by member, so a field added to Look is checked by the tests as soon as Read
    // fills it.
    friend bool operator==(const Look&, const Look&) = default;
};

void PrintTo(const Look& l, std::ostream* os) {
    *os << "{colour " << l.numberColor.r << "," << l.numberColor.g << "," << l.numberColor.b
        << " overlay " << l.overlay << " frame " << l.frame << " trophy " << l.trophy << " lock "
        << l.lockIcon << " caption " << l.completedCaption << " interactable " << l.interactable
        << "}";
}

// The expected look for each state. Only a locked race refuses clicks; a completed one has the
// dark overlay too but stays interactable. None has no look of its own: the tests turn it into
// Unlocked through Authored before they get here.
Look LookOf(LevelRaceState state) {
    switch (state) {
        case LevelRaceState::Locked:
            return {kLockedColor, true, "frame-locked", false, true, false, false};
        case LevelRaceState::Unlocked:
            return {kUnlockedColor, false, "frame-unlocked", false, false, false, true};
        case LevelRaceState::Completed:
            return {kCompletedColor, true, "frame-completed", true, false, true, true};
        default:
            return {};
    }
}

// The opposite of a look in every step, so that each step left out shows.
Look Opposite(const Look& l) {
    // The flags are inverted; colour and frame have no opposite, so they take values that no state
    // uses.
    return {kAuthoredColor, !l.overlay,          "frame-authored", !l.trophy,
            !l.lockIcon,    !l.completedCaption, !l.interactable};
}

// Collects the race numbers raised by the race buttons.
struct RaceChoices {
    // In the order raised, repeats included, so a test can tell one choice from two.
    std::vector<int> ids;
    void Add(int id) { ids.push_back(id); }
};

// The menu's race grid with six buttons, the loading caption and the menu controller, on a
// fresh data folder. The grid is authored hidden, not interactable and letting touches through;
// each button raises the race choice with its number when clicked, as the scene wires it.
class RaceGridTest : public ::testing::Test {
protected:
    // A twentieth of a second: the fades and the load delay are whole numbers of frames.
    static constexpr float kFrame = 0.05f;
    // Only registers the scenes. Loading is left to Load, because the data folder must be set and
    // the save file written before the menu reads its progress.
    RaceGridTest() : driver_(kFrame) {
        app().SetDataFolder(folder_.Path());
        raceSelected_.AddListener(engine::Action<int>::Of<&RaceChoices::Add>(&choices_));
        app().RegisterScene("Menu", [this](engine::Scene& s) { Build(s); });
        // Empty on purpose: the tests check only that the scene of this name becomes the active
        // one.
        app().RegisterScene(kGameplayScene, [](engine::Scene&) {});
    }

    // Writes the save file, if any, and loads the menu; its first frame has not run yet, so the
    // grid has not drawn itself.
    void Load(const char* saveFile) {
        // With nullptr no file is written and the fresh folder stands for a new player.
        if (saveFile) engine::testing::WriteText(folder_ / "userPreferences.dat", saveFile);
        app().LoadSceneNow("Menu");
    }

    void Build(engine::Scene& s) {
        engine::SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();

        engine::SceneObject& background = s.CreateObject("Background", &canvas);
        background.AddComponent<engine::RectTransform>();
        engine::SceneObject& loading = s.CreateObject("Loading", &background);
        loading.AddComponent<engine::RectTransform>();
        caption_ = &loading.AddComponent<engine::CanvasGroup>();
        // Starts invisible, so the caption's fade-in after a race choice can be measured from 0.
        caption_->alpha = 0.0f;
        background_ = &background.AddComponent<UI_MainMenuBackground>();
        background_->_raceSelected = &raceSelected_;
        background_->loadingTextCanvasGroup = caption_;

        engine::SceneObject& panel = s.CreateObject("Race Grid", &canvas);
        auto& panelRect = panel.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the panel over the whole canvas,
        // and the button positions count from there.
        panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        panelRect.SetSizeDelta({0.0f, 0.0f});
        group_ = &panel.AddComponent<engine::CanvasGroup>();
        group_->alpha = 0.0f;
        group_->interactable = false;
        group_->blocksRaycasts = false;
        // The elements must exist before the grid's list is filled from elements_ below; until
        // then the array holds null pointers.
        for (int i = 0; i < kRaces; ++i) elements_[i] = &MakeElement(s, panel, i);
        grid_ = &panel.AddComponent<UI_SelectRace>();
        grid_->raceElements.assign(elements_.begin(), elements_.end());
        grid_->_stageSelected = &stageSelected_;
        grid_->_raceSelected = &raceSelected_;

        controller_ = &s.CreateObject("Menu Controller").AddComponent<MainMenuController>();
        controller_->gameplayScene = kGameplayScene;
        // raceId_ belongs to the fixture, not to the scene, so it can still be read once the
        // gameplay scene has replaced the menu.
        controller_->_currentRaceId = &raceId_;
        controller_->_raceSelected = &raceSelected_;
    }

    UI_RaceElement& MakeElement(engine::Scene& s, engine::SceneObject& panel, int index) {
        // Array indices count from 0 and race numbers from 1; Tap takes a race number and converts
        // it back.
        const int raceId = index + 1;
        engine::SceneObject& object = s.CreateObject("Race " + std::to_string(raceId), &panel);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({150.0f, 150.0f});
        // Three columns, two rows: index 0 lands at (-200, 0) and index 5 at (200, -200). A step
        // of 200 with buttons 150 wide leaves gaps, so a tap at one centre cannot hit a neighbour.
        rect.SetAnchoredPosition({(index % 3 - 1) * 200.0f, (index / 3) * -200.0f});
        object.AddComponent<engine::Image>();
        // raceId is captured by value, as the handler runs long after this call has returned. The
        // handler does not look at the race's state; a locked race is kept out by its button not
        // being interactable.
        object.AddComponent<engine::Button>().onClick.AddListener(
            [this, raceId] { raceSelected_.Raise(raceId); });
        auto& element = object.AddComponent<UI_RaceElement>();
        element.race_id = raceId;
        element.miniatureImage = &Child<engine::Image>(s, object, "Picture");
        // The overlay, trophy, lock and caption are bare objects, since a look only switches them
        // on or off.
        element.blackOverlay = &s.CreateObject("Overlay", &object);
        element.frameImage = &Child<engine::Image>(s, object, "Frame");
        element.trophyImage = &s.CreateObject("Trophy", &object);
        element.lockIconImage = &s.CreateObject("Lock", &object);
        element.completedText = &s.CreateObject("Completed", &object);
        element.raceNumberText = &Child<engine::Text>(s, object, "Number");
        element.bestTimeText = &Child<engine::Text>(s, object, "Best");
        // These frame names and the colours below must match what LookOf expects; change them
        // together.
        element.lockedFrame = "frame-locked";
        element.unlockedFrame = "frame-unlocked";
        element.completedFrame = "frame-completed";
        element.lockedColor = kLockedColor;
        element.unlockedColor = kUnlockedColor;
        element.completedColor = kCompletedColor;
        return element;
    }

    // A graphic on a child that the pointer passes through to the button.
    template <class G>
    static G& Child(engine::Scene& s, engine::SceneObject& parent, const char* name) {
        engine::SceneObject& object = s.CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>();
        G& graphic = object.AddComponent<G>();
        graphic.raycastTarget = false;
        return graphic;
    }

    static void Author(UI_RaceElement& e, const Look& look) {
        // Writes the look straight onto the parts, past the grid. Call it after Load, when the
        // elements exist, and before the first frame, when the grid draws.
        e.raceNumberText->color = look.numberColor;
        e.blackOverlay->SetActive(look.overlay);
        e.frameImage->sprite = look.frame;
        e.trophyImage->SetActive(look.trophy);
        e.lockIconImage->SetActive(look.lockIcon);
        e.completedText->SetActive(look.completedCaption);
        e.Object().GetComponent<engine::Button>()->interactable = look.interactable;
    }

    static Look Read(const UI_RaceElement& e) {
        // The values follow the order of Look's fields; several neighbours are bool, so a swap
        // would compile unnoticed. ActiveSelf reads the object's own flag, the one Author sets.
        return {e.raceNumberText->color,
                e.blackOverlay->ActiveSelf(),
                e.frameImage->sprite,
                e.trophyImage->ActiveSelf(),
                e.lockIconImage->ActiveSelf(),
                e.completedText->ActiveSelf(),
                e.Object().GetComponent<engine::Button>()->interactable};
    }

    engine::App& app() { return driver_.GetApp(); }
    const std::string& ActiveScene() { return app().ActiveScene()->Name(); }
    // A press and release on a race button within one frame.
    void Tap(int raceId) {
        // The centre is looked up at each tap from the button's own rectangle, so the pointer goes
        // through the normal dispatch and meets the canvas group's flags like a real touch.
        const engine::Vector2 p =
            elements_[raceId - 1]->Object().GetComponent<engine::RectTransform>()->ScreenCenter();
        engine::EventSystem& pointer = app().Service<engine::EventSystem>();
        pointer.PointerDown(p.x, p.y);
        pointer.PointerUp(p.x, p.y);
        driver_.RunFrames(1);
    }
    // Chooses the stage and lets the grid fade in.
    void ShowGrid() {
        // Eight frames are 0.4 s: 0.2 s of waiting for the stage panel and 0.2 s of fade. The
        // stage number itself does not matter here.
        stageSelected_.Raise(1);
        driver_.RunFrames(8);
    }

    // Declaration order matters: driver_ comes after the folder, log, events and variable, so it
    // is destroyed first and the scene never outlives what its components point to. The raw
    // pointers below belong to the scene and are null until Load.
    engine::testing::TempFolder folder_;
    engine::LogCapture log_;
    RaceChoices choices_;
    framework::IntEvent stageSelected_;
    framework::IntEvent raceSelected_;
    framework::IntVariable raceId_;
    engine::HeadlessDriver driver_;
    engine::CanvasGroup* caption_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    std::array<UI_RaceElement*, kRaces> elements_ = {};
    UI_SelectRace* grid_ = nullptr;
    UI_MainMenuBackground* background_ = nullptr;
    MainMenuController* controller_ = nullptr;
};

struct GridCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    const char* label;
    const char* saveFile;  // nullptr: a new player
    // Entry i is the state of race i + 1.
    LevelRaceState states[kRaces];
    // A race number, so states[firstOpen - 1] is its state.
    int firstOpen;  // the first race that is not locked
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.label;
}

// WithParamInterface and not TestWithParam, because RaceGridTest already brings in ::testing::Test
// and a second copy of that base would be ambiguous.
class RaceGridFromProgress : public RaceGridTest, public ::testing::WithParamInterface<GridCase> {
protected:
    // Each button authored the opposite way from the look its state asks for; a None race as if
    // it were unlocked.
    void LoadAndDraw() {
        Load(GetParam().saveFile);
        // Done between Load and the first frame: earlier there are no buttons, later the grid has
        // already drawn and would not repair them.
        for (int i = 0; i < kRaces; ++i) Author(*elements_[i], Authored(GetParam().states[i]));
        driver_.RunFrames(1);
    }
    static Look Authored(LevelRaceState state) {
        // A None race is expected to stay untouched, so any recognisable look would do; the
        // opposite of Unlocked is taken.
        return Opposite(LookOf(state == LevelRaceState::None ? LevelRaceState::Unlocked : state));
    }
};

TEST_P(RaceGridFromProgress, DrawsEachButtonFromItsRacesStateOnce) {
    LoadAndDraw();
    for (int i = 0; i < kRaces; ++i) {
        const LevelRaceState state = GetParam().states[i];
        // For None the expectation is the authored look itself, which shows that the grid left the
        // button alone.
        EXPECT_EQ(Read(*elements_[i]),
                  state == LevelRaceState::None ? Authored(state) : LookOf(state))
            << "race " << i + 1;
    }
    // Still hidden until a stage is chosen.
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->interactable);

    // Drawn once: a later change of the progress does not show.
    const Look drawn = Read(*elements_[2]);
    // Picks a state sure to differ from the present one: a locked race 3 becomes completed, any
    // other becomes locked. A second drawing would therefore change the button.
    progress::UserPreferences::Instance(app())->playerData.gameProgress.GetLevelData(3)->state =
        GetParam().states[2] == LevelRaceState::Locked ? LevelRaceState::Completed
                                                       : LevelRaceState::Locked;
    driver_.RunFrames(1);
    EXPECT_EQ(Read(*elements_[2]), drawn);
}

// A completed race is raced again to better its time; a locked one waits for the race before it.
TEST_P(RaceGridFromProgress, AnyRaceButALockedOneCanBeChosenOnceTheGridShows) {
    LoadAndDraw();
    const LevelRaceState* states = GetParam().states;
    const int chosen = GetParam().firstOpen;
    // Guards the table: a wrong firstOpen would make the last tap fail for a reason that has
    // nothing to do with the grid.
    ASSERT_NE(states[chosen - 1], LevelRaceState::Locked);

    Tap(chosen);  // the panel lets touches through before the stage is chosen
    EXPECT_THAT(choices_.ids, IsEmpty());

    ShowGrid();
    // The locked races are tapped first. A successful choice makes the whole grid
    // non-interactable, after which taps on locked buttons would do nothing whatever their own
    // state.
    for (int i = 0; i < kRaces; ++i)
        if (states[i] == LevelRaceState::Locked) Tap(i + 1);
    EXPECT_THAT(choices_.ids, IsEmpty());
    Tap(chosen);
    EXPECT_THAT(choices_.ids, ElementsAre(chosen));
}

constexpr LevelRaceState L = LevelRaceState::Locked;
constexpr LevelRaceState U = LevelRaceState::Unlocked;
constexpr LevelRaceState C = LevelRaceState::Completed;
constexpr LevelRaceState N = LevelRaceState::None;

// The rows pair the saved numbers with the expected states: 0 is None, 1 Locked, 2 Unlocked and 3
// Completed. In EditedFile the file runs from race 6 to race 1 while the states are listed from
// race 1, so reading records by position would give L for race 2 instead of C.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceGridFromProgress,
    ::testing::Values(
        GridCase{"NewPlayer", nullptr, {U, L, L, L, L, L}, 1},
        GridCase{"FirstRaceWon",
                 R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
                 R"({"stage_id":1,"race_id":2,"state":2},{"stage_id":1,"race_id":3,"state":1},)"
                 R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
                 R"({"stage_id":1,"race_id":6,"state":1}]}})",
                 {C, U, L, L, L, L},
                 1},
        // Records in reverse order are found by race number; race 4 was never assigned a state.
        GridCase{"EditedFile",
                 R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":6,"state":3},)"
                 R"({"stage_id":1,"race_id":5,"state":1},{"stage_id":1,"race_id":4,"state":0},)"
                 R"({"stage_id":1,"race_id":3,"state":2},{"stage_id":1,"race_id":2,"state":3},)"
                 R"({"stage_id":1,"race_id":1,"state":3}]}})",
                 {C, C, U, N, L, C},
                 1}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.label; });

TEST_F(RaceGridTest, AButtonWithoutARecordKeepsItsAuthoredLook) {
    Load(nullptr);
    // Changed after Load but before the first frame, so the grid looks for race 7 when it draws.
    // The save holds progress for six races.
    elements_[5]->race_id = 7;
    // A new player's sixth race would be locked, so this look would change visibly if the grid
    // fell back to the record for the button's position.
    const Look authored = Opposite(LookOf(LevelRaceState::Locked));
    Author(*elements_[5], authored);
    driver_.RunFrames(1);
    EXPECT_EQ(Read(*elements_[5]), authored);
    // The neighbour is still drawn: one missing record does not stop the others.
    EXPECT_EQ(Read(*elements_[4]), LookOf(LevelRaceState::Locked));
    EXPECT_TRUE(log_.Contains("[UI_SelectRace] Race 7 has no saved progress"));
}

// Races 1 and 2 completed, 3 unlocked, the others locked; races 1, 3 and 4 have a record (a lost
// race keeps one too), 2 none. Only a completed race's button shows its best time.
TEST_F(RaceGridTest, ACompletedRaceShowsItsBestTime) {
    // Written before Load, like the save file, so that the records are there when the menu starts.
    engine::testing::WriteText(folder_ / "records.json",
                               R"({"races": [{"race": 1, "bestTime": 11.2299995},)"
                               R"( {"race": 3, "bestTime": 14.33}, {"race": 4, "bestTime": 9}]})");
    Load(R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
         R"({"stage_id":1,"race_id":2,"state":3},{"stage_id":1,"race_id":3,"state":2},)"
         R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
         R"({"stage_id":1,"race_id":6,"state":1}]}})");
    // All the texts are switched on first, so a hidden one afterwards was hidden by the grid and
    // not by its authoring.
    for (UI_RaceElement* e : elements_) e->bestTimeText->Object().SetActive(true);
    driver_.RunFrames(1);
    EXPECT_EQ(elements_[0]->bestTimeText->GetText(), "BEST 11.23");
    // Race 2 is completed but has no record, races 3 and 4 have records but are not completed.
    // Each lacks one of the two conditions, and only race 1 meets both.
    const bool shown[kRaces] = {true, false, false, false, false, false};
    for (int i = 0; i < kRaces; ++i)
        EXPECT_EQ(elements_[i]->bestTimeText->Object().ActiveSelf(), shown[i]) << "race " << i + 1;
}

class RaceGridBestTime : public RaceGridTest,
                         public ::testing::WithParamInterface<hud::testing::TimeReadout> {};

// The record as the results rows showed it.
TEST_P(RaceGridBestTime, ShowsTheRecordRoundedToTheHundredth) {
    nlohmann::json records;
    // The inner pairs form one object and the outer braces the array around it, giving the same
    // shape as the records text in the test above.
    records["races"] = {{{"race", 1}, {"bestTime", GetParam().seconds}}};
    engine::testing::WriteText(folder_ / "records.json", records.dump());
    // Race 1 must be completed here, or its time would stay hidden whatever the record says.
    Load(R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3}]}})");
    driver_.RunFrames(1);
    ASSERT_TRUE(elements_[0]->bestTimeText->Object().ActiveSelf());
    EXPECT_EQ(elements_[0]->bestTimeText->GetText(), "BEST " + GetParam().RowText());
}

// A time of 0 is no record.
std::vector<hud::testing::TimeReadout> RecordTimes() {
    std::vector<hud::testing::TimeReadout> times;
    for (const hud::testing::TimeReadout& r : hud::testing::kTimeReadouts)
        if (r.seconds > 0.0f) times.push_back(r);
    return times;
}

// ValuesIn copies the container, so the temporary vector from RecordTimes need not live on.
INSTANTIATE_TEST_SUITE_P(Table, RaceGridBestTime, ::testing::ValuesIn(RecordTimes()),
                         redline_testing::PrintedName{});

// Made interactable and blocking at once; shown after the stage panel's 0.2 s, over 0.2 s.
TEST_F(RaceGridTest, TheStageChoiceFadesTheGridInAfterThePanelHasGone) {
    Load(nullptr);
    driver_.RunFrames(1);
    stageSelected_.Raise(1);
    // Checked before another frame runs: the flags switch inside the event, well before anything
    // is visible.
    EXPECT_TRUE(group_->interactable);
    EXPECT_TRUE(group_->blocksRaycasts);

    // Counted from the event: four frames are 0.2 s and the alpha is still 0, the fifth is inside
    // the fade, and three more reach 0.4 s, the eight frames that ShowGrid runs.
    driver_.RunFrames(4);
    EXPECT_EQ(group_->alpha, 0.0f);
    driver_.RunFrames(1);
    EXPECT_GT(group_->alpha, 0.0f);
    EXPECT_LT(group_->alpha, 1.0f);
    driver_.RunFrames(3);
    EXPECT_EQ(group_->alpha, 1.0f);
}

TEST_F(RaceGridTest, ChoosingARaceStoresItAtOnceAndLoadsTheRaceAMomentLater) {
    Load(R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
         R"({"stage_id":1,"race_id":2,"state":3},{"stage_id":1,"race_id":3,"state":2}]}})");
    driver_.RunFrames(1);
    ShowGrid();

    // Tap runs one frame of its own, in which the choice is made. That frame is time zero for the
    // counts below, as the alphas of 1 and 0 after it show.
    Tap(3);
    EXPECT_EQ(raceId_.Value(), 3);
    EXPECT_FALSE(group_->interactable);
    EXPECT_TRUE(group_->blocksRaycasts);  // still holds touches back
    EXPECT_EQ(group_->alpha, 1.0f);
    EXPECT_EQ(caption_->alpha, 0.0f);

    // 0.15 s: both fades are still under way, the grid going out while the caption comes in.
    driver_.RunFrames(3);
    EXPECT_GT(group_->alpha, 0.0f);
    EXPECT_LT(caption_->alpha, 1.0f);
    driver_.RunFrames(1);  // 0.2 s: both fades done
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_EQ(caption_->alpha, 1.0f);

    driver_.RunFrames(1);  // 0.25 s
    EXPECT_EQ(ActiveScene(), "Menu");
    driver_.RunFrames(1);  // 0.3 s: requested, and loaded at the end of the frame
    EXPECT_EQ(ActiveScene(), kGameplayScene);
    // The stored number survives the scene change, ready for the race to read.
    EXPECT_EQ(raceId_.Value(), 3);
    EXPECT_THAT(choices_.ids, ElementsAre(3));
}

TEST_F(RaceGridTest, TheMenuSetsTheFrameRateTo60ForTheRestOfTheRun) {
    // The rate before a menu has loaded; asserted so that the 60 below is known to come from the
    // menu.
    ASSERT_EQ(app().TargetFrameRate(), -1);
    Load(nullptr);
    EXPECT_EQ(app().TargetFrameRate(), 60);
    // Raised directly, without showing the grid or tapping: loading the race depends on the event
    // alone.
    raceSelected_.Raise(1);
    // The same seven frames that a tap takes: its own and the six after it.
    driver_.RunFrames(7);
    ASSERT_EQ(ActiveScene(), kGameplayScene);
    EXPECT_EQ(app().TargetFrameRate(), 60);
}

TEST_F(RaceGridTest, DisabledMenuComponentsIgnoreTheChoices) {
    Load(nullptr);
    driver_.RunFrames(1);
    // Disabled only after the first frame, so the components have started normally and it is the
    // disabling that must silence them.
    grid_->SetEnabled(false);
    controller_->SetEnabled(false);
    background_->SetEnabled(false);
    stageSelected_.Raise(1);
    raceSelected_.Raise(2);
    // Half a second, longer than the grid's 0.4 s entrance and the 0.3 s before a race loads, so a
    // reaction that was merely delayed would show too.
    driver_.RunFrames(10);
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->interactable);
    EXPECT_EQ(caption_->alpha, 0.0f);
    // Still the starting value; race numbers in this menu begin at 1, so 0 cannot be a stored
    // choice.
    EXPECT_EQ(raceId_.Value(), 0);
    EXPECT_EQ(ActiveScene(), "Menu");
}

}  // namespace
}  // namespace menus

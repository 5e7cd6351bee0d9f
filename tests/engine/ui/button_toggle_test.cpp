/*
 * Drives a button and a toggle with simulated touches and checks what they tell their listeners.
 * The button tests share one scene: a backdrop covers the screen, a panel lies over it and the
 * button sits inside the panel. clicks_ counts what the button reports while log_ shows what
 * reached the backdrop, so a test can tell a swallowed tap from one that fell through. The pressed
 * look is read after a Frame call, because that is when queued touches are dispatched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A button with an image over a probed backdrop, tapped at its screen centre as a tool would.
class UiButtonTest : public UiTest {
protected:
    // The backdrop is made before the panel under the same root, so the panel and its button lie
    // on top of it. Rectangles are relative to the parent: the button starts at canvas (100 + 50,
    // 100 + 50) and its centre is (300, 210).
    UiButtonTest()
        : backdrop_(Panel("backdrop", root(), {0, 0, 1080, 2340})),
          panel_(Element("panel", root(), {100, 100, 600, 600})),
          button_(Panel("button", panel_, {50, 50, 300, 120}).Object().AddComponent<Button>()) {
        Probed(backdrop_);
        button_.onClick.AddListener([this] { ++clicks_; });
    }
    void TapButton() { Tap(button_.Object().GetComponent<RectTransform>()->ScreenCenter()); }

    // Members are initialised in the order they are declared, and button_ is built from panel_, so
    // panel_ must stay above it.
    RectTransform& backdrop_;
    RectTransform& panel_;
    Button& button_;
    int clicks_ = 0;
};

TEST_F(UiButtonTest, ATapClicks) {
    TapButton();
    EXPECT_EQ(clicks_, 1);
    EXPECT_THAT(log_, IsEmpty());
}

struct LockCase {
    const char* name;
    void (*lock)(Button& button, CanvasGroup& group);
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class UiLockedButtonTest : public UiButtonTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(UiLockedButtonTest, ALockedButtonSwallowsTheTapAndDoesNothing) {
    auto& group = panel_.Object().AddComponent<CanvasGroup>();
    GetParam().lock(button_, group);
    // Held for a frame before the full tap, since a pressed look would be gone again once the
    // finger lifts.
    Down(button_.Object().GetComponent<RectTransform>()->ScreenCenter());
    Frame();
    EXPECT_FALSE(button_.IsPressed());
    TapButton();
    EXPECT_EQ(clicks_, 0);
    EXPECT_THAT(log_, IsEmpty());  // nothing beneath heard it either
}

INSTANTIATE_TEST_SUITE_P(
    Locks, UiLockedButtonTest,
    ::testing::Values(LockCase{"OwnFlag", [](Button& b, CanvasGroup&) { b.interactable = false; }},
                      LockCase{"GroupAbove",
                               [](Button&, CanvasGroup& g) { g.interactable = false; }},
                      // an invisible but present panel still catches the finger
                      LockCase{"TransparentGroupAbove",
                               [](Button&, CanvasGroup& g) {
                                   g.alpha = 0.0f;
                                   g.interactable = false;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiButtonTest, AGroupThatStopsBlockingLetsTheTapThroughToWhatLiesBeneath) {
    auto& group = panel_.Object().AddComponent<CanvasGroup>();
    // The flag sits on the panel but covers the button below it, which is still interactable yet
    // no longer found by the hit test.
    group.blocksRaycasts = false;
    TapButton();
    EXPECT_EQ(clicks_, 0);
    EXPECT_THAT(log_,
                ElementsAre("backdrop:Enter", "backdrop:Down", "backdrop:Up", "backdrop:Click"));
}

TEST_F(UiButtonTest, ItLooksPressedWhileHeldWithThePointerOverIt) {
    const Vector2 centre = button_.Object().GetComponent<RectTransform>()->ScreenCenter();
    Down(centre);
    Frame();
    EXPECT_TRUE(button_.IsPressed());
    // Well outside the button, which spans canvas x 150..450 and y 150..270. The press is still
    // held, so coming back restores the look.
    Move(Screen(900, 2000));
    Frame();
    EXPECT_FALSE(button_.IsPressed());
    Move(centre);
    Frame();
    EXPECT_TRUE(button_.IsPressed());
    Up(centre);
    Frame();
    EXPECT_FALSE(button_.IsPressed());
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButtonTest, AClickHandlerMayDestroyItsButton) {
    // The button goes away while its own onClick is being dispatched, so nothing may touch it
    // afterwards. The counting listener was added earlier and must still have heard the tap.
    button_.onClick.AddListener([this] { app().DestroyImmediate(button_.Object()); });
    TapButton();
    Frame();
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(app().ActiveScene()->Find("button"), nullptr);
}

TEST_F(UiTest, AToggleFlipsOnClickAndTellsItsListeners) {
    RectTransform& rect = Panel("toggle", root(), {0, 0, 100, 100});
    auto& toggle = rect.Object().AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
    Tap(rect.ScreenCenter());
    // The toggle starts off, so the first tap reports true and this one false.
    Tap(rect.ScreenCenter());
    toggle.SetIsOn(false);  // unchanged: no notice
    toggle.interactable = false;
    Tap(rect.ScreenCenter());
    // Changes the value but adds nothing to heard, which stays at two entries.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_THAT(heard, ElementsAre(true, false));
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace engine::testing

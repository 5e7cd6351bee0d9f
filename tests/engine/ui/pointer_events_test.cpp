/*
 * Checks which elements hear which pointer events, and in what order. Down, Move, Up and
 * PointerLeave queue input, Frame dispatches it, and probes on the panels append the element's
 * name and the event to log_, which the tests compare as a whole. The press target is remembered
 * from the press to the release, apart from what the pointer is currently over, and that split
 * decides who gets Up, Click and Exit. Later tests remove or hide elements in the middle of a
 * press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/horizontal_layout_group.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two probed panels side by side: "a" at canvas x 0..200, "b" at 300..500, both y 0..200.
// Neither drags unless a test says so.
class PointerTest : public UiTest {
protected:
    // Both panels hang directly from the root with a gap of 100 between them, so no point hits
    // both.
    PointerTest()
        : a_(Panel("a", root(), {0, 0, 200, 200})), b_(Panel("b", root(), {300, 0, 200, 200})) {
        Probed(a_);
        Probed(b_);
    }
    static Vector2 OnA() { return Screen(100, 100); }
    static Vector2 OnB() { return Screen(400, 100); }
    // Canvas (800, 800) is clear of both panels, so nothing is hovered there.
    static Vector2 Nowhere() { return Screen(800, 800); }

    RectTransform& a_;
    RectTransform& b_;
};

TEST_F(PointerTest, InputWaitsForTheNextFrameAndKeepsItsOrder) {
    Down(OnA());
    Up(OnA());
    EXPECT_THAT(log_, IsEmpty());
    EXPECT_FALSE(events().IsPointerDown());
    Frame();
    EXPECT_THAT(log_, ElementsAre("a:Enter", "a:Down", "a:Up", "a:Click"));
    // The position too is taken over on dispatch, and it stays after the release.
    EXPECT_EQ(events().CurrentPosition(), OnA());
}

TEST_F(PointerTest, AReleaseGoesToThePressedElementAndClicksOnlyThere) {
    Down(OnA());
    Move(OnB());
    Up(OnB());
    Frame();
    // Hover follows the finger to b, but b gets no Up because it was not pressed, and a gets no
    // Click because the finger was no longer over it.
    EXPECT_THAT(log_, ElementsAre("a:Enter", "a:Down", "a:Exit", "b:Enter", "a:Up"));
}

TEST_F(PointerTest, LeavingAndComingBackBeforeTheReleaseStillClicks) {
    Down(OnA());
    Move(Nowhere());
    Move(OnA());
    Up(OnA());
    Frame();
    EXPECT_THAT(log_, ElementsAre("a:Enter", "a:Down", "a:Exit", "a:Enter", "a:Up", "a:Click"));
}

TEST_F(PointerTest, ALiftedFingerLeavesTheScreen) {
    Down(OnA());
    Up(OnA());
    // Leaving is a separate input: a release alone keeps the element hovered, so Exit comes only
    // now.
    events().PointerLeave();
    Frame();
    EXPECT_THAT(log_, ElementsAre("a:Enter", "a:Down", "a:Up", "a:Click", "a:Exit"));
    log_.clear();
    events().PointerLeave();  // nothing is under it any more
    Frame();
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(PointerTest, EventsBubbleToTheFirstAncestorWithAHandler) {
    RectTransform& icon = Panel("icon", a_, {10, 10, 20, 20});  // an image, no handler
    const Vector2 onIcon = icon.ScreenCenter();
    Down(onIcon);
    Up(onIcon);
    Frame();
    EXPECT_THAT(log_, ElementsAre("a:Enter", "a:Down", "a:Up", "a:Click"));
}

TEST_F(PointerTest, ADragBeginsPastTheThresholdAndCarriesTheMovement) {
    // The plain probe is switched off so that the draggable one alone logs for this panel.
    a_.Object().GetComponent<Probe>()->SetEnabled(false);
    a_.Object().AddComponent<DragProbe>(log_);
    const Vector2 start = OnA();
    Down(start);
    Move({start.x + 6, start.y});   // within 10 px: still a press
    Move({start.x + 14, start.y});  // past it
    Move({start.x + 30, start.y});
    Up({start.x + 30, start.y});
    Frame();
    // The first Drag carries the movement since the previous move, 14 - 6 = 8, not the 14 since
    // the press. The panel that drags is also the one pressed, so it keeps its Click, and EndDrag
    // comes last.
    EXPECT_THAT(log_, ElementsAre("a:Enter", "a:Down", "a:BeginDrag", "a:Drag 8", "a:Drag 16",
                                  "a:Up", "a:Click", "a:EndDrag"));
}

TEST_F(PointerTest, ADragOfAStripTakesThePressAwayFromTheCardUnderTheFinger) {
    // A card (down and click only) on a strip that drags.
    class Card : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
    public:
        explicit Card(std::vector<std::string>& log) : log_(log) {}
        // The card has no enter or drag handler, so those events bubble up to the strip.
        void OnPointerDown(const PointerEventData&) override { log_.push_back("card:Down"); }
        void OnPointerUp(const PointerEventData&) override { log_.push_back("card:Up"); }
        void OnPointerClick(const PointerEventData&) override { log_.push_back("card:Click"); }

    private:
        std::vector<std::string>& log_;
    };
    b_.Object().GetComponent<Probe>()->SetEnabled(false);
    b_.Object().AddComponent<DragProbe>(log_);
    RectTransform& card = Panel("card", b_, {50, 50, 100, 100});
    card.Object().AddComponent<Card>(log_);
    const Vector2 start = card.ScreenCenter();
    Down(start);
    Move({start.x - 40, start.y});
    Up({start.x - 40, start.y});
    Frame();
    // The card is released as soon as the strip takes over the drag, before BeginDrag, and gets no
    // Click although the finger, 40 to the left, is still on it. The real release then only ends
    // the drag.
    EXPECT_THAT(log_, ElementsAre("b:Enter", "card:Down", "card:Up", "b:BeginDrag", "b:Drag -40",
                                  "b:EndDrag"));
}

TEST_F(PointerTest, AnElementGoneMidPressIsForgottenAndNeverCalledAgain) {
    Down(OnA());
    Frame();
    // Destroyed between two frames while both pressed and hovered, so the dispatcher must drop
    // both references. Neither Exit nor Up is logged for a.
    app().DestroyImmediate(a_.Object());
    Frame();  // the destroyed panel's memory is freed here
    Move(OnB());
    Up(OnB());
    events().PointerLeave();
    Frame();
    // The release over b starts no click there, as b was not the element pressed.
    EXPECT_THAT(log_, ElementsAre("a:Enter", "a:Down", "b:Enter", "b:Exit"));
    EXPECT_EQ(events().PressTarget(), nullptr);
}

TEST_F(PointerTest, AHandlerThatDeactivatesItsOwnPanelEndsThePressQuietly) {
    class Closer : public Component, public PointerDownHandler {
    public:
        // Runs inside the dispatch of the press, so the release that is already queued finds its
        // target inactive.
        void OnPointerDown(const PointerEventData&) override { Object().SetActive(false); }
    };
    b_.Object().AddComponent<Closer>();
    Down(OnB());
    Up(OnB());
    Frame();
    // Once gone the panel hears nothing more: no release, no click, no exit.
    EXPECT_THAT(log_, ElementsAre("b:Enter", "b:Down"));
    EXPECT_FALSE(b_.Object().ActiveSelf());
}

TEST_F(PointerTest, HitsUseTheLayoutOfTheFrameTheInputIsDispatchedIn) {
    RectTransform& row = Element("row", root(), {0, 1000, 600, 100});
    row.Object().AddComponent<HorizontalLayoutGroup>();
    RectTransform& first = Panel("first", row, {0, 0, 100, 100});
    RectTransform& second = Panel("second", row, {0, 0, 100, 100});
    Probed(first);
    Probed(second);
    // Places the two panels at x 0..100 and 100..200 first, so that hiding one really has to move
    // the other.
    ui().UpdateLayouts();
    first.Object().SetActive(false);  // second moves into its place
    // No layout update is asked for here. If dispatch used the old positions, x 50 would fall
    // where the hidden panel was and miss second.
    Tap(Screen(50, 1050));
    EXPECT_THAT(log_, ElementsAre("second:Enter", "second:Down", "second:Up", "second:Click"));
    (void)second;
}

}  // namespace
}  // namespace engine::testing

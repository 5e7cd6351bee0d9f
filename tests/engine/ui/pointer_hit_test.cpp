/*
 * Checks which element a raycast at one screen point finds, as a table of small scene changes. The
 * test builds the same two panels each time, lets the case rearrange them, then casts at (400,
 * 400). Nothing is dispatched: the hit is read straight from Raycast and compared by name. The
 * cases cover drawing order, what makes an element a target, and how canvas groups and sorting
 * order change the outcome.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Declared ahead because HitCase takes the fixture in its function pointer, while the fixture
// needs HitCase as its parameter type.
class PointerHitTest;

// Two overlapping panels under the root, "below" (created first) and "above"; a tap at their
// overlap. Each case changes the scene, then names the element that must be hit.
struct HitCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
    // in as arguments.
    void (*arrange)(PointerHitTest& test, RectTransform& below, RectTransform& above);
    const char* hit;  // nullptr: nothing
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// The using lines make the scene helpers public, since the lambdas are not members and reach them
// through a reference to the fixture.
class PointerHitTest : public UiTest, public ::testing::WithParamInterface<HitCase> {
public:
    using UiTest::Create;
    using UiTest::Element;
    using UiTest::Panel;
    using UiTest::Probed;
};

TEST_P(PointerHitTest, TheTopMostElementThatTakesThePointerIsHit) {
    // In canvas units below covers 100..500 and above 300..700 on both axes, so the point (400,
    // 400) lies in both.
    RectTransform& below = Panel("below", root(), {100, 100, 400, 400});
    RectTransform& above = Panel("above", root(), {300, 300, 400, 400});
    GetParam().arrange(*this, below, above);
    RectTransform* hit = ui().Raycast(Screen(400, 400));
    if (GetParam().hit) {
        // ASSERT rather than EXPECT, as the next line dereferences the hit.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Object().Name(), GetParam().hit);
    } else {
        EXPECT_EQ(hit, nullptr);
    }
}

using R = RectTransform;
// Where a case adds an element it is placed over (400, 400), so the rule under test decides the
// result and not a miss.
INSTANTIATE_TEST_SUITE_P(
    Rules, PointerHitTest,
    ::testing::Values(
        HitCase{"LaterSiblingIsOnTop", [](PointerHitTest&, R&, R&) {}, "above"},
        HitCase{"ALaterSiblingCoversTheChildrenOfAnEarlierOne",
                [](PointerHitTest& t, R& below, R&) {
                    // Covers 350..450 and so lies under the point, but the whole subtree of below
                    // is drawn before above.
                    t.Panel("child", below, {250, 250, 100, 100});
                },
                "above"},
        HitCase{"AChildIsOverItsParent",
                [](PointerHitTest& t, R&, R& above) {
                    t.Panel("child", above, {50, 50, 100, 100});
                },
                "child"},
        HitCase{"InactiveIsSkipped",
                [](PointerHitTest&, R&, R& above) { above.Object().SetActive(false); }, "below"},
        HitCase{"NotARaycastTarget",
                [](PointerHitTest&, R&, R& above) {
                    above.Object().GetComponent<Image>()->raycastTarget = false;
                },
                "below"},
        HitCase{"DisabledImage",
                [](PointerHitTest&, R&, R& above) {
                    above.Object().GetComponent<Image>()->SetEnabled(false);
                },
                "below"},
        HitCase{"TransparentStillBlocks",
                [](PointerHitTest&, R&, R& above) {
                    // Both the group's alpha and the image's own are zero here: being invisible
                    // does not stop an element from taking the pointer.
                    above.Object().AddComponent<CanvasGroup>().alpha = 0.0f;
                    above.Object().GetComponent<Image>()->color.a = 0.0f;
                },
                "above"},
        HitCase{"GroupLetsTouchesThrough",
                [](PointerHitTest&, R&, R& above) {
                    above.Object().AddComponent<CanvasGroup>().blocksRaycasts = false;
                },
                "below"},
        HitCase{"AGroupLetsTouchesThroughItsWholeSubtree",
                [](PointerHitTest& t, R&, R& above) {
                    // The wrapper is only 10 x 10, far from the point, and has no image; its child
                    // reaches well beyond it. The group on the wrapper lets touches through for
                    // deep but not for above, its parent, which is hit instead.
                    R& wrap = t.Element("wrap", above, {0, 0, 10, 10});
                    t.Panel("deep", wrap, {0, 0, 400, 400});
                    wrap.Object().AddComponent<CanvasGroup>().blocksRaycasts = false;
                },
                "above"},
        HitCase{"PlainTextIsNotATarget",
                [](PointerHitTest& t, R&, R& above) {
                    // Text is not a raycast target by default, so the panel behind the label is
                    // hit.
                    t.Element("label", above, {0, 0, 400, 400}).Object().AddComponent<Text>();
                },
                "above"},
        HitCase{"TextCanBeMadeATarget",
                [](PointerHitTest& t, R&, R& above) {
                    R& label = t.Element("label", above, {0, 0, 400, 400});
                    label.Object().AddComponent<Text>().raycastTarget = true;
                },
                "label"},
        HitCase{"AHandlerMakesABareRectangleHittable",
                [](PointerHitTest& t, R&, R& above) {
                    // A bare element has no image to hit. The handler that Probed adds is what
                    // makes it a target.
                    t.Probed(t.Element("area", above, {0, 0, 400, 400}));
                },
                "area"},
        HitCase{"OutsideEverything",
                [](PointerHitTest&, R& below, R& above) {
                    // Both panels now start at 900, away from the point.
                    below.SetAnchoredPosition({900, 900});
                    above.SetAnchoredPosition({900, 900});
                },
                nullptr},
        HitCase{"AHigherSortingOrderCanvasIsOnTop",
                [](PointerHitTest& t, R&, R&) {
                    Canvas& overlay = t.Create("overlay").AddComponent<Canvas>();
                    overlay.sortingOrder = 1;
                    // Both extra canvases cover the whole screen, so only the order between
                    // canvases can decide. The late one keeps the default sortingOrder, which is
                    // lower than 1.
                    t.Panel("popup", *overlay.Root(), {0, 0, 1080, 2340});
                    // made after the overlay but drawn below it
                    Canvas& late = t.Create("late").AddComponent<Canvas>();
                    t.Panel("backdrop", *late.Root(), {0, 0, 1080, 2340});
                },
                "popup"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing

/*
 * Checks where row and column layout groups put their children, and when a layout has to be
 * redone. The row tests share a strip with three cards of different sizes; a test changes the
 * group or a card, runs a rebuild, then reads the cards back as rectangles measured from the
 * strip's corner. ForceRebuildLayoutImmediate lays out one subtree at once, while UpdateLayouts
 * handles whatever has been marked dirty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/param_name.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Where a child sits in its parent's rectangle, from the parent's lower-left corner.
Rect InParent(const RectTransform& child) {
    // LocalRect is measured from an element's own pivot and LocalPosition runs from the parent's
    // pivot to the child's, so both pivots cancel out. A card 100 wide with a centred pivot at x
    // 60 has own.x = -50 and sits at 10. Rotation and scale are not taken into account, and the
    // child must have a parent.
    const Rect parent = child.Parent()->LocalRect();
    const Vector2 at = child.LocalPosition();
    const Rect own = child.LocalRect();
    return {at.x + own.x - parent.x, at.y + own.y - parent.y, own.width, own.height};
}

std::vector<Rect> Placed(const std::vector<RectTransform*>& children) {
    std::vector<Rect> out;
    for (const RectTransform* c : children) out.push_back(InParent(*c));
    return out;
}

// A 600 x 300 row with padding 10 left, 30 right, 20 top, 40 bottom and spacing 5, holding
// children 100 x 50, 60 x 80 and 40 x 20.
class LayoutRowTest : public UiTest {
protected:
    LayoutRowTest() : strip_(Element("strip", root(), {0, 0, 600, 300})) {
        group_ = &strip_.Object().AddComponent<HorizontalLayoutGroup>();
        group_->SetPadding({10, 30, 20, 40});
        group_->SetSpacing(5);
        const Vector2 sizes[] = {{100, 50}, {60, 80}, {40, 20}};
        for (const Vector2 size : sizes) {
            // Cards are created at the strip's corner, so a position found later comes from the
            // group. Creation order is the order along the row.
            children_.push_back(&Element("card", strip_, {0, 0, size.x, size.y}));
            children_.back()->SetPivot({0.5f, 0.5f});  // placement must not depend on it
        }
    }
    void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(strip_); }

    RectTransform& strip_;
    HorizontalLayoutGroup* group_;
    std::vector<RectTransform*> children_;
};

// Expected rectangles are listed in the order of the children.
struct AlignmentCase {
    TextAnchor alignment;
    std::vector<Rect> placed;
};

void PrintTo(const AlignmentCase& c, std::ostream* os) {
    switch (c.alignment) {
        case TextAnchor::UpperLeft:
            *os << "UpperLeft";
            return;
        case TextAnchor::MiddleCenter:
            *os << "MiddleCenter";
            return;
        case TextAnchor::LowerRight:
            *os << "LowerRight";
            return;
        // Other anchors print as a number, so a new case still gets a readable label.
        default:
            *os << "anchor " << static_cast<int>(c.alignment);
    }
}

// Takes the strip from LayoutRowTest and adds the parameter, so the plain row tests are not
// repeated for each alignment.
class LayoutRowAlignmentTest : public LayoutRowTest,
                               public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LayoutRowAlignmentTest, ChildrenLineUpInsideThePaddingSpacedApart) {
    // Alignment moves the run as a whole along x but each card on its own along y. For
    // MiddleCenter the run starts at 10 + (560 - 210) / 2 = 185, and the first card's y is 40 +
    // (240 - 50) / 2 = 135.
    group_->SetChildAlignment(GetParam().alignment);
    Rebuild();
    EXPECT_THAT(Placed(children_), ::testing::ElementsAreArray(GetParam().placed));
}

// Inner area: x 10..570 (560 wide), y 40..280 (240 high); the run is 210 long.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LayoutRowAlignmentTest,
    ::testing::Values(AlignmentCase{TextAnchor::UpperLeft,
                                    {{10, 230, 100, 50}, {115, 200, 60, 80}, {180, 260, 40, 20}}},
                      AlignmentCase{TextAnchor::MiddleCenter,
                                    {{185, 135, 100, 50}, {290, 120, 60, 80}, {355, 150, 40, 20}}},
                      AlignmentCase{TextAnchor::LowerRight,
                                    {{360, 40, 100, 50}, {465, 40, 60, 80}, {530, 40, 40, 20}}}),
    redline_testing::PrintedName{});

TEST_F(LayoutRowTest, InactiveChildrenAreLeftOutUntilTheyComeBack) {
    children_[1]->Object().SetActive(false);
    ui().UpdateLayouts();
    // Without the middle card and its spacing the third starts at 10 + 100 + 5 = 115; with it
    // back, at 115 + 60 + 5 = 180.
    EXPECT_EQ(InParent(*children_[2]), (Rect{115, 260, 40, 20}));
    EXPECT_FALSE(ui().LayoutDirty());
    children_[1]->Object().SetActive(true);
    EXPECT_TRUE(ui().LayoutDirty());
    ui().UpdateLayouts();
    EXPECT_EQ(InParent(*children_[2]), (Rect{180, 260, 40, 20}));
}

TEST_F(LayoutRowTest, AControlledExpandedRowSharesTheSpaceAndFillsItsHeight) {
    // Controlling the size lets the group resize its children, and force-expand hands them the
    // spare room. The cards' own widths of 100, 60 and 40 no longer matter.
    group_->SetChildControlSize(true, true);
    group_->SetChildForceExpand(true, true);
    Rebuild();
    // (560 - 2 x 5) / 3 = 183.33 each, 240 high
    const float w = 550.0f / 3.0f;
    const auto placed = Placed(children_);
    EXPECT_FLOAT_EQ(placed[1].x, 10 + w + 5);
    EXPECT_FLOAT_EQ(placed[1].width, w);
    EXPECT_FLOAT_EQ(placed[2].y, 40);
    EXPECT_FLOAT_EQ(placed[2].height, 240);
}

TEST_F(LayoutRowTest, MovingTheStripMovesItsCardsOnScreen) {
    ui().UpdateLayouts();
    const Vector2 before = children_[0]->ScreenCenter();
    // Child positions are kept relative to the strip, so the cards follow without being placed
    // again.
    strip_.SetAnchoredPosition({-150, 0});
    EXPECT_FALSE(ui().LayoutDirty());  // a move needs no new layout
    EXPECT_FLOAT_EQ(children_[0]->ScreenCenter().x, before.x - 150);
}

TEST_F(UiTest, AColumnRunsTopToBottomAndNestedGroupsUseTheSizeTheirParentGave) {
    RectTransform& list = Element("list", root(), {0, 0, 400, 1000});
    auto& column = list.Object().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({0, 0, 10, 0});
    column.SetSpacing(20);
    // Widths are controlled and heights are not, so children stretch to 400 but keep heights of
    // 100 and 200.
    column.SetChildControlSize(true, false);
    column.SetChildForceExpand(true, false);
    RectTransform& first = Element("first", list, {0, 0, 50, 100});
    RectTransform& second = Element("second", list, {0, 0, 50, 200});
    second.Object().AddComponent<HorizontalLayoutGroup>().SetChildAlignment(TextAnchor::UpperRight);
    RectTransform& icon = Element("icon", second, {0, 0, 30, 30});

    // The column must set the row's width before the row places its icon: at the old width of 50
    // the icon would land at x 20 instead of 370. Vertically, first sits at 1000 - 10 - 100 = 890
    // and second at 890 - 20 - 200 = 670.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_EQ(InParent(first), (Rect{0, 890, 400, 100}));
    EXPECT_EQ(InParent(second), (Rect{0, 670, 400, 200}));
    EXPECT_EQ(InParent(icon), (Rect{370, 170, 30, 30}));  // right edge of the widened row
}

}  // namespace
}  // namespace engine::testing

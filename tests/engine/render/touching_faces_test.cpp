/*
 * Checks that HideTouchingFaces marks a box's face as hidden only when other boxes of the same
 * object cover it wholly, and that the painter leaves marked faces out. The link between the two
 * is the hiddenFaces bit mask on each box: the table tests compare it bit for bit, and the last
 * test sets it by hand and looks at the picture. Boxes must all be on the object before the
 * marking runs.
 */
#include "engine/render/touching_faces.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "picture.h"

namespace engine::testing {
namespace {

// Opposite corners of a box; each coordinate of from must be below that of to, since the size is
// their difference.
struct Piece {
    Vector3 from;
    Vector3 to;
};

/// Boxes of one object and the faces that must come out hidden, box by box.
struct TouchCase {
    const char* name;
    std::vector<Piece> pieces;
    // One mask per piece, in the same order, since the test indexes both lists together; 0 means
    // every face stays visible.
    std::vector<uint8_t> hidden;
};

void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

// Axis 0 is x and true picks the face on its positive side; the bits are joined with | when
// several faces are hidden.
constexpr uint8_t X(bool positive) {
    return BoxVisual::FaceBit(0, positive);
}
constexpr uint8_t Y(bool positive) {
    return BoxVisual::FaceBit(1, positive);
}

class TouchingFaces : public PainterTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchingFaces, HidesExactlyTheFacesOthersCoverWholly) {
    const TouchCase& c = GetParam();
    SceneObject& object = Create("Object");
    std::vector<BoxVisual*> boxes;
    for (const Piece& p : c.pieces) {
        auto& box = object.AddComponent<BoxVisual>();
        // A piece from (1, 1, 1) to (2, 2, 2) becomes a box of centre 1.5 and size 1 on each axis.
        box.center = (p.from + p.to) * 0.5f;
        box.size = p.to - p.from;
        boxes.push_back(&box);
    }
    HideTouchingFaces(object);
    // Comparing whole masks also catches a face hidden by mistake. The cast to int makes a failure
    // print numbers instead of characters.
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(int{boxes[i]->hiddenFaces}, int{c.hidden[i]}) << "box " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TouchingFaces,
    ::testing::Values(
        TouchCase{"side by side, the same size",
                  {{{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {2, 1, 1}}},
                  {X(true), X(false)}},
        TouchCase{"stacked, the upper one smaller: only its bottom is covered",
                  {{{0, 0, 0}, {4, 1, 4}}, {{1, 1, 1}, {2, 2, 2}}},
                  {0, Y(false)}},
        TouchCase{"a top covered by two boxes together",
                  {{{0, 0, 0}, {2, 1, 1}}, {{0, 1, 0}, {1, 2, 1}}, {{1, 1, 0}, {2, 2, 1}}},
                  {Y(true), Y(false) | X(true), Y(false) | X(false)}},
        TouchCase{"a top two boxes cover all but a gap",
                  {{{0, 0, 0}, {2, 1, 1}}, {{0, 1, 0}, {0.9f, 2, 1}}, {{1, 1, 0}, {2, 2, 1}}},
                  {0, Y(false), Y(false)}},
        TouchCase{"a hair apart", {{{0, 0, 0}, {1, 1, 1}}, {{1.01f, 0, 0}, {2, 1, 1}}}, {0, 0}},
        TouchCase{"apart by less than the tolerance",
                  {{{0, 0, 0}, {1, 1, 1}}, {{1.00005f, 0, 0}, {2, 1, 1}}},
                  {X(true), X(false)}},
        TouchCase{"a top covered by four boxes out of order, one box elsewhere",
                  {{{0, 0, 0}, {4, 1, 1}},
                   {{3, 1, 0}, {4, 2, 1}},
                   {{0, 1, 0}, {1, 2, 1}},
                   {{10, 0, 0}, {11, 1, 1}},
                   {{2, 1, 0}, {3, 2, 1}},
                   {{1, 1, 0}, {2, 2, 1}}},
                  {Y(true), Y(false) | X(false), Y(false) | X(true), 0,
                   Y(false) | X(false) | X(true), Y(false) | X(false) | X(true)}}));

TEST_F(PainterTest, BoxesOfDifferentObjectsNeverHideEachOthersFaces) {
    // The boxes share the plane x = 0.5, where two boxes of one object would hide both faces.
    BoxVisual& a = Box({0, 0, 0}, {1, 1, 1}, kRed);
    BoxVisual& b = Box({1, 0, 0}, {1, 1, 1}, kRed);
    HideTouchingFaces(a.Object());
    HideTouchingFaces(b.Object());
    EXPECT_EQ(a.hiddenFaces, 0);
    EXPECT_EQ(b.hiddenFaces, 0);
}

// Seen from the front a box shows only its front face; hidden, nothing of it is drawn, while
// from above its top still shows.
TEST_F(PainterTest, AHiddenFaceIsNotDrawn) {
    BoxVisual& box = Box({0, 0, 10}, {2, 2, 2}, kRed);
    box.hiddenFaces = BoxVisual::FaceBit(2, false);
    EXPECT_FALSE(ColorAt(Paint(View()), kCentre));
    // The eye is 9 units above the top face, which therefore spans about 11 pixels either side of
    // the centre.
    const ViewProjection above = View({0, 10, 10}, Quaternion::Euler(90, 0, 0));
    EXPECT_TRUE(Shows(ColorAt(Paint(above), kCentre), kRed));
}

}  // namespace
}  // namespace engine::testing

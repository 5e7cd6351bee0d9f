/*
 * Builds small interface scenes, renders them through the SDL backend and compares single pixels
 * of the captured frame with the colours they must have. A test places elements with the SdlTest
 * helpers, sets component state and calls Draw, since a captured frame shows only the state at
 * that call; the tests for buttons, toggles and focus change state and draw again. Positions
 * passed to Pixel have y growing upwards, in the same units as the element rectangles. Cases that
 * differ only in numbers sit in tables, each with a PrintTo that describes a failing row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "sdl_fixture.h"
#include "tests/param_name.h"

namespace engine::testing {
namespace {

TEST_F(SdlTest, AnImageFillsItsRectangleInItsColourAndNothingElse) {
    Box("Red", root(), {50, 50, 100, 60}, kRed);
    const PixelImage frame = Draw();
    ASSERT_EQ(frame.width, kSize);
    ASSERT_EQ(frame.height, kSize);
    EXPECT_TRUE(Near(Pixel(frame, 100, 80), kRed));
    EXPECT_TRUE(Near(Pixel(frame, 50.5f, 50.5f), kRed));  // inner corners
    EXPECT_TRUE(Near(Pixel(frame, 149.5f, 109.5f), kRed));
    EXPECT_TRUE(Near(Pixel(frame, 49.5f, 80), kBackground));  // just outside each edge
    EXPECT_TRUE(Near(Pixel(frame, 150.5f, 80), kBackground));
    EXPECT_TRUE(Near(Pixel(frame, 100, 110.5f), kBackground));
    EXPECT_TRUE(Near(Pixel(frame, 100, 49.5f), kBackground));
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // The numbering depends on the method. In the table Radial360 starts from the bottom, right,
    // top and left for 0, 1, 2 and 3, while Radial180 pivots on the bottom, left and top edge for
    // 0, 1 and 2, so 1 means opposite sides.
    int origin;
    bool clockwise;
    float amount;
    // Quadrants of the image: upper-left, upper-right, lower-left, lower-right.
    bool filled[4];
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest constructs the fixture anew for each table row, so no row sees elements left by
// another.
class RadialFillDrawing : public SdlTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RadialFillDrawing, FillsExactlyTheSweptQuadrants) {
    const FillCase& c = GetParam();
    Image& image = Box("Dial", root(), {50, 50, 100, 100}, kRed);
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const PixelImage frame = Draw();
    // Same order as FillCase::filled; the two must change together. The image covers 50 to 150
    // both ways, so its quadrants are centred on 75 and 125, well away from the borders of the
    // sweep.
    const Vector2 centres[4] = {{75, 125}, {125, 125}, {75, 75}, {125, 75}};
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(
            Near(Pixel(frame, centres[q].x, centres[q].y), c.filled[q] ? kRed : kBackground))
            << "quadrant " << q;
}

using M = Image::FillMethod;
// To work out a row, take the half circle on the bottom edge: its pivot is (100, 50), and
// clockwise it starts pointing left. Half of its 180 degrees ends pointing straight up, so exactly
// the two left quadrants are filled. The fill 0 and fill 1 rows cover the ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Table, RadialFillDrawing,
    ::testing::Values(
        FillCase{"full circle a quarter clockwise from the top",
                 M::Radial360,
                 2,
                 true,
                 0.25f,
                 {false, true, false, false}},
        FillCase{"full circle a quarter anticlockwise from the bottom",
                 M::Radial360,
                 0,
                 false,
                 0.25f,
                 {false, false, false, true}},
        FillCase{"full circle half clockwise from the left",
                 M::Radial360,
                 3,
                 true,
                 0.5f,
                 {true, true, false, false}},
        FillCase{"full circle three quarters clockwise from the right",
                 M::Radial360,
                 1,
                 true,
                 0.75f,
                 {true, false, true, true}},
        FillCase{"half circle on the bottom edge, half clockwise",
                 M::Radial180,
                 0,
                 true,
                 0.5f,
                 {true, false, true, false}},
        FillCase{"half circle on the left edge, half anticlockwise",
                 M::Radial180,
                 1,
                 false,
                 0.5f,
                 {false, false, true, true}},
        FillCase{"half circle on the top edge, full",
                 M::Radial180,
                 2,
                 true,
                 1.0f,
                 {true, true, true, true}},
        FillCase{"nothing at fill 0", M::Radial360, 0, true, 0.0f, {false, false, false, false}}));

struct LookCase {
    const char* sprite;
    Vector2 point;  // in the 100 x 100 image at (50, 50)
    bool filled;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << '"' << c.sprite << "\" at " << c.point.x << ", " << c.point.y;
}

class SpriteLookDrawing : public SdlTest, public ::testing::WithParamInterface<LookCase> {};

// The sprite name alone selects the shape here. The default rectangle is told from a circle by its
// corner, the ring and the frame by their empty middle.
TEST_P(SpriteLookDrawing, RecognisedNamesGetTheirShapeOthersARectangle) {
    Box("Shape", root(), {50, 50, 100, 100}, kRed).sprite = GetParam().sprite;
    const PixelImage frame = Draw();
    const Vector2 p = GetParam().point;
    EXPECT_TRUE(Near(Pixel(frame, 50 + p.x, 50 + p.y), GetParam().filled ? kRed : kBackground));
}

// Points are chosen by distance from the centre (50, 50): (4, 4) is about 65 away and so outside a
// circle of radius 50, whereas (3, 3) under an unrecognised name is still inside the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteLookDrawing,
    ::testing::Values(LookCase{"any name", {3, 3}, true}, LookCase{"circle", {50, 50}, true},
                      LookCase{"circle", {4, 4}, false}, LookCase{"ring", {50, 50}, false},
                      LookCase{"ring", {50, 95}, true}, LookCase{"frame", {50, 50}, false},
                      LookCase{"frame", {50, 2}, true}, LookCase{"needle", {50, 90}, true},
                      LookCase{"needle", {10, 90}, false}));

TEST_F(SdlTest, AFilledRingDrawsOnlyTheSweptPartOfItsBand) {
    // Twice as wide as high, so the half circle around the middle of the bottom edge, (100, 50),
    // has a radius of 50 both ways. The sample (55, 52) is about 45 from that point, on the band;
    // (100, 60) is only 10 from it, in the hole.
    Image& arc = Box("Arc", root(), {50, 50, 100, 50}, kRed);
    arc.sprite = "ring";
    arc.type = Image::Type::Filled;
    arc.fillMethod = Image::FillMethod::Radial180;
    arc.fillOrigin = 0;
    arc.SetFillAmount(0.5f);  // clockwise from the left: the band's left quarter circle
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(Pixel(frame, 55, 52), kRed));          // the band near its left end
    EXPECT_TRUE(Near(Pixel(frame, 145, 52), kBackground));  // its right end is not swept
    EXPECT_TRUE(Near(Pixel(frame, 100, 60), kBackground));  // inside the band
}

struct SeamCase {
    const char* sprite;
    float turn;
};

void PrintTo(const SeamCase& c, std::ostream* os) {
    *os << '"' << c.sprite << "\" turned " << c.turn;
}

class TranslucentLook : public SdlTest, public ::testing::WithParamInterface<SeamCase> {};

// A shape's pieces meet without overlapping or leaving gaps: every pixel of it shows half of red
// over the background, never the background or red blended twice.
TEST_P(TranslucentLook, BlendsEachPixelOfTheShapeOnce) {
    // The fractional position keeps the edges of the unturned shapes off whole pixels, where gaps
    // and overlaps would be easier to miss. The holder has no size and the shape is centred on it,
    // so the shape spins in place; its corners are about 89 from the centre and stay inside the
    // frame at any turn.
    RectTransform& holder = Element("Holder", root(), {100.3f, 95.6f, 0, 0});
    holder.SetLocalRotation(GetParam().turn);
    Image& shape = Box("Shape", holder, {-70.0f, -55.0f, 140.0f, 110.0f}, {1, 0, 0, 0.5f});
    shape.sprite = GetParam().sprite;
    const PixelImage frame = Draw();
    // One blend at alpha 0.5 moves each channel halfway from the background to pure red. A second
    // blend on the same pixel would bring it to three quarters, which is neither of the two
    // colours accepted below.
    const Color once{kBackground.r + (1 - kBackground.r) * 0.5f, kBackground.g * 0.5f,
                     kBackground.b * 0.5f, 1};
    int blended = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const PixelImage::Pixel p = frame.At(x, y);
            // Both colours are accepted anywhere, so this finds doubled and partly covered pixels
            // but does not check the outline. ASSERT stops at the first bad pixel instead of
            // reporting thousands.
            ASSERT_TRUE(Near(p, kBackground, 1) || Near(p, once, 2)) << x << ", " << y;
            blended += Near(p, once, 2);
        }
    // An empty frame would pass the loop above, as every pixel would be background. The bound is
    // far below the 15400 pixels of the full 140 x 110 rectangle because rings and frames cover
    // only part of it.
    EXPECT_GT(blended, 2000);
}

INSTANTIATE_TEST_SUITE_P(Table, TranslucentLook,
                         ::testing::Values(SeamCase{"circle", 0}, SeamCase{"circle", 37},
                                           SeamCase{"ring", 0}, SeamCase{"ring", -20},
                                           SeamCase{"rounded", 0}, SeamCase{"frame", 0},
                                           SeamCase{"frame", 90}, SeamCase{"any name", 45}));

struct TurnCase {
    float parent;
    float own;
    bool vertical;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << "parent " << c.parent << ", own " << c.own;
}

class RotationDrawing : public SdlTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotationDrawing, ImagesTurnWithTheirOwnAndTheirParentsRotation) {
    RectTransform& holder = Element("Holder", root(), {100, 100, 0, 0});
    holder.SetLocalRotation(GetParam().parent);
    RectTransform& bar = Element("Bar", holder, {0, 0, 100, 10});
    // Turning about its middle, the bar reaches 50 from the holder's point along its length and 5
    // across. The samples 40 to the right and 40 above therefore tell a lying bar from a standing
    // one.
    bar.SetPivot({0.5f, 0.5f});
    bar.SetLocalRotation(GetParam().own);
    bar.Object().AddComponent<Image>().color = kRed;
    const PixelImage frame = Draw();
    const bool vertical = GetParam().vertical;
    EXPECT_TRUE(Near(Pixel(frame, 100, 140), vertical ? kRed : kBackground));
    EXPECT_TRUE(Near(Pixel(frame, 140, 100), vertical ? kBackground : kRed));
}

// Only the sum of the two angles matters: 45 and 45 stand the bar upright, 60 and -60 cancel out.
// A turn of -90 looks like 90 because the bar is symmetrical.
INSTANTIATE_TEST_SUITE_P(Table, RotationDrawing,
                         ::testing::Values(TurnCase{0, 0, false}, TurnCase{0, 90, true},
                                           TurnCase{90, 0, true}, TurnCase{45, 45, true},
                                           TurnCase{60, -60, false}, TurnCase{0, -90, true}));

TEST_F(SdlTest, LaterSiblingsChildrenAndHigherCanvasesDrawOnTop) {
    Box("Under", root(), {20, 20, 60, 60}, kBlue);
    Image& over = Box("Over", root(), {50, 20, 60, 60}, kRed);  // overlaps Under's right half
    // Placed relative to Over's lower left corner, the child covers 50 to 60 across and 20 to 30
    // up. Under, Over and Child all meet there, so the sample at (55, 25) must show the last of
    // the three.
    Box("Child", *over.Object().GetComponent<RectTransform>(), {0, 0, 10, 10}, kWhite);
    SceneObject& top = Create("Top");
    top.AddComponent<Canvas>().sortingOrder = 1;
    Box("Cover", *top.GetComponent<RectTransform>(), {150, 150, 20, 20}, kWhite);
    Box("Covered", root(), {150, 150, 20, 20}, kBlue);  // a later object on the lower canvas
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(Pixel(frame, 30, 50), kBlue));
    EXPECT_TRUE(Near(Pixel(frame, 70, 50), kRed));
    EXPECT_TRUE(Near(Pixel(frame, 55, 25), kWhite));
    EXPECT_TRUE(Near(Pixel(frame, 160, 160), kWhite));
}

TEST_F(SdlTest, InactiveObjectsAndDisabledImagesAreNotDrawn) {
    Image& hidden = Box("Hidden", root(), {20, 20, 40, 40}, kRed);
    // The child stays active itself and fills its parent exactly, so blue at (40, 40) would mean
    // that only the object's own flag was looked at, not its parent's.
    Box("UnderHidden", *hidden.Object().GetComponent<RectTransform>(), {0, 0, 40, 40}, kBlue);
    hidden.Object().SetActive(false);
    Box("Disabled", root(), {120, 20, 40, 40}, kRed).SetEnabled(false);
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(Pixel(frame, 40, 40), kBackground));
    EXPECT_TRUE(Near(Pixel(frame, 140, 40), kBackground));
}

struct FadeCase {
    float outer;
    float inner;
    float imageAlpha;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << "groups " << c.outer << " and " << c.inner << ", image " << c.imageAlpha;
}

class CanvasGroupDrawing : public SdlTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CanvasGroupDrawing, NestedGroupsMultiplyTheirAlphaIntoWhatTheyHold) {
    const FadeCase& c = GetParam();
    RectTransform& panel = Element("Panel", root(), {0, 0, 200, 200});
    panel.Object().AddComponent<CanvasGroup>().alpha = c.outer;
    RectTransform& inner = Element("Inner", panel, {0, 0, 200, 200});
    inner.Object().AddComponent<CanvasGroup>().alpha = c.inner;
    Image& image = Box("Red", inner, {50, 50, 100, 100}, kRed);
    image.color.a = c.imageAlpha;
    Label("Text", inner, {0, 0, 200, 40}, "Faded", 30);
    const PixelImage frame = Draw();
    // With groups 1 and 0.5 and an image alpha of 0.5 this is 0.25: a quarter red over three
    // quarters of the background.
    const float a = c.outer * c.inner * c.imageAlpha;
    // Green and blue use the short form background * (1 - a), which holds only while kRed has no
    // green or blue; another image colour needs the full mix used for red.
    const Color blended{kBackground.r + (kRed.r - kBackground.r) * a, kBackground.g * (1 - a),
                        kBackground.b * (1 - a), 1.0f};
    EXPECT_TRUE(Near(Pixel(frame, 100, 100), blended, 3));
    // The image's own alpha is left out because it does not affect the label. The strip scanned is
    // the label's, 0 to 40 up, and the image starts at 50, so it cannot be mistaken for text.
    if (c.outer * c.inner == 0.0f) {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < kSize; ++x) ASSERT_FALSE(Ink(Pixel(frame, x + 0.5f, y + 0.5f)));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasGroupDrawing,
                         ::testing::Values(FadeCase{0.0f, 1.0f, 1.0f}, FadeCase{1.0f, 0.0f, 1.0f},
                                           FadeCase{0.5f, 1.0f, 1.0f}, FadeCase{0.5f, 0.5f, 1.0f},
                                           FadeCase{1.0f, 0.5f, 0.5f}, FadeCase{1.0f, 1.0f, 1.0f}));

TEST_F(SdlTest, AHeldButtonIsDarkerAndAnUnusableOnePaler) {
    Image& plate = Box("Button", root(), {50, 50, 100, 100}, kRed);
    Button& button = plate.Object().AddComponent<Button>();
    EventSystem& events = app().Service<EventSystem>();
    EXPECT_TRUE(Near(Pixel(Draw(), 100, 100), kRed));

    events.PointerDown(100, 100);
    // The shade multiplies the plate's colour, and pure red leaves only the red channel to show
    // it. A press with no release would keep the button dark in the draws that follow.
    EXPECT_TRUE(Near(Pixel(Draw(), 100, 100), {UiRenderer::kPressedShade, 0, 0, 1}));
    events.PointerUp(100, 100);
    EXPECT_TRUE(Near(Pixel(Draw(), 100, 100), kRed));

    button.interactable = false;
    const PixelImage::Pixel pale = Pixel(Draw(), 100, 100);
    // Only bounds are checked: red must drop clearly below its full level yet stay above the
    // background's, so the exact degree of fading may change without breaking the test.
    EXPECT_LT(pale.r, 240);
    EXPECT_GT(pale.r, Expected(kBackground).r);
}

TEST_F(SdlTest, AToggleThatIsOnCarriesAMark) {
    Image& box = Box("Toggle", root(), {50, 50, 100, 100}, kBlue);
    Toggle& toggle = box.Object().AddComponent<Toggle>();
    EXPECT_TRUE(Near(Pixel(Draw(), 100, 100), kBlue));
    toggle.SetIsOn(true);
    const PixelImage frame = Draw();
    // The mark's colour is left open; it only has to differ from the plate by more than the wide
    // tolerance of 40. The sample at (55, 55), 5 in from the corner, shows that the mark does not
    // cover the whole plate.
    EXPECT_FALSE(Near(Pixel(frame, 100, 100), kBlue, 40));
    EXPECT_TRUE(Near(Pixel(frame, 55, 55), kBlue));
}

struct FocusCase {
    float scale;
    float turn;
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << "scaled " << c.scale << ", turned " << c.turn;
}

class FocusDrawing : public SdlTest, public ::testing::WithParamInterface<FocusCase> {};

// The ring is as wide and as far out on every element, whatever its scale, and lies over what
// was drawn after the element.
TEST_P(FocusDrawing, TheFocusIsRingedJustOutsideItsEdgesOverEverything) {
    const float s = GetParam().scale;
    RectTransform& holder = Element("Holder", root(), {100, 100, 0, 0});
    holder.SetLocalScale({s, s});
    holder.SetLocalRotation(GetParam().turn);
    Image& target = Box("Target", holder, {-40, -30, 80, 60}, kRed);
    // Reaches up to 60. The target's lower edge is at 40 when scaled by 2 and at 60 when turned by
    // 90 degrees, so in those rows the bottom ring sample lies over this box and must still show
    // the focus colour.
    Box("Cover", root(), {0, 0, kSize, 60}, kBlue);  // drawn later, over the ring's bottom
    // The target extends 40 by 30 from its centre before scaling; a quarter turn swaps the two.
    // Angles other than 0 and 90 would need a real rotation here.
    const float halfW = GetParam().turn == 0.0f ? 40 * s : 30 * s;
    const float halfH = GetParam().turn == 0.0f ? 30 * s : 40 * s;
    // Drawn before the focus is set, so the ring colour found later can only come from SetFocus.
    EXPECT_TRUE(Near(Pixel(Draw(), 100 + halfW + 5, 100), kBackground)) << "no focus yet";

    app().Service<UiSystem>().SetFocus(target.Object().GetComponent<RectTransform>());
    const PixelImage frame = Draw();
    // Distance from the element's edge to the middle of the ring's stroke. It is deliberately not
    // multiplied by s, which is what makes the rows with scales 0.5 and 2 check a constant gap and
    // width.
    const float ring = UiRenderer::kFocusGap + UiRenderer::kFocusWidth * 0.5f;
    for (const Vector2 p : {Vector2{100 + halfW + ring, 100}, Vector2{100 - halfW - ring, 100},
                            Vector2{100, 100 + halfH + ring}, Vector2{100, 100 - halfH - ring}})
        EXPECT_TRUE(Near(Pixel(frame, p.x, p.y), UiRenderer::kFocusColor))
            << p.x << ", " << p.y << ": " << ::testing::PrintToString(Pixel(frame, p.x, p.y));
    EXPECT_TRUE(Near(Pixel(frame, 100, 100), kRed));
    // The gap, and beyond the ring.
    EXPECT_TRUE(Near(Pixel(frame, 100 + halfW + 1.5f, 100), kBackground));
    EXPECT_TRUE(Near(Pixel(frame, 100 + halfW + ring + 4, 100), kBackground));
}

INSTANTIATE_TEST_SUITE_P(Table, FocusDrawing,
                         ::testing::Values(FocusCase{1.0f, 0.0f}, FocusCase{0.5f, 0.0f},
                                           FocusCase{2.0f, 0.0f}, FocusCase{1.0f, 90.0f}),
                         redline_testing::PrintedName());

TEST_F(SdlTest, AFocusedElementThatGoesInactiveLosesTheFocus) {
    Image& target = Box("Target", root(), {60, 60, 80, 80}, kRed);
    UiSystem& ui = app().Service<UiSystem>();
    ui.SetFocus(target.Object().GetComponent<RectTransform>());
    target.Object().SetActive(false);
    // Asked without drawing a frame in between, so the focus must be gone as soon as it is
    // queried.
    EXPECT_EQ(ui.Focus(), nullptr);
    target.Object().SetActive(true);
    // Reactivating must not bring the focus back. The target ends at 140, so 145 is where a ring
    // would show, at the same distance of 5 that the focus test above samples.
    EXPECT_TRUE(Near(Pixel(Draw(), 145, 100), kBackground));
}

}  // namespace
}  // namespace engine::testing

/*
 * Draws text through the SDL driver and measures the result by its ink, the pixels that differ
 * clearly from the background. InkIn() reduces a part of the captured frame to a bounding box, and
 * the tests compare such boxes for place, size, wrapping and rotation, with tolerances that leave
 * room for the font in use. The last tests watch the text cache instead: how often a string is
 * rendered and when it is dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// The bounding box of the ink in a canvas rectangle, in pixel columns and rows (y down).
struct InkBox {
    // With a count of 0 the other fields keep their starting values and mean nothing, so tests
    // check the count before they use the box.
    int count = 0;
    // The smallest values start far beyond the frame and the largest below it, so the first ink
    // pixel sets all four.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    // Both edges belong to the box: ink in columns 20 to 22 is 3 wide.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }
};

// Both ends of each range are included and cut to the frame, so the default rows take in its full
// height, and a single column can be tested with left equal to right.
InkBox InkIn(const PixelImage& frame, int left, int right, int top = 0, int bottom = 1 << 20) {
    InkBox box;
    for (int y = std::max(top, 0); y <= std::min(bottom, frame.height - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, frame.width - 1); ++x) {
            if (!SdlTest::Ink(frame.At(x, y))) continue;
            ++box.count;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

TEST_F(SdlTest, TextInksInsideItsRectangleInItsColour) {
    Text& text = Label("Label", root(), {20, 80, 160, 50}, "Hello", 40);
    text.color = {0.0f, 1.0f, 0.0f, 1.0f};
    const PixelImage frame = Draw();
    // The rectangle spans rows 70..119 and columns 20..179 of the frame.
    const InkBox inside = InkIn(frame, 20, 179, 70, 119);
    EXPECT_GT(inside.count, 100);
    // The same count over the whole frame means that no ink lies outside the rectangle.
    EXPECT_EQ(InkIn(frame, 0, kSize - 1).count, inside.count);
    // Smoothed glyph edges are mixed with the background, so the text's own colour is judged by
    // the greenest pixel, which a stroke covers fully.
    PixelImage::Pixel brightest;
    for (const PixelImage::Pixel& p : frame.pixels)
        if (p.g > brightest.g) brightest = p;
    EXPECT_GT(brightest.g, 230);
    EXPECT_LT(brightest.r, 40);
}

struct AlignCase {
    TextAnchor anchor;
    float across;  // where the ink's centre sits in the rectangle, 0 left .. 1 right
    float down;    // 0 top .. 1 bottom
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "anchor " << static_cast<int>(c.anchor);
}

class TextAlignment : public SdlTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextWhereItsAnchorSays) {
    Label("Label", root(), {0, 0, 200, 200}, "W", 30, GetParam().anchor);
    const InkBox ink = InkIn(Draw(), 0, kSize - 1);
    ASSERT_GT(ink.count, 0);
    // The glyph is about 30 pixels: its centre is within a glyph of the expected place.
    const float x = GetParam().across * kSize, y = GetParam().down * kSize;
    // Ink at an edge cannot have its centre on that edge. For an anchor at the left, x = 0 becomes
    // 15, so the centre may lie from 0 to 30; at the right, 200 becomes 185, which allows 170 to
    // 200.
    EXPECT_NEAR(ink.CentreX(), std::clamp(x, 15.0f, kSize - 15.0f), 15.0f);
    EXPECT_NEAR(ink.CentreY(), std::clamp(y, 18.0f, kSize - 18.0f), 18.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::UpperRight, 1, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 0.5f},
                                           AlignCase{TextAnchor::LowerCenter, 0.5f, 1},
                                           AlignCase{TextAnchor::LowerRight, 1, 1}));

TEST_F(SdlTest, SizeMarkupDrawsItsRunSmallerOnTheSameBaseline) {
    // The same digit is used twice, so the heights differ by the font size alone: 15 is a quarter
    // of 60, which lies between the limits of a sixth and a half below.
    Label("Label", root(), {0, 0, 200, 200}, "8<size=15>8</size>", 60, TextAnchor::MiddleLeft);
    const PixelImage frame = Draw();
    const InkBox all = InkIn(frame, 0, kSize - 1);
    ASSERT_GT(all.count, 0);
    // The columns between the two glyphs have no ink: find the gap.
    int gap = all.left;
    while (gap <= all.right && InkIn(frame, gap, gap).count > 0) ++gap;
    // Had the glyphs touched, the search would have run past the last ink column and there would
    // be no second box to measure. The gap column itself is empty, so it can belong to both
    // ranges.
    ASSERT_LT(gap, all.right);
    const InkBox big = InkIn(frame, all.left, gap);
    const InkBox small = InkIn(frame, gap, all.right);
    EXPECT_LT(small.Height(), big.Height() / 2);
    EXPECT_GT(small.Height(), big.Height() / 6);
    EXPECT_NEAR(small.bottom, big.bottom, 2);
}

TEST_F(SdlTest, LongTextWrapsBetweenWordsInsideItsWidth) {
    // This single line is the measure for the wrapped text. Its rectangle covers rows 10 to 49 and
    // the other one rows 60 to 199, so their ink can be read separately.
    Label("One", root(), {0, 150, 200, 40}, "one", 20, TextAnchor::UpperLeft);
    Label("Many", root(), {0, 0, 100, 140}, "one two three four", 20, TextAnchor::UpperLeft);
    const PixelImage frame = Draw();
    const InkBox line = InkIn(frame, 0, kSize - 1, 10, 49);
    const InkBox wrapped = InkIn(frame, 0, kSize - 1, 60, kSize - 1);
    ASSERT_GT(line.count, 0);
    EXPECT_LE(wrapped.right, 100);
    // More than twice the height of one line shows that the text was broken into several.
    EXPECT_GT(wrapped.Height(), 2 * line.Height());
}

TEST_F(SdlTest, TextTurnsWithItsRectangle) {
    Text& text = Label("Label", root(), {40, 90, 120, 20}, "MMMMM", 20);
    // Label() puts the pivot in the lower-left corner. Turning about that corner would carry the
    // text away, and the checks of its centre would fail.
    text.Object().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    const InkBox upright = InkIn(Draw(), 0, kSize - 1);
    text.Object().GetComponent<RectTransform>()->SetLocalRotation(90);
    const InkBox turned = InkIn(Draw(), 0, kSize - 1);
    // Unless the text is much wider than tall, a quarter turn that swaps width and height would
    // not show.
    ASSERT_GT(upright.Width(), 2 * upright.Height());
    EXPECT_NEAR(turned.Height(), upright.Width(), 3);
    EXPECT_NEAR(turned.Width(), upright.Height(), 3);
    EXPECT_NEAR(turned.CentreX(), upright.CentreX(), 3);
    EXPECT_NEAR(turned.CentreY(), upright.CentreY(), 3);
}

// A change made to a text that is already drawn, and how many renders it should cost beyond the
// first.
struct CacheCase {
    const char* change;
    std::function<void(Text&, CanvasGroup&)> apply;
    int newRenders;
};

void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.change;
}

class TextCacheUse : public SdlTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(TextCacheUse, RasterisesAStringOnlyWhenItsLookChanges) {
    // The label sits inside a panel with a CanvasGroup, so a case can fade it from outside without
    // touching the text itself.
    RectTransform& panel = Element("Panel", root(), {0, 0, 200, 200});
    CanvasGroup& group = panel.Object().AddComponent<CanvasGroup>();
    Text& text = Label("Label", panel, {0, 0, 200, 100}, "Speed", 30);
    TextCache& cache = driver_.Ui().Texts();
    Draw();
    const int64_t first = cache.RenderCount();
    EXPECT_EQ(first, 1);
    GetParam().apply(text, group);
    // Five frames follow the change, so a cache that rendered anew in each frame would count 5 and
    // not 0 or 1.
    driver_.RunFrames(5);
    EXPECT_EQ(cache.RenderCount() - first, GetParam().newRenders);
}

// A new string, size or colour needs a new render. Transparency does not, whether it comes from
// the group or from the text's own alpha, so fades cost nothing here.
INSTANTIATE_TEST_SUITE_P(
    Table, TextCacheUse,
    ::testing::Values(
        CacheCase{"nothing", [](Text&, CanvasGroup&) {}, 0},
        CacheCase{"the same text again", [](Text& t, CanvasGroup&) { t.SetText("Speed"); }, 0},
        CacheCase{"a fade", [](Text&, CanvasGroup& g) { g.alpha = 0.4f; }, 0},
        CacheCase{"the text's own alpha", [](Text& t, CanvasGroup&) { t.color.a = 0.5f; }, 0},
        CacheCase{"another string", [](Text& t, CanvasGroup&) { t.SetText("Gear"); }, 1},
        CacheCase{"another colour",
                  [](Text& t, CanvasGroup&) {
                      t.color = {1, 0, 0, 1};
                  },
                  1},
        CacheCase{"another size", [](Text& t, CanvasGroup&) { t.SetFontSize(20); }, 1}));

TEST_F(SdlTest, TextCacheForgetsStringsThatAreNoLongerDrawn) {
    Text& text = Label("Label", root(), {0, 0, 200, 100}, "Lap", 30);
    TextCache& cache = driver_.Ui().Texts();
    Draw();
    text.SetText("Lap 2");
    Draw();
    // The old string is still kept right after the change, beside the new one.
    EXPECT_EQ(cache.Size(), 2u);
    // The extra 120 frames carry "Lap" well past the eviction age. "Lap 2" is drawn in each of
    // them and stays; a render count still at 2 shows that it was not dropped and made again.
    driver_.RunFrames(static_cast<int>(TextCache::kEvictAfterFrames) + 120);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.RenderCount(), 2);
}

}  // namespace
}  // namespace engine::testing

// The balance lab's heat map, drawn offscreen and read back from the PNG it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/pixel_image.h"
#include "tests/engine/services/temp_folder.h"
#include "tools/balance/balance_plot.h"

namespace game {
namespace {

using Pixel = engine::PixelImage::Pixel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The channels are widened to int because a byte-sized one would be streamed as a character
// instead of a number.
std::string Shown(Pixel p) {
    std::ostringstream os;
    os << "rgb(" << int{p.r} << ", " << int{p.g} << ", " << int{p.b} << ")";
    return os.str();
}

// Four launch RPMs by three shift RPMs; every cell edge lies halfway between two RPMs, so the
// windows below (4500..5500 launch, 6500..7500 shift) enclose exactly the fastest cell.
LaunchShiftGrid Fixture(int race) {
    // The times are row-major, so launch i and shift j sit at index i * 3 + j: index 7 is 2 * 3 +
    // 1, launch 5000 with shift 7000 at 10.0 s. A negative time marks a run that never finished.
    // Tests that swap or drop entries rely on this order.
    LaunchShiftGrid grid;
    grid.race = race;
    grid.launchRpms = {3000.0f, 4000.0f, 5000.0f, 6000.0f};
    grid.shiftRpms = {6000.0f, 7000.0f, 8000.0f};
    // Rows of one launch RPM, shift RPMs ascending.
    grid.seconds = {14.0f, 13.0f, 12.5f,   // 3000: the slowest at shift 6000
                    12.0f, 11.5f, 11.0f,   // 4000
                    11.2f, 10.0f, 10.8f,   // 5000: the fastest at shift 7000
                    12.2f, 11.8f, -1.0f};  // 6000: never finished at shift 8000
    // The launch window gives the outline its left and right sides, the green windows its bottom
    // and top. Three equal green windows put their outlines in the same place.
    grid.perfectStart = {4500.0f, 5500.0f};
    grid.greenWindows = {{6500.0f, 7500.0f}, {6500.0f, 7500.0f}, {6500.0f, 7500.0f}};
    grid.maxEngineRPM = 8000;
    return grid;
}

// A file that can't be loaded or converted yields the image as it was default-built, not a test
// failure, so callers assert the size before they trust a pixel.
engine::PixelImage ReadPng(const std::string& path) {
    engine::PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return image;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on either endianness, which the
    // indexing by x * 4 below depends on. The conversion makes a new surface, so both have to be
    // freed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            image.pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(rgba);
    return image;
}

// What a designer reads off the picture.
bool Fast(Pixel p) {
    return p.r > 200 && p.g > 180 && p.b < 100;  // bright yellow
}
bool Slow(Pixel p) {
    return p.r < 120 && p.g < 50 && p.b > 50 && p.b < 130;  // dark purple
}
bool Grey(Pixel p) {
    // Grey and dark purple can't both hold: red above 90 with green within 8 of it keeps green
    // above 82, while purple needs green below 50.
    return std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8 && p.r > 90 && p.r < 170;
}
bool White(Pixel p) {
    return p.r > 235 && p.g > 235 && p.b > 235;
}

class BalancePlotTest : public ::testing::Test {
protected:
    // GoogleTest runs this before the first test of a suite, and the derived suites inherit it, so
    // the drivers are chosen before a test draws anything. The final 1 overwrites a value already
    // in the environment.
    static void SetUpTestSuite() {
        // The offscreen driver loads Mesa, which LeakSanitizer reports.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Writes the grids and reads the picture back.
    engine::PixelImage Plot(const std::vector<LaunchShiftGrid>& grids) {
        // Every call within a test writes to the same path, so a second plot replaces the first.
        const std::string path = folder_ / "plot.png";
        std::string error;
        // An ASSERT can't be used in a function that returns a value, so a failed write is
        // recorded here and the read goes on.
        EXPECT_TRUE(WriteGridPlot(grids, path, error)) << error;
        return ReadPng(path);
    }
    // Asks the plot's own mapping where a pair of RPMs lies in the picture, then rounds down to
    // the pixel containing that point. The grids must be those the picture was drawn from.
    static Pixel At(const engine::PixelImage& image, const std::vector<LaunchShiftGrid>& grids,
                    size_t panel, float launchRpm, float shiftRpm) {
        const engine::Vector2 p = GridPlotPoint(grids, panel, launchRpm, shiftRpm);
        return image.At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    // GoogleTest builds a new fixture for each test, so the folder's listing holds only what that
    // test left there.
    engine::testing::TempFolder folder_;
};

struct CellCase {
    const char* what;
    float launch;
    float shift;
    // A plain function pointer takes the colour predicates above as well as lambdas, provided
    // these capture nothing.
    bool (*looks)(Pixel);
};

TEST_F(BalancePlotTest, EachCellShowsItsTimeOnTheScaleAndTheWindowIsOutlined) {
    const std::vector<LaunchShiftGrid> grids{Fixture(3)};
    const engine::PixelImage image = Plot(grids);
    // A wrong size ends the test here, before pixels are looked up at points that may lie outside
    // the picture.
    ASSERT_EQ(image.width, GridPlotSize(1).x);
    ASSERT_EQ(image.height, GridPlotSize(1).y);
    // The fastest cell carries its ring at the centre: its colour is read a quarter cell off.
    const std::vector<CellCase> cases{
        {"the fastest cell is bright yellow", 4750.0f, 6750.0f, Fast},
        {"the slowest cell is dark purple", 3000.0f, 6000.0f, Slow},
        {"a cell that never finished is grey", 6000.0f, 8000.0f, Grey},
        {"a middling time is neither end of the scale", 4000.0f, 7000.0f,
         [](Pixel p) { return !Fast(p) && !Slow(p) && !Grey(p); }},
        {"the window's left edge is outlined", 4500.0f, 6800.0f, White},
        {"the window's right edge is outlined", 5500.0f, 6800.0f, White},
        {"the window's bottom edge is outlined", 5000.0f, 6500.0f, White},
        {"the window's top edge is outlined", 5000.0f, 7500.0f, White},
        {"a cell edge left of the window is not", 3500.0f, 6800.0f,
         [](Pixel p) { return !White(p); }},
        {"a cell edge above the window is not", 4500.0f, 8000.0f,
         [](Pixel p) { return !White(p); }},
    };
    for (const CellCase& c : cases) {
        const Pixel p = At(image, grids, 0, c.launch, c.shift);
        EXPECT_TRUE(c.looks(p)) << c.what << " (" << c.launch << ", " << c.shift
                                << "): " << Shown(p);
    }
}

TEST_F(BalancePlotTest, OnlyTheFastestCellIsRinged) {
    const std::vector<LaunchShiftGrid> grids{Fixture(1)};
    const engine::PixelImage image = Plot(grids);
    // White ink within a cell's inner part, away from the window's outline.
    const auto whiteIn = [&](float launch, float shift) {
        // Cells reach 500 RPM either side of their centre, so 400 stays clear of the edges: for
        // (5000, 7000) it covers launch 4600 to 5400 and shift 6600 to 7400, inside the outline at
        // 4500, 5500, 6500 and 7500.
        const engine::Vector2 lo = GridPlotPoint(grids, 0, launch - 400.0f, shift - 400.0f);
        const engine::Vector2 hi = GridPlotPoint(grids, 0, launch + 400.0f, shift + 400.0f);
        int white = 0;
        // Pixel rows count downwards while shift RPMs rise upwards, so the higher RPM has the
        // smaller y and the loop starts from it.
        for (int y = static_cast<int>(hi.y); y < static_cast<int>(lo.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                white += White(image.At(x, y)) ? 1 : 0;
        return white;
    };
    EXPECT_GT(whiteIn(5000.0f, 7000.0f), 50);
    // The fastest time's label may reach into the cell to its right (6000, 7000).
    for (const float launch : {3000.0f, 4000.0f, 6000.0f})
        for (const float shift : {6000.0f, 7000.0f, 8000.0f})
            if (launch != 6000.0f || shift != 7000.0f) {
                EXPECT_EQ(whiteIn(launch, shift), 0) << launch << ", " << shift;
            }
}

TEST_F(BalancePlotTest, GearsWithTheirOwnGreenWindowEachGetAnOutline) {
    LaunchShiftGrid grid = Fixture(2);
    grid.greenWindows = {{6500.0f, 7500.0f}, {7500.0f, 8500.0f}};
    const std::vector<LaunchShiftGrid> grids{grid};
    const engine::PixelImage image = Plot(grids);
    // All three points lie on the launch window's left side, 4500. Shift 7000 falls only in the
    // first green window, 8000 only in the second and 6000 in neither, so a single outline for one
    // gear would fail the second check.
    EXPECT_TRUE(White(At(image, grids, 0, 4500.0f, 7000.0f)));
    EXPECT_TRUE(White(At(image, grids, 0, 4500.0f, 8000.0f)));
    EXPECT_FALSE(White(At(image, grids, 0, 4500.0f, 6000.0f)));
}

// The table's sizes are multiples of a 630 by 560 panel: four panels at 1260 by 1120 are two
// across and two down, six at 1890 by 1120 are three across.
struct LayoutCase {
    size_t panels;
    int width;
    int height;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.panels << " panels";
}

class BalancePlotLayout : public BalancePlotTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BalancePlotLayout, PanelsFillRowsOfThreeAndEachLandsWhereItsPointsSay) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(GridPlotSize(c.panels), (engine::Vector2Int{c.width, c.height}));
    // Each race's fastest cell sits elsewhere, so a panel drawn in another's place shows.
    std::vector<LaunchShiftGrid> grids;
    for (size_t i = 0; i < c.panels; ++i) {
        LaunchShiftGrid grid = Fixture(static_cast<int>(i + 1));
        // Odd panels trade 10.0 s at (5000, 7000) for the 11.5 s at (4000, 7000). The slowest
        // time, at index 0, stays put, so the dark purple check is the same for every panel.
        if (i % 2 == 1) std::swap(grid.seconds[7], grid.seconds[4]);  // to (4000, 7000)
        grids.push_back(grid);
    }
    const engine::PixelImage image = Plot(grids);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    for (size_t i = 0; i < c.panels; ++i) {
        const float fastestLaunch = i % 2 == 0 ? 5000.0f : 4000.0f;
        // Reading 250 RPM below the cell's centre on both axes avoids the ring: (4750, 6750) on
        // even panels, (3750, 6750) on odd ones.
        EXPECT_TRUE(Fast(At(image, grids, i, fastestLaunch - 250.0f, 6750.0f))) << "panel " << i;
        EXPECT_TRUE(Slow(At(image, grids, i, 3000.0f, 6000.0f))) << "panel " << i;
    }
}

// The picture goes into the docs: landscape, about 1900 x 1100 for all six races.
INSTANTIATE_TEST_SUITE_P(Table, BalancePlotLayout,
                         ::testing::Values(LayoutCase{1, 630, 560}, LayoutCase{3, 1890, 560},
                                           LayoutCase{4, 1260, 1120}, LayoutCase{6, 1890, 1120}));

struct FailureCase {
    const char* what;
    // A function rather than a vector, so the grids are built when the test runs and not when the
    // table is registered.
    std::function<std::vector<LaunchShiftGrid>()> grids;
    const char* file;  // in the test's folder
    const char* fault;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class BalancePlotFailure : public BalancePlotTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BalancePlotFailure, IsOneLineNamingTheFileAndLeavesNothingBehind) {
    const FailureCase& c = GetParam();
    const std::string path = folder_ / c.file;
    std::string error;
    EXPECT_FALSE(WriteGridPlot(c.grids(), path, error));
    EXPECT_THAT(error, HasSubstr(path));
    EXPECT_THAT(error, HasSubstr(c.fault));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Holds for a partial picture, a temporary file and also a folder created for the path
    // "missing/plot.png".
    EXPECT_TRUE(folder_.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalancePlotFailure,
    ::testing::Values(FailureCase{"a folder that does not exist",
                                  [] { return std::vector{Fixture(1)}; }, "missing/plot.png",
                                  "no folder"},
                      FailureCase{"no race at all", [] { return std::vector<LaunchShiftGrid>{}; },
                                  "plot.png", "no race"},
                      FailureCase{"a race with fewer times than cells",
                                  [] {
                                      LaunchShiftGrid short_ = Fixture(2);
                                      // Drops the last of 12 times, leaving the 11 for 4 x 3 cells
                                      // that the message must report. The first grid is complete,
                                      // so the message has to single out the second.
                                      short_.seconds.pop_back();
                                      return std::vector{Fixture(1), short_};
                                  },
                                  "plot.png", "race 2 has 11 times for 4 x 3 cells"}));

TEST_F(BalancePlotTest, ReplacesAnOlderPictureWithoutLeavingATemporaryFile) {
    const std::vector<LaunchShiftGrid> first{Fixture(1)};
    Plot(first);
    LaunchShiftGrid unfinished = Fixture(1);
    // With no finished run there is no fastest or slowest time to scale by, and each cell should
    // be drawn grey.
    for (float& s : unfinished.seconds) s = -1.0f;
    const std::vector<LaunchShiftGrid> second{unfinished};
    const engine::PixelImage image = Plot(second);
    // The first picture was bright yellow at this point, so grey shows that the file read back is
    // the second one.
    EXPECT_TRUE(Grey(At(image, second, 0, 4750.0f, 6750.0f)));
    EXPECT_THAT(folder_.Names(), ElementsAre("plot.png"));
}

}  // namespace
}  // namespace game

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <ostream>

#include "engine/backend/sdl/polygon_filler.h"

namespace engine::testing {
namespace {

struct Rgba {
    int r, g, b, a;
};

// How the filler reaches the pixels: straight into the software renderer's surface, or through
// SDL_RenderGeometry as it does with any other renderer.
struct PathCase {
    const char* name;
    bool direct;
    uint32_t format;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

/// A 64 x 64 surface of the case's format with a software renderer on it, cleared to a dark
/// grey, and a filler drawing into it the case's way.
class Filler : public ::testing::TestWithParam<PathCase> {
public:
    static constexpr int kSize = 64;
    static constexpr Rgba kGround{40, 40, 40, 255};

protected:
    Filler()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, GetParam().format)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          filler_(renderer_),
          polygons_(16, 64) {
        SDL_SetRenderDrawColor(renderer_, kGround.r, kGround.g, kGround.b, kGround.a);
        SDL_RenderClear(renderer_);
        filler_.SetPixels(GetParam().direct ? surface_ : nullptr);
    }
    ~Filler() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void Add(std::initializer_list<Vector2> corners, Color color) {
        polygons_.Add(std::span<const Vector2>(corners.begin(), corners.size()), color);
    }
    void Fill() {
        filler_.Fill(polygons_);
        SDL_RenderFlush(renderer_);
        polygons_.Clear();
    }
    Rgba At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    static bool Near(Rgba p, Rgba want, int tolerance = 1) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    }
    // Half of red over the ground, as SDL blends.
    static Rgba HalfRed(Rgba under = kGround) {
        auto mix = [](int src, int dst) { return (src * 128 + dst * 127 + 127) / 255; };
        return {mix(255, under.r), mix(0, under.g), mix(0, under.b), 255};
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    PolygonFiller filler_;
    ScreenPolygons polygons_;
};

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kHalfRed{1.0f, 0.0f, 0.0f, 128.0f / 255.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

TEST_P(Filler, OpaquePolygonsReplaceAndLaterOnesCoverEarlierOnes) {
    Add({{8, 8}, {40, 8}, {40, 40}, {8, 40}}, kBlue);
    Add({{24, 24}, {56, 24}, {56, 56}, {24, 56}}, kRed);
    Fill();
    EXPECT_TRUE(Near(At(12, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(30, 30), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(50, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(50, 12), kGround));
    EXPECT_TRUE(Near(At(2, 60), kGround));
}

TEST_P(Filler, TranslucentPolygonsBlendOverWhatIsThere) {
    Add({{0, 0}, {32, 0}, {32, 64}, {0, 64}}, kBlue);
    Add({{16, 16}, {48, 16}, {48, 48}, {16, 48}}, kHalfRed);
    Add({{56, 56}, {60, 56}, {60, 60}}, {0.0f, 1.0f, 0.0f, 0.0f});  // wholly transparent
    Fill();
    EXPECT_TRUE(Near(At(20, 30), HalfRed({0, 0, 255, 255}), 2));
    EXPECT_TRUE(Near(At(40, 30), HalfRed(), 2));
    EXPECT_TRUE(Near(At(8, 8), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(59, 57), kGround));
}

TEST_P(Filler, LeavesTheRenderersBlendModeAsItFoundIt) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    Add({{0, 0}, {10, 0}, {10, 10}}, kRed);
    Add({{20, 20}, {30, 20}, {30, 30}}, kHalfRed);
    Fill();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
}

INSTANTIATE_TEST_SUITE_P(Table, Filler,
                         ::testing::Values(PathCase{"DirectArgb", true, SDL_PIXELFORMAT_ARGB8888},
                                           PathCase{"DirectAbgr", true, SDL_PIXELFORMAT_ABGR8888},
                                           PathCase{"DirectNoAlpha", true, SDL_PIXELFORMAT_RGB888},
                                           PathCase{"Geometry", false, SDL_PIXELFORMAT_ARGB8888}),
                         [](const auto& info) { return std::string(info.param.name); });

class DirectFiller : public Filler {};

// A pixel belongs to a polygon when its centre lies inside, a centre on the left or top edge
// counting as inside.
TEST_P(DirectFiller, FillsThePixelsWhoseCentresLieInside) {
    Add({{10.5f, 20.2f}, {30.5f, 20.2f}, {30.5f, 25.5f}, {10.5f, 25.5f}}, kRed);
    Fill();
    for (int y = 18; y < 28; ++y)
        for (int x = 8; x < 33; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 25;
            ASSERT_TRUE(Near(At(x, y), inside ? Rgba{255, 0, 0, 255} : kGround)) << x << ", " << y;
        }
}

// Translucent polygons meeting along slanted and upright edges, as the triangles of a fan or the
// pieces of a band do, blend each pixel of their union exactly once, also where an edge or a
// shared corner passes through pixel centres.
TEST_P(DirectFiller, PolygonsSharingAnEdgeCoverEachPixelOnce) {
    const Vector2 centre{31.5f, 29.5f};
    constexpr int kPieces = 7;
    auto rim = [&](int i) {
        const float angle = 6.2831853f * static_cast<float>(i % kPieces) / kPieces;
        return Vector2{centre.x + 25.0f * std::cos(angle), centre.y + 25.0f * std::sin(angle)};
    };
    for (int i = 0; i < kPieces; ++i) Add({centre, rim(i), rim(i + 1)}, kHalfRed);
    Add({{2.0f, 58.0f}, {20.5f, 58.0f}, {20.5f, 63.0f}, {2.0f, 63.0f}}, kHalfRed);
    Add({{20.5f, 58.0f}, {40.0f, 58.0f}, {40.0f, 63.0f}, {20.5f, 63.0f}}, kHalfRed);
    Fill();
    int blended = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba p = At(x, y);
            ASSERT_TRUE(Near(p, kGround, 0) || Near(p, HalfRed(), 1))
                << x << ", " << y << ": " << p.r << " " << p.g << " " << p.b;
            blended += Near(p, HalfRed(), 1);
        }
    // The fan's seven triangles come close to a disc of radius 25, the bar is 38 by 5.
    EXPECT_NEAR(blended, 3.14159f * 25 * 25 * 0.87f + 38 * 5, 60);
}

// Corners far outside, even at infinity, are cut at the frame's edges; a polygon with a corner
// that is not a number is left out.
TEST_P(DirectFiller, PolygonsReachingFarBeyondTheFrameFillOnlyItsPart) {
    constexpr float kFar = 1e9f;
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    Add({{-kFar, -kFar}, {32, -kFar}, {32, kFar}, {-kFar, kFar}}, kRed);
    Add({{40, 40}, {kNan, 40}, {50, 50}}, kBlue);
    Fill();
    for (const int y : {0, 31, 63}) {
        EXPECT_TRUE(Near(At(0, y), {255, 0, 0, 255})) << y;
        EXPECT_TRUE(Near(At(31, y), {255, 0, 0, 255})) << y;
        EXPECT_TRUE(Near(At(33, y), kGround)) << y;
    }
    EXPECT_TRUE(Near(At(46, 44), kGround));
}

// Surfaces with an alpha channel only.
class DirectAlphaFiller : public DirectFiller {};

TEST_P(DirectAlphaFiller, CoverageGrowsInTheAlphaChannel) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    Add({{0, 0}, {32, 0}, {32, 32}, {0, 32}}, kHalfRed);
    Add({{16, 16}, {48, 16}, {48, 48}, {16, 48}}, kHalfRed);
    Fill();
    EXPECT_NEAR(At(8, 8).a, 128, 1);
    EXPECT_NEAR(At(24, 24).a, 128 + 127 * 128 / 255, 1);
    EXPECT_EQ(At(56, 56).a, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DirectFiller,
                         ::testing::Values(PathCase{"Argb", true, SDL_PIXELFORMAT_ARGB8888},
                                           PathCase{"Abgr", true, SDL_PIXELFORMAT_ABGR8888},
                                           PathCase{"NoAlpha", true, SDL_PIXELFORMAT_RGB888}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Table, DirectAlphaFiller,
                         ::testing::Values(PathCase{"Argb", true, SDL_PIXELFORMAT_ARGB8888},
                                           PathCase{"Abgr", true, SDL_PIXELFORMAT_ABGR8888}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing

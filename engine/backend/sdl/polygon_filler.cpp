/*
 * Turns convex polygons into pixels by one of two paths, chosen at each Fill. Given a writable
 * surface, FillPixels lets Extents record where each row enters and leaves a polygon, then writes
 * the span between; otherwise FillGeometry batches triangle fans for the renderer. Both skip
 * polygons that are fully transparent or have a corner that is not finite, and both keep the given
 * order, because later polygons cover earlier ones.
 */
#include "engine/backend/sdl/polygon_filler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ColorOf(const ScreenPolygons::Polygon& p) {
    return {Channel(p.color.r), Channel(p.color.g), Channel(p.color.b), Channel(p.color.a)};
}

bool Finite(std::span<const Vector2> corners) {
    return std::all_of(corners.begin(), corners.end(),
                       [](Vector2 c) { return std::isfinite(c.x) && std::isfinite(c.y); });
}

// Pixels whose centres are at or after v start here, kept within 0 to limit.
int FirstCentreFrom(float v, int limit) {
    // A pixel's centre is its index plus 0.5: v = 2.5 gives 2 and v = 2.6 gives 3. The clamp comes
    // before the cast because a float beyond the range of int, such as the infinities in Extents,
    // cannot be converted.
    return static_cast<int>(std::clamp(std::ceil(v - 0.5f), 0.0f, static_cast<float>(limit)));
}

// Four 8-bit channels (or three and a spare byte) in a 32-bit pixel, so spans are written and
// blended without converting.
bool Writable(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    auto whole = [](uint8_t loss, uint8_t shift) { return loss == 0 && shift % 8 == 0; };
    return f->BytesPerPixel == 4 && whole(f->Rloss, f->Rshift) && whole(f->Gloss, f->Gshift) &&
           whole(f->Bloss, f->Bshift) && (f->Amask == 0 || whole(f->Aloss, f->Ashift));
}

// A translucent colour over pixels of four 8-bit channels: each becomes src * a + dst * (1 - a),
// the alpha channel's src being 1 (coverage grows the same way). Two channels at a time, each in
// 16 bits of a word: no sum exceeds 255 * 255.
class Blend {
public:
    // Each channel's byte position picks its lane: a shift of 16 is entry 2, the upper half of
    // even_. The entry that no colour claims keeps 255 * a, which serves the alpha or spare byte
    // wherever it lies.
    Blend(const SDL_PixelFormat& f, SDL_Color c) : inverse_(255u - c.a) {
        const uint32_t a = c.a;
        uint32_t premultiplied[4] = {255u * a, 255u * a, 255u * a, 255u * a};
        premultiplied[f.Rshift / 8] = c.r * a;
        premultiplied[f.Gshift / 8] = c.g * a;
        premultiplied[f.Bshift / 8] = c.b * a;
        even_ = premultiplied[0] | premultiplied[2] << 16;
        odd_ = premultiplied[1] | premultiplied[3] << 16;
    }

    uint32_t Over(uint32_t d) const {
        constexpr uint32_t kLanes = 0x00ff00ffu;
        // With a = 128, a channel of 200 over 100 sums to 200 * 128 + 100 * 127 = 38300, which
        // Divided turns into 150.
        return Divided(even_ + (d & kLanes) * inverse_) |
               Divided(odd_ + ((d >> 8) & kLanes) * inverse_) << 8;
    }

private:
    // Both lanes divided by 255, rounded.
    static uint32_t Divided(uint32_t lanes) {
        // Adding 128 and then a 256th of the sum makes the shift by 8 a rounded division by 255.
        // The largest lane, 65025, grows to 65407, still below 65536, so nothing carries into the
        // upper lane.
        const uint32_t t = lanes + 0x00800080u;
        return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    }

    uint32_t inverse_;
    uint32_t even_;
    uint32_t odd_;
};

}  // namespace

PolygonFiller::PolygonFiller(SDL_Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(8192);
}

void PolygonFiller::Fill(const ScreenPolygons& polygons) {
    if (polygons.Empty()) return;
    if (pixels_ && Writable(pixels_))
        FillPixels(polygons);
    else
        FillGeometry(polygons);
}

void PolygonFiller::FillPixels(const ScreenPolygons& polygons) {
    SDL_Surface* s = pixels_;
    SDL_RenderFlush(renderer_);  // what the renderer was given before lies under the polygons
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    // Old contents may stay, since Extents resets a polygon's rows before they are read.
    if (left_.size() != static_cast<size_t>(s->h)) {
        left_.resize(static_cast<size_t>(s->h));
        right_.resize(static_cast<size_t>(s->h));
    }
    for (const ScreenPolygons::Polygon& p : polygons.Polygons()) {
        const SDL_Color c = ColorOf(p);
        const std::span<const Vector2> corners = polygons.CornersOf(p);
        if (c.a == 0 || !Finite(corners)) continue;
        const auto [firstRow, endRow] = Extents(corners, s->h);
        const uint32_t solid = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
        const Blend blend(*s->format, c);
        for (int y = firstRow; y < endRow; ++y) {
            // Both ends use the same rounding, so the span is half open: extents of 2.5 to 5.5
            // fill pixels 2, 3 and 4, and pixel 5 is left to the neighbour.
            const int from = FirstCentreFrom(left_[static_cast<size_t>(y)], s->w);
            const int to = FirstCentreFrom(right_[static_cast<size_t>(y)], s->w);
            if (from >= to) continue;
            // The pitch counts bytes and may include padding, so the row is found in bytes before
            // the cast.
            uint32_t* const row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                              static_cast<ptrdiff_t>(y) * s->pitch);
            if (c.a == 255)
                std::fill(row + from, row + to, solid);
            else
                for (uint32_t* q = row + from; q < row + to; ++q) *q = blend.Over(*q);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

std::pair<int, int> PolygonFiller::Extents(std::span<const Vector2> corners, int height) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    float top = kNone;
    float bottom = -kNone;
    for (const Vector2 v : corners) {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    const int firstRow = FirstCentreFrom(top, height);
    const int endRow = FirstCentreFrom(bottom, height);
    // A polygon between y = 3.6 and 4.4 covers no row centre: both ends come out as 4 and the
    // caller's loop does not run.
    if (firstRow >= endRow) return {0, 0};
    std::fill(left_.begin() + firstRow, left_.begin() + endRow, kNone);
    std::fill(right_.begin() + firstRow, right_.begin() + endRow, -kNone);
    for (size_t i = 0; i < corners.size(); ++i) {
        Vector2 a = corners[i];
        Vector2 b = corners[(i + 1) % corners.size()];
        // A level edge would divide by zero below; the edges that meet its ends supply the
        // extents.
        if (a.y == b.y) continue;
        // Taken downwards whichever polygon it bounds: a shared edge crosses each row at exactly
        // the same x for both.
        if (a.y > b.y) std::swap(a, b);
        const float slope = (b.x - a.x) / (b.y - a.y);
        const int end = std::min(FirstCentreFrom(b.y, height), endRow);
        for (int y = std::max(FirstCentreFrom(a.y, height), firstRow); y < end; ++y) {
            // Worked out afresh from the upper corner on each row, so rounding does not build up
            // down a long edge.
            const float x = a.x + (static_cast<float>(y) + 0.5f - a.y) * slope;
            float& left = left_[static_cast<size_t>(y)];
            float& right = right_[static_cast<size_t>(y)];
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {firstRow, endRow};
}

void PolygonFiller::FillGeometry(const ScreenPolygons& polygons) {
    SDL_BlendMode saved = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &saved);
    // Opaque runs are copied, translucent ones blended: one call per run.
    bool blending = false;
    // Without a texture, SDL_RenderGeometry takes the renderer's draw blend mode, so it is set
    // before each call and the caller's mode is put back at the end.
    auto draw = [&] {
        if (vertices_.empty()) return;
        SDL_SetRenderDrawBlendMode(renderer_, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
        vertices_.clear();
    };
    for (const ScreenPolygons::Polygon& p : polygons.Polygons()) {
        const SDL_Color c = ColorOf(p);
        const std::span<const Vector2> corners = polygons.CornersOf(p);
        if (c.a == 0 || !Finite(corners)) continue;
        // The pending run goes out before the flag changes, because draw reads blending for the
        // vertices already collected.
        if ((c.a < 255) != blending) {
            draw();
            blending = c.a < 255;
        }
        // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give none.
        for (size_t i = 1; i + 1 < corners.size(); ++i)
            for (const Vector2 v : {corners[0], corners[i], corners[i + 1]})
                vertices_.push_back({{v.x, v.y}, c, {0.0f, 0.0f}});
    }
    draw();
    SDL_SetRenderDrawBlendMode(renderer_, saved);
}

}  // namespace engine

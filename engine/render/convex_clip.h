#pragma once

namespace engine {

/// Keeps the part of a convex polygon where side(corner) >= 0, side being a linear function
/// (the signed distance to a plane or a line). Writes the corners to out, which needs room for
/// count + 1, and returns how many there are (0 when nothing is left).
template <class Point, class Side>
int ClipConvex(const Point* in, int count, Point* out, Side side) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % count];
        const float da = side(a);
        const float db = side(b);
        if (da >= 0.0f) out[n++] = a;
        // An edge that crosses the boundary gains the crossing point; one that only touches it
        // already has its corner.
        if ((da > 0.0f && db < 0.0f) || (da < 0.0f && db > 0.0f))
            out[n++] = a + (b - a) * (da / (da - db));
    }
    return n;
}

}  // namespace engine

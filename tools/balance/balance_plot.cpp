/*
 * Draws each launch x shift grid as a heat map panel and writes all the panels as one picture
 * file. WriteGridPlot checks the grids, starts an offscreen SDL driver, fills one scene through
 * PlotBuilder, renders one frame and moves the saved screenshot into place. LayOut alone decides
 * where a panel, its plot and its two axes lie, so the drawing code and GridPlotPoint agree on
 * positions. Geometry is worked out in picture pixels with y down and turned to the canvas's y up
 * only on placement.
 */
#include "tools/balance/balance_plot.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_scaler.h"
#include "game/application.h"
#include "game/scenes/ui_build.h"

namespace game {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;

// The picture's size is a whole multiple of the panel's. Across a panel the widest plot ends at 76
// + 450 = 526, the colour bar spans 538 to 552 and its labels run from 557 to 622, so widening one
// part takes room from the next.
constexpr float kPanelWidth = 630.0f;
constexpr float kPanelHeight = 560.0f;
constexpr size_t kMaxColumns = 3;
// The heat map's room in a panel; cells are whole pixels, so it uses up to this much.
constexpr float kPlotLeft = 76.0f;
// Down a panel the plot ends at 52 + 410 = 462, the launch axis title at 512, and the key starts
// at about 520. A taller plot would push the title into the key.
constexpr float kPlotTop = 52.0f;
constexpr float kPlotMaxWidth = 450.0f;
constexpr float kPlotMaxHeight = 410.0f;
// Room a tick label of four digits needs along the launch axis.
constexpr float kTickLabelRoom = 46.0f;
// A single row or column has no neighbour to tell its width.
constexpr float kLoneCellHalfWidth = 100.0f;

constexpr Color kPage{0.09f, 0.10f, 0.12f, 1.0f};
constexpr Color kPlate{0.15f, 0.16f, 0.19f, 1.0f};
constexpr Color kInk{0.93f, 0.94f, 0.96f, 1.0f};
constexpr Color kMutedInk{0.70f, 0.72f, 0.76f, 1.0f};
constexpr Color kAxisLine{0.55f, 0.57f, 0.62f, 1.0f};
// Grey lies off the colour scale, so an unfinished cell can't be mistaken for a slow one.
constexpr Color kUnfinished{0.50f, 0.50f, 0.50f, 1.0f};
constexpr Color kMarkWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMarkCasing{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kLabelPlate{0.0f, 0.0f, 0.0f, 0.8f};

// Fastest (0) to slowest (1): bright yellow through green and teal to dark purple, a scale that
// stays ordered in lightness, so it reads in grey print too, and never passes through grey.
constexpr std::array<Color, 5> kScale{{
    {0.99f, 0.91f, 0.14f, 1.0f},
    {0.48f, 0.82f, 0.32f, 1.0f},
    {0.13f, 0.57f, 0.55f, 1.0f},
    {0.23f, 0.32f, 0.55f, 1.0f},
    {0.27f, 0.00f, 0.33f, 1.0f},
}};

// Blends linearly between the two nearest of the five colours. 0.5 gives at = 2 and exactly the
// third colour. For 1, at is 4, but i is held to 3 so that i + 1 stays inside the array, and f = 1
// then yields the last colour.
Color ScaleColor(float t) {
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(kScale.size() - 1);
    const size_t i = std::min(static_cast<size_t>(at), kScale.size() - 2);
    const float f = at - static_cast<float>(i);
    const Color& a = kScale[i];
    const Color& b = kScale[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.0f};
}

// A negative, infinite or NaN time marks a run without a result; NaN fails the first comparison.
bool Finished(float seconds) {
    return seconds >= 0.0f && std::isfinite(seconds);
}

// std::to_chars ignores the locale, so the decimal separator is a point everywhere: 9.5 becomes
// "9.50".
std::string Seconds(float seconds) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                   std::chars_format::fixed, 2);
    return std::string(buffer.data(), end.ptr);
}

std::string Rpm(float rpm) {
    return std::to_string(std::lround(rpm));
}

// A rectangle in picture pixels, y down from the top-left corner.
struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
};

// One axis of a heat map: cell edges halfway between neighbouring RPMs, mapped linearly onto
// whole pixels.
struct Axis {
    // Shift axes have from at the plot's bottom and to at its top, so the pixel falls as the RPM
    // rises.
    float lo = 0.0f;  // RPM at the first pixel edge
    float hi = 0.0f;
    float from = 0.0f;         // pixel at lo
    float to = 0.0f;           // pixel at hi; below from for the upward shift axis
    std::vector<float> edges;  // RPM, one more than the cells

    // Not clamped: an RPM outside lo to hi lands outside the plot, and Windows clamps for itself.
    // hi must differ from lo. With lo 3000, hi 7000, from 500 and to 100, 4000 RPM gives 500 +
    // 0.25 * -400 = 400.
    float Pixel(float rpm) const { return from + (rpm - lo) / (hi - lo) * (to - from); }
    // Neighbouring cells round the same edge to the same pixel, so they meet with neither gap nor
    // overlap.
    float EdgePixel(size_t i) const { return std::round(Pixel(edges[i])); }
};

// Needs at least one RPM, in strictly ascending order. The outer edges mirror the half step on
// their inner side: 6000, 6200, 6400 give the edges 5900, 6100, 6300, 6500.
Axis MakeAxis(const std::vector<float>& rpms, float from, float to) {
    Axis axis;
    axis.from = from;
    axis.to = to;
    const size_t n = rpms.size();
    axis.edges.resize(n + 1);
    if (n == 1) {
        // The lone cell spans 200 RPM, which also keeps hi - lo from being zero in Pixel.
        axis.edges = {rpms[0] - kLoneCellHalfWidth, rpms[0] + kLoneCellHalfWidth};
    } else {
        for (size_t i = 1; i < n; ++i) axis.edges[i] = (rpms[i - 1] + rpms[i]) * 0.5f;
        axis.edges[0] = rpms[0] - (rpms[1] - rpms[0]) * 0.5f;
        axis.edges[n] = rpms[n - 1] + (rpms[n - 1] - rpms[n - 2]) * 0.5f;
    }
    axis.lo = axis.edges.front();
    axis.hi = axis.edges.back();
    return axis;
}

// Boxes and axes are in pixels of the whole picture, not relative to the panel.
struct PanelLayout {
    Box panel;
    Box plot;
    Axis launch;  // left to right
    Axis shift;   // bottom to top
};

// Never returns zero, so callers can divide by it: 0 and 1 panels give 1 column, 2 give 2, 4 give
// 2, and 3 or more than 4 give 3.
size_t Columns(size_t panels) {
    // Four read better as two by two than as three and one.
    return panels == 4 ? 2 : std::clamp<size_t>(panels, 1, kMaxColumns);
}

// Panels fill the rows left to right: index 4 of 5 is in column 1 of row 1, with its corner at
// (630, 560). The grid must have RPMs on both axes, since the cell sizes divide by their counts.
PanelLayout LayOut(size_t panels, size_t index, const LaunchShiftGrid& grid) {
    PanelLayout layout;
    const size_t columns = Columns(panels);
    layout.panel = {static_cast<float>(index % columns) * kPanelWidth,
                    static_cast<float>(index / columns) * kPanelHeight, kPanelWidth, kPanelHeight};
    const size_t nx = grid.launchRpms.size();
    const size_t ny = grid.shiftRpms.size();
    // Rounding down keeps cells equal and whole: 36 shift RPMs give 410 / 36 = 11.4, so cells are
    // 11 high and the plot 396, sitting 14 lower than a full one. With more cells than pixels the
    // size would round to 0, so it is held at 1 and the plot is capped at its maximum, leaving
    // some cells under a pixel wide or high.
    const float cellW = std::max(1.0f, std::floor(kPlotMaxWidth / static_cast<float>(nx)));
    const float cellH = std::max(1.0f, std::floor(kPlotMaxHeight / static_cast<float>(ny)));
    const float w = std::min(cellW * static_cast<float>(nx), kPlotMaxWidth);
    const float h = std::min(cellH * static_cast<float>(ny), kPlotMaxHeight);
    // A short heat map sits low, next to its axis labels and the legend.
    layout.plot = {layout.panel.x + kPlotLeft, layout.panel.y + kPlotTop + (kPlotMaxHeight - h), w,
                   h};
    layout.launch = MakeAxis(grid.launchRpms, layout.plot.x, layout.plot.Right());
    // Bottom comes first, so that higher shift RPMs are drawn higher up.
    layout.shift = MakeAxis(grid.shiftRpms, layout.plot.Bottom(), layout.plot.y);
    return layout;
}

// Tick RPMs: every 1000 unless the range is too narrow for two of them.
std::vector<float> Ticks(const Axis& axis) {
    // Tries coarse steps first and takes the first with two ticks in range. From 5900 to 6900 the
    // step 1000 finds only 6000, so 500 is used and gives 6000 and 6500. The step 100 is accepted
    // with any number of ticks.
    for (const float step : {1000.0f, 500.0f, 200.0f, 100.0f}) {
        std::vector<float> ticks;
        for (float t = std::ceil(axis.lo / step) * step; t <= axis.hi; t += step)
            ticks.push_back(t);
        if (ticks.size() >= 2 || step == 100.0f) return ticks;
    }
    return {};
}

// min and max mean something only when fastest is set; with no finished run both stay 0.
struct Extremes {
    std::optional<size_t> fastest;  // index into seconds
    float min = 0.0f;
    float max = 0.0f;
};

// Unfinished runs count for neither end. The strict comparison leaves a tie with the earlier cell:
// times 30.1, -1, 29.8, 29.8 give fastest = 2, min 29.8 and max 30.1.
Extremes FindExtremes(const LaunchShiftGrid& grid) {
    Extremes e;
    for (size_t i = 0; i < grid.seconds.size(); ++i) {
        const float s = grid.seconds[i];
        if (!Finished(s)) continue;
        if (!e.fastest || s < e.min) {
            if (!e.fastest) e.max = s;
            e.fastest = i;
            e.min = s;
        }
        e.max = std::max(e.max, s);
    }
    return e;
}

// Windows that several gears share are drawn once, labelled with their gears.
struct Window {
    // x is the lower RPM of the window and y the upper.
    Vector2 rpm;
    std::string gears;
};

// greens[g] belongs to gear g + 1. Windows merge only when exactly equal and keep the order of
// first appearance; gears runs parallel to windows. For windows A, A, B, A the result is A with
// "gears 1-2,4" and B with "gear 3".
std::vector<Window> DistinctWindows(const std::vector<Vector2>& greens) {
    std::vector<Window> windows;
    std::vector<std::vector<size_t>> gears;
    for (size_t g = 0; g < greens.size(); ++g) {
        size_t i = 0;
        while (i < windows.size() && !(windows[i].rpm == greens[g])) ++i;
        if (i == windows.size()) {
            windows.push_back({greens[g], {}});
            gears.emplace_back();
        }
        gears[i].push_back(g + 1);
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        const std::vector<size_t>& list = gears[i];
        std::string text = list.size() == 1 ? "gear " : "gears ";
        for (size_t k = 0; k < list.size(); ++k) {
            // Runs of consecutive gears read as "2-4".
            size_t end = k;
            while (end + 1 < list.size() && list[end + 1] == list[end] + 1) ++end;
            if (k > 0) text += ",";
            text += std::to_string(list[k]);
            if (end > k) {
                text += '-';
                text += std::to_string(list[end]);
            }
            // Skips the run just written; the loop's own ++k then steps to the next gear after it.
            k = end;
        }
        windows[i].gears = std::move(text);
    }
    return windows;
}

// An empty result means the grid can be drawn. The layout relies on what is checked here: MakeAxis
// reads the first RPM and needs a range above zero, and cell lookups need one time for every
// launch and shift pair.
std::string CheckGrid(const LaunchShiftGrid& grid) {
    const std::string race = "race " + std::to_string(grid.race);
    if (grid.launchRpms.empty() || grid.shiftRpms.empty()) return race + " has no cells";
    if (grid.seconds.size() != grid.launchRpms.size() * grid.shiftRpms.size())
        return race + " has " + std::to_string(grid.seconds.size()) + " times for " +
               std::to_string(grid.launchRpms.size()) + " x " +
               std::to_string(grid.shiftRpms.size()) + " cells";
    const auto ascending = [](const std::vector<float>& v) {
        // greater_equal also finds equal neighbours, so 6000, 6000 is refused: repeated RPMs could
        // give a cell no width.
        return std::adjacent_find(v.begin(), v.end(), std::greater_equal<>()) == v.end();
    };
    if (!ascending(grid.launchRpms)) return race + ": the launch RPMs are not ascending";
    if (!ascending(grid.shiftRpms)) return race + ": the shift RPMs are not ascending";
    return {};
}

// Builds the picture as interface elements on one canvas whose unit is a picture pixel.
class PlotBuilder {
public:
    // Keeps a reference to the canvas, which must outlive the builder. The height is that of the
    // whole picture, not of a panel, because PlaceOf flips y with it.
    PlotBuilder(engine::SceneObject& canvas, float pictureHeight)
        : canvas_(canvas), height_(pictureHeight) {}

    void Panel(size_t panels, size_t index, const LaunchShiftGrid& grid);

private:
    // Converts a top-down pixel box to the canvas's bottom-up placement.
    ui::Place PlaceOf(const Box& b) const {
        // The offset is that of the box's lower left corner: in a picture 560 high, a box at y =
        // 52 with h = 410 is placed 560 - 52 - 410 = 98 above the bottom.
        return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {b.x, height_ - b.y - b.h}, {b.w, b.h}};
    }
    engine::Image& Fill(const Box& b, Color color, const char* sprite = "") {
        engine::Image& image = ui::MakeImage(canvas_, "Box", PlaceOf(b), color);
        image.sprite = sprite;
        return image;
    }
    engine::Text& Label(const Box& b, const std::string& text, float size, TextAnchor alignment,
                        Color color = kInk) {
        return ui::MakeText(canvas_, "Label", PlaceOf(b), text, size, alignment, color);
    }
    // A white line between two black ones along the box's edges, so it shows on every colour of
    // the scale.
    void Outline(const Box& b) {
        // The black frame goes first, as the white one is laid over its middle. For a left edge at
        // x = 100, black covers 98 to 102 and white 99 to 101, leaving one black pixel on either
        // side.
        Frame({b.x - 2.0f, b.y - 2.0f, b.w + 4.0f, b.h + 4.0f}, 4.0f, kMarkCasing);
        Frame({b.x - 1.0f, b.y - 1.0f, b.w + 2.0f, b.h + 2.0f}, 2.0f, kMarkWhite);
    }
    // The thickness grows inwards from the box. The top and bottom bars own the corners, so the
    // side bars are shorter by t at both ends.
    void Frame(const Box& b, float t, Color color) {
        Fill({b.x, b.y, b.w, t}, color);
        Fill({b.x, b.Bottom() - t, b.w, t}, color);
        Fill({b.x, b.y + t, t, b.h - 2.0f * t}, color);
        Fill({b.Right() - t, b.y + t, t, b.h - 2.0f * t}, color);
    }
    // The black ring is 2.5 larger in radius and is added first, so the white one lies over it and
    // stays edged in black.
    void Ring(Vector2 centre, float radius) {
        const float casing = radius + 2.5f;
        Fill({centre.x - casing, centre.y - casing, 2.0f * casing, 2.0f * casing}, kMarkCasing,
             "ring");
        Fill({centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius}, kMarkWhite,
             "ring");
    }

    void Cells(const PanelLayout& layout, const LaunchShiftGrid& grid, const Extremes& extremes);
    void Axes(const PanelLayout& layout);
    void Windows(const PanelLayout& layout, const LaunchShiftGrid& grid);
    void Fastest(const PanelLayout& layout, const LaunchShiftGrid& grid, const Extremes& extremes);
    void ColourBar(const PanelLayout& layout, const Extremes& extremes);
    void Key(const PanelLayout& layout);

    engine::SceneObject& canvas_;
    float height_;
};

// The order of the calls is the stacking order: the plate, then the cells, then the window
// outlines and the ring, which have to show above the cells. Extremes are found once and shared,
// so the title, colours, ring and bar all speak of the same times.
void PlotBuilder::Panel(size_t panels, size_t index, const LaunchShiftGrid& grid) {
    const PanelLayout layout = LayOut(panels, index, grid);
    const Extremes extremes = FindExtremes(grid);
    const Box& p = layout.panel;
    Fill({p.x + 6.0f, p.y + 6.0f, p.w - 12.0f, p.h - 12.0f}, kPlate);

    std::string title = "Race " + std::to_string(grid.race) + ": ";
    if (extremes.fastest) {
        // Times are stored launch by launch, so an index splits by the number of shift RPMs: with
        // 21 of them, index 45 is launch 2, shift 3. Fastest splits it the same way.
        const size_t shifts = grid.shiftRpms.size();
        title += "best " + Seconds(extremes.min) + " s at launch " +
                 Rpm(grid.launchRpms[*extremes.fastest / shifts]) + ", shift " +
                 Rpm(grid.shiftRpms[*extremes.fastest % shifts]);
    } else {
        title += "no run finished";
    }
    Label({p.x + 12.0f, p.y + 12.0f, p.w - 24.0f, 30.0f}, title, 21.0f, TextAnchor::MiddleCenter);

    Cells(layout, grid, extremes);
    Axes(layout);
    Windows(layout, grid);
    Fastest(layout, grid, extremes);
    ColourBar(layout, extremes);
    Key(layout);
}

void PlotBuilder::Cells(const PanelLayout& layout, const LaunchShiftGrid& grid,
                        const Extremes& extremes) {
    // Colours are relative to this panel's own times, so one colour can stand for different times
    // in two panels. When all finished times are equal the range is 0, and every finished cell
    // takes the fastest colour instead of dividing by zero.
    const float range = extremes.max - extremes.min;
    const auto colorAt = [&](size_t l, size_t s) {
        const float seconds = grid.At(l, s);
        if (!Finished(seconds)) return kUnfinished;
        return ScaleColor(range > 0.0f ? (seconds - extremes.min) / range : 0.0f);
    };
    const size_t shifts = grid.shiftRpms.size();
    for (size_t l = 0; l < grid.launchRpms.size(); ++l) {
        const float left = layout.launch.EdgePixel(l);
        const float right = layout.launch.EdgePixel(l + 1);
        // A run of equal cells up a column is one rectangle: unfinished stretches and plateaus
        // are common, and every element costs time to build and to tear down.
        for (size_t s = 0; s < shifts;) {
            const Color color = colorAt(l, s);
            size_t end = s + 1;
            while (end < shifts && colorAt(l, end) == color) ++end;
            // Cell s has the lower RPM and so the bottom edge; the run's top is the lower edge of
            // cell end. These are the edges the single cells would have used, so merging them
            // changes no pixel.
            const float bottom = layout.shift.EdgePixel(s);
            const float top = layout.shift.EdgePixel(end);
            Fill({left, top, right - left, bottom - top}, color);
            s = end;
        }
    }
}

void PlotBuilder::Axes(const PanelLayout& layout) {
    const Box& plot = layout.plot;
    constexpr float kTick = 6.0f;
    constexpr float kTickFont = 15.0f;
    // Both lines lie one pixel outside the plot, so they cover no part of a cell, and they meet at
    // its lower left corner.
    Fill({plot.x - 1.0f, plot.Bottom(), plot.w + 1.0f, 1.0f}, kAxisLine);
    Fill({plot.x - 1.0f, plot.y, 1.0f, plot.h + 1.0f}, kAxisLine);
    const std::vector<float> launchTicks = Ticks(layout.launch);
    // Crowded labels skip ticks rather than run into each other.
    size_t every = 1;
    // Ticks 20 pixels apart give 46 / 20 rounded up, so every third is labelled. The tick marks
    // themselves are all drawn.
    if (launchTicks.size() >= 2) {
        const float spacing =
            layout.launch.Pixel(launchTicks[1]) - layout.launch.Pixel(launchTicks[0]);
        every = static_cast<size_t>(std::ceil(kTickLabelRoom / std::max(spacing, 1.0f)));
    }
    for (size_t i = 0; i < launchTicks.size(); ++i) {
        const float x = std::round(layout.launch.Pixel(launchTicks[i]));
        Fill({x - 1.0f, plot.Bottom() + 1.0f, 2.0f, kTick}, kAxisLine);
        if (i % every != 0) continue;
        Label({x - 30.0f, plot.Bottom() + kTick + 2.0f, 60.0f, 20.0f}, Rpm(launchTicks[i]),
              kTickFont, TextAnchor::UpperCenter, kMutedInk);
    }
    for (const float rpm : Ticks(layout.shift)) {
        const float y = std::round(layout.shift.Pixel(rpm));
        Fill({plot.x - 1.0f - kTick, y - 1.0f, kTick, 2.0f}, kAxisLine);
        Label({plot.x - kTick - 62.0f, y - 10.0f, 60.0f, 20.0f}, Rpm(rpm), kTickFont,
              TextAnchor::MiddleRight, kMutedInk);
    }
    Label({plot.x, plot.Bottom() + kTick + 22.0f, plot.w, 22.0f}, "launch RPM", 17.0f,
          TextAnchor::MiddleCenter);
    // Turned a quarter about its centre, so it reads upwards along the shift axis.
    engine::Text& shift =
        Label({0.0f, 0.0f, plot.h, 22.0f}, "shift RPM", 17.0f, TextAnchor::MiddleCenter);
    // The label gets its place here, not from PlaceOf, so y is flipped by hand. The pivot moves to
    // the middle first, so that the position names the label's centre and the turn leaves it
    // there. Its width is the plot's height because the text runs along that side once turned.
    auto& rect = *shift.Object().GetComponent<engine::RectTransform>();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({layout.panel.x + 18.0f, height_ - (plot.y + plot.h * 0.5f)});
    rect.SetLocalRotation(90.0f);
}

// All gears share the one launch range, perfectStart, and differ only in their shift range.
// Clamping cuts a window that is partly outside at the plot's edge, while one wholly outside
// collapses to zero width or height and is skipped.
void PlotBuilder::Windows(const PanelLayout& layout, const LaunchShiftGrid& grid) {
    const Box& plot = layout.plot;
    const auto clampX = [&](float rpm) {
        return std::clamp(std::round(layout.launch.Pixel(rpm)), plot.x, plot.Right());
    };
    const auto clampY = [&](float rpm) {
        return std::clamp(std::round(layout.shift.Pixel(rpm)), plot.y, plot.Bottom());
    };
    const float left = clampX(grid.perfectStart.x);
    const float right = clampX(grid.perfectStart.y);
    std::vector<Window> windows = DistinctWindows(grid.greenWindows);
    // Tags of the gears go beside the top edges, highest first, each below the one before.
    std::sort(windows.begin(), windows.end(),
              [](const Window& a, const Window& b) { return a.rpm.y > b.rpm.y; });
    constexpr float kTagWidth = 72.0f;
    constexpr float kTagHeight = 18.0f;
    // The tags stand left of the windows where that stays inside the plot, otherwise right of
    // them.
    const float tagX = left - kTagWidth - 6.0f >= plot.x ? left - kTagWidth - 6.0f : right + 6.0f;
    // Starts one tag height above the plot, so the first tag can go no higher than 2 pixels below
    // the plot's top.
    float tagY = plot.y - kTagHeight;
    for (const Window& window : windows) {
        const float top = clampY(window.rpm.y);
        const float bottom = clampY(window.rpm.x);
        // A window wholly off the searched range has nothing to enclose.
        if (right - left < 2.0f || bottom - top < 2.0f) continue;
        Outline({left, top, right - left, bottom - top});
        // A single distinct window holds for all gears and needs no tag.
        if (windows.size() == 1) continue;
        // Centres the tag on the window's top edge unless the tag before it is in the way. With
        // plot.y = 52 and tops at 100 and 105, the first tag is at 91 and the second at 111
        // instead of 96.
        tagY = std::max(top - kTagHeight * 0.5f, tagY + kTagHeight + 2.0f);
        const Box tag{tagX, tagY, kTagWidth, kTagHeight};
        Fill(tag, kLabelPlate);
        Label(tag, window.gears, 13.0f, TextAnchor::MiddleCenter);
    }
}

void PlotBuilder::Fastest(const PanelLayout& layout, const LaunchShiftGrid& grid,
                          const Extremes& extremes) {
    if (!extremes.fastest) return;
    const size_t shifts = grid.shiftRpms.size();
    const size_t l = *extremes.fastest / shifts;
    const size_t s = *extremes.fastest % shifts;
    const float left = layout.launch.EdgePixel(l);
    const float right = layout.launch.EdgePixel(l + 1);
    const float bottom = layout.shift.EdgePixel(s);
    const float top = layout.shift.EdgePixel(s + 1);
    const Vector2 centre{(left + right) * 0.5f, (top + bottom) * 0.5f};
    // Wide enough to leave a small cell's colour showing inside, never a blot over a large one.
    const float radius = std::clamp(0.8f * std::max(right - left, bottom - top), 9.0f, 16.0f);
    // Cells of 10 x 11 pixels give 8.8, raised to 9; cells 90 wide give 72, cut to 16.
    Ring(centre, radius);

    const Box& plot = layout.plot;
    constexpr float kTagWidth = 62.0f;
    constexpr float kTagHeight = 22.0f;
    const float reach = radius + 6.0f;
    float x = centre.x + reach;
    // Near the right edge the tag moves to the ring's other side, clear of the colour bar.
    if (x + kTagWidth > plot.Right()) x = centre.x - reach - kTagWidth;
    // Rounding the cell height down loses less than half of kPlotMaxHeight, so the plot is over
    // 200 pixels high and the lower limit of this clamp stays below the upper.
    const float y =
        std::clamp(centre.y - kTagHeight * 0.5f, plot.y + 2.0f, plot.Bottom() - kTagHeight - 2.0f);
    const Box tag{x, y, kTagWidth, kTagHeight};
    Fill(tag, kLabelPlate);
    Label(tag, Seconds(extremes.min) + " s", 15.0f, TextAnchor::MiddleCenter, kMarkWhite);
}

void PlotBuilder::ColourBar(const PanelLayout& layout, const Extremes& extremes) {
    const Box& plot = layout.plot;
    const Box bar{plot.Right() + 12.0f, plot.y, 14.0f, plot.h};
    constexpr int kSteps = 64;
    for (int i = 0; i < kSteps; ++i) {
        // Adjoining strips round the same boundary, so the bar has no gaps though the strips
        // differ in height: at 396 pixels the first three end at 6, 12 and 19. Each takes the
        // colour at its middle, with the fastest at the top.
        const float y0 = std::round(bar.y + bar.h * static_cast<float>(i) / kSteps);
        const float y1 = std::round(bar.y + bar.h * static_cast<float>(i + 1) / kSteps);
        Fill({bar.x, y0, bar.w, y1 - y0}, ScaleColor((static_cast<float>(i) + 0.5f) / kSteps));
    }
    // With no finished run the bar still shows the scale, but there are no times to label it with.
    if (!extremes.fastest) return;
    const float labelX = bar.Right() + 5.0f;
    const float labelW = layout.panel.Right() - 8.0f - labelX;
    Label({labelX, bar.y - 2.0f, labelW, 20.0f}, Seconds(extremes.min) + " s", 15.0f,
          TextAnchor::UpperLeft);
    Label({labelX, bar.y + 18.0f, labelW, 18.0f}, "fastest", 13.0f, TextAnchor::UpperLeft,
          kMutedInk);
    Label({labelX, bar.Bottom() - 38.0f, labelW, 18.0f}, "slowest", 13.0f, TextAnchor::LowerLeft,
          kMutedInk);
    Label({labelX, bar.Bottom() - 18.0f, labelW, 20.0f}, Seconds(extremes.max) + " s", 15.0f,
          TextAnchor::LowerLeft);
}

// The samples come from the same Outline, Ring and unfinished colour as the plot, so they follow
// any change of style. x moves on after each item, and the widths add up to end at 528 of the
// panel's 630; a longer text needs its width raised here.
void PlotBuilder::Key(const PanelLayout& layout) {
    const Box& p = layout.panel;
    const float y = p.Bottom() - 40.0f;
    float x = p.x + 28.0f;
    const auto text = [&](const std::string& words, float width) {
        Label({x, y - 2.0f, width, 22.0f}, words, 14.0f, TextAnchor::MiddleLeft, kMutedInk);
        x += width;
    };
    Outline({x, y + 2.0f, 26.0f, 16.0f});
    x += 34.0f;
    text("perfect start x green window", 222.0f);
    Ring({x + 9.0f, y + 9.0f}, 8.0f);
    x += 26.0f;
    text("fastest", 72.0f);
    Fill({x, y + 2.0f, 18.0f, 16.0f}, kUnfinished);
    x += 26.0f;
    text("did not finish", 120.0f);
}

// The backend reads its drivers from the environment when SDL starts; the old values come back
// when the plot is written, so a window opened later behaves as before.
class OffscreenEnvironment {
public:
    // Setting the environment affects the whole process, so no other thread should be reading it
    // meanwhile. The old value is copied into a string because setenv may invalidate the pointer
    // from getenv.
    OffscreenEnvironment() {
        for (Saved& s : saved_) {
            if (const char* v = std::getenv(s.name)) s.value = v;
            ::setenv(s.name, "dummy", 1);
        }
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    ~OffscreenEnvironment() {
        for (const Saved& s : saved_) {
            if (s.value)
                ::setenv(s.name, s.value->c_str(), 1);
            else
                ::unsetenv(s.name);
        }
    }
    OffscreenEnvironment(const OffscreenEnvironment&) = delete;
    OffscreenEnvironment& operator=(const OffscreenEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::array<Saved, 2> saved_{{{"SDL_VIDEODRIVER", {}}, {"SDL_AUDIODRIVER", {}}}};
};

// Keeps the backend's own error line for the caller's one line instead of standard error.
class ErrorCatcher : public engine::LogSink {
public:
    // While this lives, log lines of every level stay off standard error, so keep its scope short.
    ErrorCatcher() : stderrWas_(engine::Log::StderrEnabled()) {
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(this);
    }
    // The log was given this object's address, so the sink has to be removed before the object
    // goes.
    ~ErrorCatcher() override {
        engine::Log::RemoveSink(this);
        engine::Log::SetStderrEnabled(stderrWas_);
    }
    ErrorCatcher(const ErrorCatcher&) = delete;
    ErrorCatcher& operator=(const ErrorCatcher&) = delete;

    void Write(engine::LogLevel level, std::string_view text) override {
        // Only the latest error is kept. Assigning copies the text, so the view need not outlast
        // the call.
        if (level == engine::LogLevel::Error) last_ = text;
    }
    const std::string& Last() const { return last_; }

private:
    std::string last_;
    bool stderrWas_;
};

// The reason at the end of a backend line "cannot write FILE: reason".
std::string Reason(const std::string& line, const std::string& file) {
    // For the file "a.png.tmp.42", the line "cannot write a.png.tmp.42: disk full" becomes "disk
    // full". This keeps the temporary name out of the message, as the caller puts the real path in
    // front. A line of another form is passed on whole.
    const std::string prefix = "cannot write " + file + ": ";
    if (line.starts_with(prefix)) return line.substr(prefix.size());
    return line.empty() ? "the picture could not be saved" : line;
}

}  // namespace

// Rows are rounded up: 5 panels take 3 columns and 2 rows, 1890 x 1120 pixels. Zero panels still
// give the size of one.
engine::Vector2Int GridPlotSize(size_t panels) {
    const size_t columns = Columns(panels);
    const size_t rows = std::max<size_t>(1, (panels + columns - 1) / columns);
    return {static_cast<int>(static_cast<float>(columns) * kPanelWidth),
            static_cast<int>(static_cast<float>(rows) * kPanelHeight)};
}

// Gives the point with y down from the picture's top. It is not rounded, so a drawn edge can be up
// to half a pixel away, and RPMs outside the grid give points outside the plot. A panel index past
// the end throws std::out_of_range.
engine::Vector2 GridPlotPoint(const std::vector<LaunchShiftGrid>& grids, size_t panel,
                              float launchRpm, float shiftRpm) {
    const PanelLayout layout = LayOut(grids.size(), panel, grids.at(panel));
    return {layout.launch.Pixel(launchRpm), layout.shift.Pixel(shiftRpm)};
}

// On failure returns false with one line in error; on success error is left as it was. Grids and
// folder are checked first, so bad input fails before SDL is started.
bool WriteGridPlot(const std::vector<LaunchShiftGrid>& grids, const std::string& path,
                   std::string& error) {
    const auto fail = [&](const std::string& fault) {
        error = "cannot write " + path + ": " + fault;
        return false;
    };
    if (grids.empty()) return fail("no race to plot");
    for (const LaunchShiftGrid& grid : grids)
        if (const std::string fault = CheckGrid(grid); !fault.empty()) return fail(fault);
    namespace fs = std::filesystem;
    // A bare file name has an empty parent, meaning the current folder, and is not checked.
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return fail("there is no folder " + folder.string());

    const engine::Vector2Int size = GridPlotSize(grids.size());
    // Must stand before driver: the variables have to be set when SDL starts, and locals are
    // destroyed in reverse, so the driver is gone before the old values return.
    const OffscreenEnvironment offscreen;
    std::unique_ptr<engine::SdlDriver> driver;
    try {
        engine::SdlOptions options;
        options.title = "Redline balance plot";
        options.fontPath = ChosenFontFile();
        options.width = size.x;
        options.height = size.y;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.clearColor = kPage;
        driver = std::make_unique<engine::SdlDriver>(options);
    } catch (const std::runtime_error& e) {
        return fail(std::string("cannot draw offscreen: ") + e.what());
    }
    engine::App& app = driver->GetApp();
    // The scene is built when LoadSceneNow runs it below, while the grids and size captured by
    // reference still exist.
    app.RegisterScene("BalancePlot", [&](engine::Scene& scene) {
        engine::SceneObject& canvas = ui::MakeCanvas(scene, "Plot", 0);
        // One canvas unit per picture pixel, whatever the game's portrait reference is.
        canvas.GetComponent<engine::CanvasScaler>()->SetReferenceResolution(
            {static_cast<float>(size.x), static_cast<float>(size.y)});
        PlotBuilder builder(canvas, static_cast<float>(size.y));
        for (size_t i = 0; i < grids.size(); ++i) builder.Panel(grids.size(), i, grids[i]);
    });
    app.LoadSceneNow("BalancePlot");
    // The screenshot needs a rendered frame, and the scene does not move, so one is enough.
    driver->RunFrames(1);

    // Being in the same folder, the temporary file can be renamed over the target in one step, so
    // a failed save leaves an existing picture untouched. The process id keeps two runs writing
    // the same path apart.
    const std::string temporary = path + ".tmp." + std::to_string(::getpid());
    const ErrorCatcher errors;
    if (!driver->SaveScreenshot(temporary)) {
        // Clears away whatever part was written; a failure to remove it is ignored in favour of
        // the save's own error.
        fs::remove(temporary, ec);
        return fail(Reason(errors.Last(), temporary));
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        // Taken before the removal, which overwrites ec.
        const std::string reason = ec.message();
        fs::remove(temporary, ec);
        return fail(reason);
    }
    return true;
}

}  // namespace game

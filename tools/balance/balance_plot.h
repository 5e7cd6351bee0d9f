#pragma once

#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "tools/balance/launch_shift_grid.h"

namespace game {

/// Draws one panel per grid (rows of up to three; four as two by two): the finishing time as a heat
/// map over launch RPM and shift RPM, the fastest cell ringed, the perfect-start and green windows
/// outlined, axes and a legend, offscreen through the SDL backend, and writes it as PNG. Returns
/// false and sets error (one line naming the file and the fault) when it cannot.
bool WriteGridPlot(const std::vector<LaunchShiftGrid>& grids, const std::string& path,
                   std::string& error);

/// The size in pixels of the picture WriteGridPlot draws for this many panels.
engine::Vector2Int GridPlotSize(size_t panels);

/// Where a launch RPM and shift RPM of a panel's heat map land in that picture, in pixels from
/// its top-left corner; the centre of a cell for the RPMs of its row and column. The panel must be
/// one of the grids.
engine::Vector2 GridPlotPoint(const std::vector<LaunchShiftGrid>& grids, size_t panel,
                              float launchRpm, float shiftRpm);

}  // namespace game

#pragma once

namespace game {

/// The most game time, in seconds, that an option or a script line may name: an hour. A run is
/// as long as its latest time, so an unbounded one would never end.
inline constexpr double kLongestGameTime = 3600.0;

}  // namespace game

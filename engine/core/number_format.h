#pragma once

#include <string>

namespace engine {

/// The value with exactly `decimals` digits after a point ("F2" for 2), rounded half away from
/// zero on the exact binary value: 0.125 gives "0.13", 1.005 (stored as 1.00499...) gives "1.00".
/// Never locale-dependent; a result that rounds to zero drops its minus sign. NaN and the
/// infinities give "NaN", "Infinity" and "-Infinity". decimals is clamped to 0..99.
std::string FormatFixed(double value, int decimals);

/// The shortest text that reads back as the same float ("0.1", "1.5", "1e+20"); NaN and the
/// infinities give "NaN", "Infinity" and "-Infinity".
std::string FormatShortest(float value);

}  // namespace engine

#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/time.h"
#include "progress/stage_settings.h"

namespace game {

// The checks of the command line's values. Each validator names the value and what is allowed;
// CLI11 puts the option in front.

/// The highest RPM an option may name, well above every drivetrain's maximum.
inline constexpr double kMostRpm = 20000.0;
/// The frame times --dt may name, in seconds.
inline constexpr double kShortestFrame = 0.0001;
inline constexpr double kLongestFrame = engine::kLongestFrameTime;
/// The most races a stage can have; the loaded stage's own count is checked once it is read.
inline constexpr int kRaces = progress::StageSettings::kMaxRaces;
/// A first bound on a stage's number; the loaded stages' own count is checked with the races.
inline constexpr int kStages = 1000;

/// A bound as a person writes it: "0.0001", "20000", never a double's full digits.
std::string Readable(double value);
std::string Readable(int64_t value);

/// The text in full as a number of type T: no sign but a minus, no spaces, no hexadecimal.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

/// ParseWhole of a finite number.
bool ParseFinite(std::string_view text, double& value);

/// A race's number: how many races there are is known once the stage is loaded, so here only its
/// form and a first bound are checked. Rewritten in its plain form, as WholeNumber is.
CLI::Validator RaceNumber(int64_t high);

/// A whole number from low to high, in decimal digits. The text is rewritten in its plain form,
/// since CLI11 would read a leading 0 as octal.
CLI::Validator WholeNumber(int64_t low, int64_t high);

/// Any seed of the generator: a whole number from 0 to 2^64 - 1 in decimal digits, nothing else.
CLI::Validator Seed();

/// A number from low to high; with lowIncluded false, above low.
CLI::Validator Number(double low, double high, bool lowIncluded = true);

/// One of the names, spelt exactly.
CLI::Validator OneOf(std::initializer_list<const char*> names);

CLI::Validator ExistingFile();
CLI::Validator ExistingFolder();

/// A folder the run may make itself: any name but the empty one, which names none.
CLI::Validator FolderName();

/// A file to write: its folder must be there already (the run makes no folders for it).
CLI::Validator FileInExistingFolder();

/// CLI11's own message with every control character escaped, so that it stays one line.
std::string Printable(std::string_view message);

}  // namespace game

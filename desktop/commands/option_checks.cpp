/*
 * Makes the validators that options are declared with, along with the number parsing and wording
 * they share. Each factory returns a CLI11 validator around a lambda, which gets the option's text
 * and answers with an empty string to accept it or a message naming the value to refuse it. Those
 * for races, whole numbers and seeds also write the parsed value back as plain text, which takes
 * effect only through transform. Bounds are captured by value, since the validator outlives the
 * call that made it.
 */
#include "desktop/commands/option_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/assets/json_reader.h"

namespace game {

using engine::Quoted;

std::string Readable(double value) {
    char text[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double:
    // 20000 and 0.0001, with no exponent.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return {text, end};
}

std::string Readable(int64_t value) {
    return std::to_string(value);
}

bool ParseFinite(std::string_view text, double& value) {
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    return ParseWhole(text, value) && std::isfinite(value);
}

CLI::Validator RaceNumber(int64_t high) {
    return CLI::Validator(
        [high](std::string& text) -> std::string {
            int64_t value = 0;
            if (!ParseWhole(text, value) || value < 1 || value > high)
                return Quoted(text).append(" is not a race number (a whole number from 1)");
            text = std::to_string(value);
            return {};
        },
        "RACE");
}

CLI::Validator WholeNumber(int64_t low, int64_t high) {
    std::string allowed = "a whole number from ";
    allowed.append(Readable(low)).append(" to ").append(Readable(high));
    return CLI::Validator(
        [allowed, low, high](std::string& text) -> std::string {
            int64_t value = 0;
            if (!ParseWhole(text, value) || value < low || value > high)
                return Quoted(text).append(" is not ").append(allowed);
            text = std::to_string(value);
            return {};
        },
        Readable(low).append(" to ").append(Readable(high)));
}

CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            // all_of holds for an empty text, so ParseWhole is what refuses that, and
            // 18446744073709551616 too, which is one past the largest uint64_t.
            const bool digits =
                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || !ParseWhole(text, value)) {
                std::string message = Quoted(text);
                return message.append(" is not a seed: a whole number from 0 to ")
                    .append(std::to_string(std::numeric_limits<uint64_t>::max()))
                    .append(" in decimal digits");
            }
            text = std::to_string(value);
            return {};
        },
        "0 to 2^64-1");
}

CLI::Validator Number(double low, double high, bool lowIncluded) {
    // Number(0, 5, false) words its range as "above 0, at most 5", and the text 0 is answered with
    // "0" is not a number above 0, at most 5.
    std::string range = lowIncluded ? "" : "above ";
    range.append(Readable(low)).append(lowIncluded ? " to " : ", at most ").append(Readable(high));
    return CLI::Validator(
        [range, low, high, lowIncluded](std::string& text) -> std::string {
            double value = 0.0;
            if (!ParseFinite(text, value) || value > high || value < low ||
                (!lowIncluded && value == low))
                return Quoted(text)
                    .append(lowIncluded ? " is not a number from " : " is not a number ")
                    .append(range);
            return {};
        },
        range);
}

CLI::Validator OneOf(std::initializer_list<const char*> names) {
    // Copied into strings, as the array behind an initializer_list may be gone by the time the
    // validator runs.
    std::vector<std::string> known(names.begin(), names.end());
    std::string list;
    for (const std::string& name : known) list.append(list.empty() ? "" : ", ").append(name);
    return CLI::Validator(
        [known, list](std::string& text) -> std::string {
            if (std::find(known.begin(), known.end(), text) != known.end()) return {};
            return Quoted(text).append(" is not one of ").append(list);
        },
        list);
}

CLI::Validator ExistingFile() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            // With an error_code, a path that cannot be looked up gives false instead of an
            // exception, and so is refused with the message.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return {};
            return Quoted(path).append(" is not an existing file");
        },
        "FILE");
}

CLI::Validator ExistingFolder() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            std::error_code ec;
            if (std::filesystem::is_directory(path, ec)) return {};
            return Quoted(path).append(" is not an existing folder");
        },
        "FOLDER");
}

CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            if (!path.empty()) return {};
            return Quoted(path).append(
                " names no folder (leave the option out for the default one)");
        },
        "FOLDER");
}

CLI::Validator FileInExistingFolder() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            // "grid.png" has an empty parent, meaning the current folder, and needs no lookup; for
            // "out/grid.png" the folder out must exist. A path ending in a slash names no file.
            const std::filesystem::path folder = std::filesystem::path(path).parent_path();
            std::error_code ec;
            if (!path.empty() && path.back() != '/' &&
                (folder.empty() || std::filesystem::is_directory(folder, ec)))
                return {};
            return Quoted(path).append(" is not a file in an existing folder");
        },
        "FILE");
}

std::string Printable(std::string_view message) {
    // Quoted puts a quote mark at each end; only the escaping is wanted here, so both are cut off.
    const std::string quoted = Quoted(message);
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace game

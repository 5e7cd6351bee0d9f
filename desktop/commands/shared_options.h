#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/log.h"

namespace game {

/// The options that several commands take, each declared once here so that every command's help
/// tells the same of it. A command points at the fields of its settings that take them; an option
/// whose field is null is not one of the command's.
struct SharedOptions {
    std::string* dataDir = nullptr;
    std::string* logFile = nullptr;
    engine::LogLevel* logLevel = nullptr;
    std::string* assetsDir = nullptr;
    std::optional<uint64_t>* seed = nullptr;
    float* dt = nullptr;
    std::string* trace = nullptr;
    bool* fullscreen = nullptr;
    std::string* windowSize = nullptr;  // as typed: ReadWindowSize reads it once parsed

    /// Points at every field of a command's settings that one of the options takes, by its name
    /// there; a settings struct without the field leaves the option out.
    template <class Settings>
    static SharedOptions Of(Settings& s) {
        SharedOptions o;
        if constexpr (requires { s.dataDir; }) o.dataDir = &s.dataDir;
        if constexpr (requires { s.logFile; }) o.logFile = &s.logFile;
        if constexpr (requires { s.logLevel; }) o.logLevel = &s.logLevel;
        if constexpr (requires { s.assetsDir; }) o.assetsDir = &s.assetsDir;
        if constexpr (requires { s.seed; }) o.seed = &s.seed;
        if constexpr (requires { s.dt; }) o.dt = &s.dt;
        if constexpr (requires { s.trace; }) o.trace = &s.trace;
        if constexpr (requires { s.fullscreen; }) o.fullscreen = &s.fullscreen;
        return o;
    }
};

/// Declares those of --data-dir, --log-file, --log-level, --assets, --seed and --dt that bound
/// has fields for, in that order.
void AddSharedOptions(CLI::App& app, const SharedOptions& bound);

/// Declares --trace when bound has its field.
void AddTraceOption(CLI::App& app, const SharedOptions& bound);

/// Declares --fullscreen and --window (also spelt --window-size) when bound has their fields.
void AddWindowOptions(CLI::App& app, const SharedOptions& bound);

/// The run-wide options (AddSharedOptions) typed before the subcommand count for it unless it
/// takes them itself: copies those from the program's fields to the subcommand's.
void CarryOver(const CLI::App& program, const SharedOptions& from, const CLI::App& subcommand,
               const SharedOptions& to);

/// Reads --window's WIDTHxHEIGHT, each side from 200 to 8192 screen points, into width and
/// height. Returns the fault as one line naming the option as it was typed in args, or empty.
std::string ReadWindowSize(const std::string& text, std::span<const char* const> args, int& width,
                           int& height);

}  // namespace game

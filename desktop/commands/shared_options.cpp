/*
 * Declares the options that several commands have in common and reads the window size, which CLI11
 * takes as plain text. A SharedOptions struct carries pointers to where a command keeps its
 * values, and a null pointer leaves its option out, so each command offers just what it has fields
 * for. CLI11 fills those fields during parsing; CarryOver and ReadWindowSize are for afterwards,
 * as they need the finished counts and texts.
 */
#include "desktop/commands/shared_options.h"

#include <algorithm>
#include <string_view>

#include "desktop/commands/option_checks.h"
#include "engine/assets/json_reader.h"

namespace game {

void AddSharedOptions(CLI::App& app, const SharedOptions& bound) {
    if (bound.dataDir)
        app.add_option("--data-dir", *bound.dataDir, "folder for the save file")
            ->check(FolderName());
    if (bound.logFile)
        app.add_option("--log-file", *bound.logFile, "also write log lines to this file")
            ->check(FileInExistingFolder());
    // The lambda copies the pointer instead of referring to bound, which may be a temporary that
    // is gone when CLI11 parses. ParseLogLevel's result is dereferenced without a test, so each
    // name listed in OneOf must be one that it knows.
    if (bound.logLevel)
        app.add_option_function<std::string>(
               "--log-level",
               [level = bound.logLevel](const std::string& name) {
                   *level = *engine::ParseLogLevel(name);
               },
               "the least weighty log lines shown on standard error: debug, info, warning "
               "(default) or error; the log file takes every line")
            ->check(OneOf({"debug", "info", "warning", "error"}));
    if (bound.assetsDir)
        app.add_option("--assets", *bound.assetsDir, "folder of the authored data")
            ->check(ExistingFolder());
    if (bound.seed)
        app.add_option("--seed", *bound.seed, "seed of the shared random generator")
            ->transform(Seed());
    if (bound.dt)
        app.add_option("--dt", *bound.dt, "fixed frame time in seconds")
            ->check(Number(kShortestFrame, kLongestFrame));
}

void AddTraceOption(CLI::App& app, const SharedOptions& bound) {
    if (bound.trace)
        app.add_option("--trace", *bound.trace, "write one JSON object per frame to this file")
            ->check(FileInExistingFolder());
}

void AddWindowOptions(CLI::App& app, const SharedOptions& bound) {
    if (bound.fullscreen)
        app.add_flag("--fullscreen", *bound.fullscreen,
                     "fill the display instead of a portrait window (a window if it is refused)");
    if (bound.windowSize)
        app.add_option("--window,--window-size", *bound.windowSize,
                       "open the window at WIDTHxHEIGHT screen points instead of 450x975");
}

namespace {

template <class T>
void Carry(const CLI::App& program, T* from, const CLI::App& subcommand, T* to,
           const char* option) {
    // The pointer tests come first because CLI11's count throws for an option that was not
    // declared. The subcommand's own value wins: "--seed 5 sim" copies 5, while "--seed 5 sim
    // --seed 7" keeps 7.
    if (from && to && program.count(option) > 0 && subcommand.count(option) == 0) *to = *from;
}

}  // namespace

void CarryOver(const CLI::App& program, const SharedOptions& from, const CLI::App& subcommand,
               const SharedOptions& to) {
    // These are the options that AddSharedOptions declares, spelt the same; one added there needs
    // a line here to be carried over too.
    Carry(program, from.dataDir, subcommand, to.dataDir, "--data-dir");
    Carry(program, from.logFile, subcommand, to.logFile, "--log-file");
    Carry(program, from.logLevel, subcommand, to.logLevel, "--log-level");
    Carry(program, from.assetsDir, subcommand, to.assetsDir, "--assets");
    Carry(program, from.seed, subcommand, to.seed, "--seed");
    Carry(program, from.dt, subcommand, to.dt, "--dt");
}

std::string ReadWindowSize(const std::string& text, std::span<const char* const> args, int& width,
                           int& height) {
    // Both sides must pass before either is written: "450x975" sets 450 and 975, while "100x975"
    // leaves width and height untouched.
    const size_t x = text.find('x');
    int w = 0, h = 0;
    if (x != std::string::npos && ParseWhole(std::string_view(text).substr(0, x), w) &&
        ParseWhole(std::string_view(text).substr(x + 1), h) && w >= 200 && h >= 200 && w <= 8192 &&
        h <= 8192) {
        width = w;
        height = h;
        return {};
    }
    // The complaint names the option as it was typed.
    const bool alias = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::string_view(arg).starts_with("--window-size");
    });
    return std::string(alias ? "--window-size" : "--window")
        .append(": ")
        .append(engine::Quoted(text))
        .append(" is not WIDTHxHEIGHT with each from 200 to 8192");
}

}  // namespace game

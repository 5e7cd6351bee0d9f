/*
 * Plays a recorded race back, either in a window to be watched or headless with its frames checked
 * against the file. Declare and Finish fill ReplaySettings from the command line, and Run does the
 * work: it reads the replay, loads the game's assets, has Usable compare the two, and hands both
 * to Watch or to VerifyReplay. The assets must be loaded before Usable, which looks up the stage
 * in them. Faults are printed to the error stream with status 1, and the one-line result goes to
 * the output stream.
 */
#include "desktop/commands/replay_command.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "desktop/commands/option_checks.h"
#include "desktop/window/replay_watch.h"
#include "engine/assets/json_reader.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/backend/sdl/sdl_library.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "game/application.h"
#include "game/game_assets.h"
#include "game/replay/data_hash/authored_data_hash.h"
#include "game/replay/replay_check.h"

namespace game {

using engine::Quoted;
namespace {

// The file, checked against the game's data: a replay, of data like ours (unless forced), of a
// race the stage has. Prints the fault and returns false otherwise.
bool Usable(const ReplaySettings& settings, const engine::AssetDatabase& db, const Replay& replay,
            std::ostream& err) {
    const std::string file = Quoted(settings.replayFile);
    // The hash is taken from the folder and not from db, so Run must load db from that same folder
    // for the comparison to hold for what is played.
    const Replay::DataHash ours = AuthoredDataHash(AssetsFolder(settings.assetsDir));
    if (replay.dataHash != ours) {
        std::string line = file;
        line.append(" was recorded with other authored data (data hash ")
            .append(ShortHash(replay.dataHash))
            .append(", these assets' ")
            .append(ShortHash(ours))
            .append(")");
        if (!settings.force) {
            err << "redline: " << line << "; --force plays it anyway\n";
            return false;
        }
        // With --force the mismatch is only logged. The stage and race are still checked below,
        // since forcing cannot supply a race that the stage lacks.
        engine::Log::Warning(line.append("; played anyway (--force)"));
    }
    if (!StageHasRace(db, replay)) {
        const progress::StageList& stages = StagesOf(db);
        // Find gives null for a stage number that is not in the list, and this decides whether the
        // message blames the race or the stage.
        if (const progress::StageSettings* stage = stages.Find(replay.stage))
            err << "redline: " << file << ": race " << replay.race
                << " is not a race of the stage (it has races 1 to " << stage->raceCount << ")\n";
        else
            err << "redline: " << file << ": stage " << replay.stage
                << " is not a stage of the game (it has stages 1 to " << stages.stages.size()
                << ")\n";
        return false;
    }
    return true;
}

int Watch(const ReplaySettings& settings, std::unique_ptr<engine::AssetDatabase> db,
          const Replay& replay, std::ostream& out, std::ostream& err) {
    engine::SdlOptions window;
    window.title = std::string(kApplicationTitle).append(" replay");
    window.fontPath = ChosenFontFile();
    window.fullscreen = settings.fullscreen;
    // A width of 0 means that no size was asked for, so the defaults of SdlOptions stand; width
    // and height are replaced as a pair.
    if (settings.windowWidth > 0) {
        window.width = settings.windowWidth;
        window.height = settings.windowHeight;
    }
    // Declared before watch and so destroyed after it, because watch is built on a reference to
    // the driver.
    std::unique_ptr<engine::SdlDriver> driver;
    try {
        driver = std::make_unique<engine::SdlDriver>(window);
    } catch (const std::runtime_error& e) {
        err << "redline: cannot open the game window: " << e.what()
            << " (\"redline replay --verify\" runs without one)\n";
        return 1;
    }
    // Setting SDL_VIDEODRIVER counts as a deliberate choice of driver, so the run then goes on
    // even when SdlLibrary reports headless.
    if (engine::SdlLibrary::Headless() && !std::getenv("SDL_VIDEODRIVER")) {
        err << "redline: no display to open the game window on; set DISPLAY, or use "
               "\"redline replay --verify\"\n";
        return 1;
    }
    ReplayWatch watch(*driver, std::move(db), replay, settings.speed, /*sound=*/true);
    watch.Run();
    // A first difference of 0 means there was none. A race that parted is only warned of here and
    // the status stays 0, whereas --verify makes it status 1; a watch stopped early gives no such
    // warning.
    if (watch.End() == WatchEnd::Played && watch.Player().FirstDifference() != 0)
        engine::Log::Warning("replay: the race parted from its recording at frame " +
                             std::to_string(watch.Player().FirstDifference()));
    out << "replay " << (watch.End() == WatchEnd::Played ? "watched" : "stopped") << ": "
        << ReplaySummary(watch.Data(), replay) << "\n";
    return 0;
}

}  // namespace

CLI::App& ReplayCommand::Declare(CLI::App& program) {
    CLI::App& replay = *program.add_subcommand(
        "replay", "watch a recorded race again in the window, or check it frame by frame");
    replay.add_option("FILE", settings_.replayFile, "the replay file")
        ->required()
        ->check(ExistingFile());
    replay.add_flag("--verify,--headless", settings_.verify,
                    "run it headless at full speed and check every frame against the file");
    replay.add_flag("--force", settings_.force,
                    "play it even when it was recorded with other authored data");
    // Bound to text and not to the number, so that Finish can tell a typed speed from the default.
    replay.add_option("--speed", speed_, "watch at 0.25, 0.5, 1 (default) or 2 times real time")
        ->check(OneOf({"0.25", "0.5", "1", "2"}));
    // A replay keeps nothing and replays its own seed and frame times.
    AddSharedOptions(replay, Shared());
    // The struct passed here is a temporary, but its pointers lead to settings_ and windowSize_,
    // which must live until parsing is done.
    AddWindowOptions(replay, Shared());
    return replay;
}

SharedOptions ReplayCommand::Shared() {
    SharedOptions shared = SharedOptions::Of(settings_);
    shared.windowSize = &windowSize_;
    return shared;
}

std::string ReplayCommand::Finish(std::span<const char* const> args) {
    if (!windowSize_.empty()) {
        std::string fault =
            ReadWindowSize(windowSize_, args, settings_.windowWidth, settings_.windowHeight);
        if (!fault.empty()) return fault;
    }
    // With no speed typed the setting keeps its default of 1.0; otherwise the text is one of the
    // four in the option's check, such as "0.25", which stod can read.
    if (!speed_.empty()) settings_.speed = std::stod(speed_);
    // The text is tested and not the number, so even "--speed 1" is refused together with
    // --verify.
    if (settings_.verify && !speed_.empty())
        return "--speed is for watching; --verify runs at full speed";
    return {};
}

int ReplayCommand::Run(const ReplaySettings& settings, std::ostream& out, std::ostream& err) {
    Replay replay;
    auto db = std::make_unique<engine::AssetDatabase>();
    // ReplayError becomes a printed line here; other exceptions from the loading reach
    // RedlineMain, which logs them and also returns 1.
    try {
        replay = ReadReplayFile(settings.replayFile);
        LoadGameAssets(*db, AssetsFolder(settings.assetsDir));
        if (!Usable(settings, *db, replay, err)) return 1;
    } catch (const ReplayError& e) {
        err << "redline: " << e.what() << "\n";
        return 1;
    }
    // Watch takes ownership of the assets, so db is empty after this call; the check below only
    // borrows them.
    if (!settings.verify) return Watch(settings, std::move(db), replay, out, err);
    const ReplayCheck check = VerifyReplay(*db, replay);
    if (check.firstDifference != 0) {
        err << "redline: " << Quoted(settings.replayFile)
            << ": the race parts from its recording at frame " << check.firstDifference << " of "
            << replay.Frames() << " (" << engine::FormatFixed(check.differenceSeconds, 2)
            << " s after the race's scene began)\n";
        return 1;
    }
    out << "replay ok: " << check.summary << "\n";
    return 0;
}

}  // namespace game

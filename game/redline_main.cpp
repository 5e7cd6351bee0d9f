#include "game/redline_main.h"

#include <exception>
#include <memory>
#include <ostream>

#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "game/command_line.h"
#include "game/game_assets.h"
#include "game/play/play_session.h"
#include "game/sim/race_sim.h"

namespace game {
namespace {

// Until the game has a window, running it plays one race headless with a good driver.
constexpr float kGoodLaunchRpm = 5800.0f;
constexpr float kGoodShiftRpm = 7000.0f;

}  // namespace

int RedlineMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options options;
    if (auto status = ParseCommandLine(argc, argv, options, out, err)) return *status;
    if (options.assetsDir.empty()) options.assetsDir = DefaultAssetsFolder(argc > 0 ? argv[0] : nullptr);
    if (options.mode == Mode::Demo) {
        options.launchRpm = kGoodLaunchRpm;
        options.shiftRpm = kGoodShiftRpm;
    }
    try {
        std::unique_ptr<engine::LogFile> logFile;
        if (!options.logFile.empty()) logFile = std::make_unique<engine::LogFile>(options.logFile);
        if (options.mode == Mode::Play) return RunHeadlessPlay(options, out, err);
        return RunSim(options, out, err);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}

}  // namespace game

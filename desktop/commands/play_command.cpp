/*
 * Turns play's command line into PlaySettings and runs the game from them, headless or in a
 * window. Declare binds the options to the settings' fields, but the window size and the
 * screenshots are first kept as text, so Finish must run after parsing and before Run to put them
 * into the settings. Run then picks the runner by the headless flag. The headless one loads the
 * assets, builds a driver and a session on them, and steps one frame at a time until the session's
 * end time. Unreadable input or refused settings end it with status 2.
 */
#include "desktop/commands/play_command.h"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "desktop/commands/option_checks.h"
#include "desktop/window/window_play.h"
#include "engine/assets/json_reader.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_file.h"
#include "game/play/play_session.h"
#include "game/run_limits.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/workshop_scene.h"
#include "progress/stage_settings.h"

namespace game {

using engine::Quoted;
namespace {

// "SECONDS:FILE.png"; the file part may itself hold colons.
bool ParseScreenshot(const std::string& text, PlaySettings::Screenshot& out) {
    // The first colon splits the text: "12.5:a:b.png" gives 12.5 seconds and the file "a:b.png".
    // If that colon stands at either end, one part would be empty and the text is refused.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    out.file = text.substr(colon + 1);
    // More than four characters are needed, so a bare ".png" with no name before it is refused.
    const bool png = out.file.size() > 4 && out.file.compare(out.file.size() - 4, 4, ".png") == 0;
    return ParseFinite(std::string_view(text).substr(0, colon), out.seconds) &&
           out.seconds >= 0.0 && out.seconds <= kLongestGameTime && png;
}

int RunHeadless(const PlaySettings& settings, std::ostream& out, std::ostream& err) {
    std::vector<InputAction> input;
    if (!ReadInput(settings, input, err)) return 2;
    // The log file opens once the session has accepted the settings and settled the data folder,
    // so that a refused run leaves nothing there; the lines before it wait in a backlog.
    auto backlog = std::make_unique<engine::LogBacklog>();
    engine::AssetDatabase db;
    LoadPlayAssets(settings, db);
    engine::HeadlessDriver driver(settings.dt);
    driver.GetApp().SetShown(false);
    // Declared after the driver and the assets it is built on, so it is destroyed before them on
    // every way out.
    std::unique_ptr<PlaySession> session;
    // Only std::invalid_argument becomes status 2 here; other exceptions pass up to RedlineMain,
    // which logs them and returns 1.
    try {
        session = std::make_unique<PlaySession>(driver.GetApp(), db, settings, std::move(input));
    } catch (const std::invalid_argument& e) {
        err << "redline: " << e.what() << "\n";
        return 2;
    }
    const std::unique_ptr<engine::LogFile> log = OpenDataLog(driver.GetApp(), *backlog);
    backlog.reset();
    // The clock is read before each frame, so the last frame may run past the end time: with a dt
    // of 0.02 and an end of 0.05, the frames starting at 0, 0.02 and 0.04 run and the clock stops
    // near 0.06.
    while (driver.GetApp().GetTime().TimeSinceStart() < session->ExitAfter()) {
        session->BeforeFrame();
        driver.RunFrames(1);
        session->AfterFrame();
    }
    session->Finish(out);
    return 0;
}

}  // namespace

void PlayCommand::Declare(CLI::App& app) {
    const SharedOptions shared = Shared();
    AddSharedOptions(app, shared);
    app.add_flag("--headless", settings_.headless,
                 "run without a window or sound, at the fixed --dt");
    app.add_option("--scene", settings_.scene,
                   std::string("start in this scene instead of the menu: ") + kMenuScene + ", " +
                       kWorkshopScene +
                       " or a stage's (gameplayScene in assets/stages.json, MAIN_Scene_VORDEL "
                       "and MAIN_Scene_HARBOUR as shipped)");
    app.add_option("--input", settings_.input,
                   "play a script of lines 'SECONDS tap|press|release NAME' and "
                   "'SECONDS drag NAME DX DY DURATION' (game seconds since start; NAME: an "
                   "interface object, touched at its centre)")
        ->check(ExistingFile());
    app.add_option("--exit-after", settings_.exitAfter, "end the run at this game time in seconds")
        ->check(Number(0.0, kLongestGameTime, false));
    AddTraceOption(app, shared);
    app.add_option("--record", settings_.record,
                   "write a replay of the last race played to this file (redline replay FILE "
                   "shows it again)")
        ->check(FileInExistingFolder());
    AddWindowOptions(app, shared);
    app.add_option(
        "--screenshot-at", screenshots_,
        "write what the player sees at this game time to a PNG file, as SECONDS:FILE.png "
        "(repeatable)");
    app.add_option("--ads", settings_.ads,
                   "adverts: off (calls are only logged) or placeholder "
                   "(labelled stand-ins are drawn)")
        ->check(OneOf({"off", "placeholder"}));
}

SharedOptions PlayCommand::Shared() {
    SharedOptions shared = SharedOptions::Of(settings_);
    // SharedOptions::Of does not fill this field, and while it is null AddWindowOptions leaves out
    // --window.
    shared.windowSize = &windowSize_;
    return shared;
}

std::string PlayCommand::Finish(std::span<const char* const> args) {
    // With no text to read, the settings keep the width and height they had.
    if (!windowSize_.empty()) {
        std::string fault =
            ReadWindowSize(windowSize_, args, settings_.windowWidth, settings_.windowHeight);
        if (!fault.empty()) return fault;
    }
    for (const std::string& text : screenshots_) {
        PlaySettings::Screenshot shot;
        if (!ParseScreenshot(text, shot))
            return "--screenshot-at: " + Quoted(text) +
                   " is not SECONDS:FILE.png with SECONDS from 0 to " + Readable(kLongestGameTime);
        settings_.screenshots.push_back(shot);
    }
    // Tested after the loop, so a malformed --screenshot-at is reported before its clash with
    // --headless.
    if (settings_.headless && !settings_.screenshots.empty())
        return "--screenshot-at needs the window; leave out --headless";
    return {};
}

int PlayCommand::Run(const PlaySettings& settings, std::ostream& out, std::ostream& err) {
    return settings.headless ? RunHeadless(settings, out, err) : RunWindowPlay(settings, out, err);
}

}  // namespace game

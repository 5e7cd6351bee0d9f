#include "desktop/window/window_play.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "desktop/window/replay_watch.h"
#include "engine/audio/audio_clip.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_data_folder.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/backend/sdl/sdl_library.h"
#include "engine/core/log.h"
#include "engine/services/ads.h"
#include "game/application.h"
#include "game/play/play_session.h"
#include "game/replay/watch_replay_offer.h"
#include "game/scenes/quit_offer.h"
#include "game/sounds/game_sounds.h"
#include "game/window/keyboard_controls.h"

namespace game {

int RunWindowPlay(const PlaySettings& settings, std::ostream& out, std::ostream& err) {
    std::vector<InputAction> input;
    if (!ReadInput(settings, input, err)) return 2;
    // The log file opens once the session has accepted the options and settled the data folder,
    // so that a refused run leaves nothing there; the lines before it wait in a backlog.
    auto backlog = std::make_unique<engine::LogBacklog>();
    engine::AssetDatabase db;  // outlives the app, whose scenes point into it
    LoadPlayAssets(settings, db);

    engine::SdlOptions window;
    window.title = kApplicationTitle;
    window.fontPath = ChosenFontFile();
    window.fullscreen = settings.fullscreen;
    if (settings.windowWidth > 0) {
        window.width = settings.windowWidth;
        window.height = settings.windowHeight;
    }
    if (settings.dtGiven) window.fixedFrameTime = settings.dt;
    std::unique_ptr<engine::SdlDriver> driver;
    try {
        driver = std::make_unique<engine::SdlDriver>(window);
    } catch (const std::runtime_error& e) {
        err << "redline: cannot open the game window: " << e.what()
            << " (\"redline play --headless\" runs without one)\n";
        return 1;
    }
    // SDL falls back to drawing offscreen when it finds no display: a player would wait for a
    // window that never shows. Offscreen is for runs that asked for it, or that end by themselves.
    if (engine::SdlLibrary::Headless() && !std::getenv("SDL_VIDEODRIVER") && !settings.exitAfter) {
        err << "redline: no display to open the game window on; set DISPLAY, or use "
               "\"redline play --headless\", or SDL_VIDEODRIVER=dummy with --exit-after\n";
        return 1;
    }
    engine::App& app = driver->GetApp();
    // Without a sound device the device logs one warning and the game runs silent.
    auto& audio = app.Service<engine::SdlAudioDevice>();
    audio.Open();
    RegisterGameSounds(audio.Synth());
    for (const engine::AudioClip* clip : db.All<engine::AudioClip>()) audio.Preload(*clip);
    if (settings.ads == "placeholder")
        app.Service<engine::Ads>().SetMode(engine::AdsMode::Placeholder);
    // The desktop game keeps its data where the platform says; --data-dir still wins.
    PlaySettings sessionSettings = settings;
    if (sessionSettings.dataDir.empty())
        sessionSettings.dataDir = engine::SdlDataFolder(kApplicationName);
    // The results screen's WATCH REPLAY asks in a frame; the replay starts after it.
    bool watchAsked = false;
    app.Service<WatchReplayOffer>().Set([&watchAsked] { watchAsked = true; });
    std::unique_ptr<PlaySession> session;
    try {
        session = std::make_unique<PlaySession>(app, db, sessionSettings, std::move(input),
                                                /*keepLastReplay=*/true);
    } catch (const std::invalid_argument& e) {
        err << "redline: " << e.what() << "\n";
        return 2;
    }
    const std::unique_ptr<engine::LogFile> log = OpenDataLog(app, *backlog);
    backlog.reset();
    KeyboardControls keys(app);
    driver->SetKeyHandler([&keys](std::string_view key, bool down) { keys.OnKey(key, down); });
    // Escape and a phone's back key go one screen back; the stage card asks before quitting.
    driver->SetBackHandler([&keys] { keys.Back(); });
    app.Service<QuitOffer>().Set([&driver] { driver->RequestQuit(); });
    driver->SetBeforeFrame([&] {
        session->BeforeFrame();
        keys.BeforeFrame();
    });
    driver->SetAfterFrame([&] { session->AfterFrame(); });
    for (const PlaySettings::Screenshot& shot : settings.screenshots)
        driver->ScheduleScreenshot(shot.seconds, shot.file);
    if (settings.exitAfter) driver->SetExitAfter(*settings.exitAfter);
    std::unique_ptr<ReplayWatch> watch;
    while (!driver->QuitRequested()) {
        driver->RunFrames(1);
        if (watch) {
            if (watch->End() == WatchEnd::Playing) continue;
            engine::Log::Info(std::string("replay: ")
                                  .append(watch->End() == WatchEnd::Played ? "watched" : "skipped")
                                  .append(" at frame ")
                                  .append(std::to_string(watch->Player().FramesPlayed()))
                                  .append("; back to the results"));
            watch.reset();  // back to the results, as they were left
            audio.ReopenOutput();
        }
        if (!std::exchange(watchAsked, false)) continue;
        if (const Replay* race = session->RaceToWatch()) {
            // The data carries a run's state: the replay's is a copy of its own.
            auto data = std::make_unique<engine::AssetDatabase>();
            try {
                LoadPlayAssets(settings, *data);
            } catch (const std::exception& e) {  // the files changed since the game began
                engine::Log::Error(
                    std::string("replay: cannot show the race again: ").append(e.what()));
                continue;
            }
            const bool sound = audio.IsOpen();
            audio.CloseOutput();  // the replay's sound takes the device
            engine::Log::Info(std::string("replay: watching race ")
                                  .append(std::to_string(race->race))
                                  .append(", ")
                                  .append(std::to_string(race->Frames()))
                                  .append(" frames"));
            watch = std::make_unique<ReplayWatch>(*driver, std::move(data), *race, 1.0, sound);
        }
    }
    watch.reset();
    session->Finish(out);
    return 0;
}

}  // namespace game

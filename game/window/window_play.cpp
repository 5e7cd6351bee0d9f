#include "game/window/window_play.h"

#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_data_folder.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/backend/sdl/sdl_library.h"
#include "engine/services/ads.h"
#include "game/application.h"
#include "game/play/play_session.h"
#include "game/window/keyboard_controls.h"

namespace game {

int RunWindowPlay(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<InputAction> input;
    if (!ReadInput(options, input, err)) return 2;
    // The log file opens once the session has accepted the options and settled the data folder,
    // so that a refused run leaves nothing there; the lines before it wait in a backlog.
    auto backlog = std::make_unique<engine::LogBacklog>();
    engine::AssetDatabase db;  // outlives the app, whose scenes point into it
    LoadPlayAssets(options, db);

    engine::SdlOptions window;
    window.title = kApplicationTitle;
    window.fontPath = ChosenFontFile();
    window.fullscreen = options.fullscreen;
    if (options.windowWidth > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
    }
    if (options.dtGiven) window.fixedFrameTime = options.dt;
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
    if (engine::SdlLibrary::Headless() && !std::getenv("SDL_VIDEODRIVER") && !options.exitAfter) {
        err << "redline: no display to open the game window on; set DISPLAY, or use "
               "\"redline play --headless\", or SDL_VIDEODRIVER=dummy with --exit-after\n";
        return 1;
    }
    engine::App& app = driver->GetApp();
    // Without a sound device the device logs one warning and the game runs silent.
    auto& audio = app.Service<engine::SdlAudioDevice>();
    audio.Open();
    for (const engine::AudioClip* clip : db.All<engine::AudioClip>()) audio.Preload(*clip);
    if (options.ads == "placeholder")
        app.Service<engine::Ads>().SetMode(engine::AdsMode::Placeholder);
    // The desktop game keeps its data where the platform says; --data-dir still wins.
    Options sessionOptions = options;
    if (sessionOptions.dataDir.empty())
        sessionOptions.dataDir = engine::SdlDataFolder(kApplicationName);
    std::unique_ptr<PlaySession> session;
    try {
        session = std::make_unique<PlaySession>(app, db, sessionOptions, std::move(input),
                                                /*keepLastReplay=*/true);
    } catch (const std::invalid_argument& e) {
        err << "redline: " << e.what() << "\n";
        return 2;
    }
    const std::unique_ptr<engine::LogFile> log = OpenDataLog(app, *backlog);
    backlog.reset();
    KeyboardControls keys(app);
    driver->SetKeyHandler([&keys](std::string_view key, bool down) { keys.OnKey(key, down); });
    driver->SetBeforeFrame([&] {
        session->BeforeFrame();
        keys.BeforeFrame();
    });
    driver->SetAfterFrame([&] { session->AfterFrame(); });
    for (const Options::Screenshot& shot : options.screenshots)
        driver->ScheduleScreenshot(shot.seconds, shot.file);
    if (options.exitAfter) driver->SetExitAfter(*options.exitAfter);
    driver->Run();
    session->Finish(out);
    return 0;
}

}  // namespace game

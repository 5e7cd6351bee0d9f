// The game in a browser page: the desktop game's scenes, data, HUD and SDL backend, with the frame
// loop handed to the browser and the data folder kept in the browser's storage (web/page.js).

#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/services/atomic_file.h"
#include "game/application.h"
#include "game/play/play_session.h"
#include "game/sounds/game_sounds.h"
#include "game/window/keyboard_controls.h"
#include "progress/utf8.h"

// The page's side, in web/page_library.js.
extern "C" {
void redline_page_frame(double workMilliseconds);
void redline_page_keep_files();
void redline_page_failed(const char* reason);
}

namespace {

// Where web/page.js mounts the browser's storage, and where the build packs the data and the font.
constexpr const char* kDataFolder = "/data";
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kFontFile = "/fonts/DejaVuSans.ttf";
// The save singleton's file in the data folder (UserPreferences::userPreferencesFile).
constexpr const char* kSaveFile = "/data/userPreferences.dat";

/// One run of the game in the page. Files written into the data folder live in memory until the
/// page hands them to the browser's storage, once after each frame that wrote any, one hand-over
/// at a time; a hand-over the browser refuses is reported for each file it held.
class WebGame {
public:
    WebGame() {
        game::PlaySettings settings;
        settings.assetsDir = kAssetsFolder;
        settings.dataDir = kDataFolder;
        // As on the desktop: warnings and errors reach the console, every line the log file.
        engine::Log::SetStderrLevel(settings.logLevel);
        auto backlog = std::make_unique<engine::LogBacklog>();
        game::LoadPlayAssets(settings, db_);

        engine::SdlOptions window;
        window.title = game::kApplicationTitle;
        window.fontPath = kFontFile;
        driver_ = std::make_unique<engine::SdlDriver>(window);
        engine::App& app = driver_->GetApp();
        // The browser lets the sound play from the first touch on; until then it mixes silence.
        auto& audio = app.Service<engine::SdlAudioDevice>();
        audio.Open();
        game::RegisterGameSounds(audio.Synth());
        for (const engine::AudioClip* clip : db_.All<engine::AudioClip>()) audio.Preload(*clip);
        session_ = std::make_unique<game::PlaySession>(app, db_, settings,
                                                       std::vector<game::InputAction>{});
        log_ = game::OpenDataLog(app, *backlog);
        backlog.reset();
        keys_ = std::make_unique<game::KeyboardControls>(app);
        driver_->SetKeyHandler(
            [this](std::string_view key, bool down) { keys_->OnKey(key, down); });
        driver_->SetBeforeFrame([this] {
            session_->BeforeFrame();
            keys_->BeforeFrame();
        });
        driver_->SetAfterFrame([this] { session_->AfterFrame(); });
    }

    /// One animation frame of the browser. A page is never quit: Escape and the window's close
    /// leave the game running.
    void Frame() {
        const double start = emscripten_get_now();
        driver_->StepFrame();
        redline_page_frame(emscripten_get_now() - start);
        if (keeping_ || written_.empty()) return;
        keeping_ = std::move(written_);
        written_.clear();
        redline_page_keep_files();
    }

    /// The browser's storage took the last hand-over (error empty) or refused it.
    void Kept(const std::string& error) {
        if (!keeping_) return;
        if (!error.empty()) {
            for (const std::string& path : *keeping_) Report(path, error);
        }
        keeping_.reset();
    }

private:
    void Report(const std::string& path, const std::string& error) const {
        const std::string reason =
            std::string("the browser did not store it: ").append(progress::PrintableText(error));
        if (path == kSaveFile) {
            std::string line = "[Save System] Could not save the progress to ";
            engine::Log::Error(line.append(progress::QuotedPath(path))
                                   .append(" (")
                                   .append(reason)
                                   .append("); it stays in memory"));
        } else {
            std::string line = "could not keep ";
            engine::Log::Error(
                line.append(progress::QuotedPath(path)).append(" (").append(reason).append(")"));
        }
    }

    engine::AssetDatabase db_;  // outlives the app, whose scenes point into it
    std::unique_ptr<engine::SdlDriver> driver_;
    std::unique_ptr<game::PlaySession> session_;
    std::unique_ptr<engine::LogFile> log_;
    std::unique_ptr<game::KeyboardControls> keys_;
    std::vector<std::string> written_;  // since the last hand-over began, each file once
    std::optional<std::vector<std::string>> keeping_;  // the hand-over under way
    engine::WriteWatch watch_{[this](const std::string& path) {
        if (std::find(written_.begin(), written_.end(), path) == written_.end())
            written_.push_back(path);
    }};
};

// The page lives as long as its tab: the game is never destroyed.
WebGame* page = nullptr;

void RunFrame(void*) {
    page->Frame();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void redline_web_files_kept(const char* error) {
    if (page) page->Kept(error ? error : "");
}

int main() {
    try {
        page = new WebGame();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        redline_page_failed(e.what());
        return 1;
    }
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
    return 0;
}

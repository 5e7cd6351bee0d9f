#include "desktop/window/replay_watch.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_build.h"
#include "game/sounds/game_sounds.h"

namespace game {
namespace {

constexpr const char* kSkipButton = "SkipReplayButton";

// The label and the skip plate over the race, on a canvas of their own above every other. The
// plate takes no pointer input: the player's pointer never reaches the race, and the replayed
// one must reach what it reached when it was recorded.
void AddReplayOverlay(engine::App& app) {
    engine::SceneObject& canvas = ui::MakeCanvas(app.PersistentScene(), "ReplayOverlay", 1000);
    // Below the progress line and the race timer, clear of every control of the race.
    const engine::Vector2 topLeft{0.0f, 1.0f};
    const engine::Vector2 topRight{1.0f, 1.0f};
    engine::Image& band = ui::MakeImage(canvas, "ReplayBand",
                                        ui::Place::At(topLeft, {190.0f, -480.0f}, {320.0f, 110.0f}),
                                        {0.0f, 0.0f, 0.0f, 0.45f});
    band.raycastTarget = false;
    // A wide window has the dial under the skip plate's place: both go up into the corners.
    ui::PlaceWhenWide(band.Object(), ui::Place::At(topLeft, {190.0f, -70.0f}, {320.0f, 110.0f}));
    ui::MakeText(band.Object(), "ReplayLabel", ui::Place::Fill(), "REPLAY", 72.0f,
                 engine::TextAnchor::MiddleCenter, palette::kGold);
    engine::Image& plate = ui::MakeImage(
        canvas, kSkipButton, ui::Place::At(topRight, {-170.0f, -480.0f}, {260.0f, 110.0f}),
        palette::kButton);
    plate.raycastTarget = false;
    ui::PlaceWhenWide(plate.Object(), ui::Place::At(topRight, {-170.0f, -70.0f}, {260.0f, 110.0f}));
    ui::MakeText(plate.Object(), "Label", ui::Place::Fill(), "SKIP", 64.0f,
                 engine::TextAnchor::MiddleCenter, palette::kWhite);
}

}  // namespace

ReplayWatch::ReplayWatch(engine::SdlDriver& driver, std::unique_ptr<engine::AssetDatabase> owned,
                         Replay replay, double speed, bool sound)
    : driver_(driver),
      db_(std::move(owned)),
      app_(std::make_unique<engine::App>(driver.MakeGuestClock())) {
    const engine::AssetDatabase& db = *db_;
    engine::App& app = *app_;
    app.KeepDataInMemory();
    app.SetTargetFrameRate(60);
    if (sound) {
        auto& audio = app.Service<engine::SdlAudioDevice>();
        audio.Open();
        RegisterGameSounds(audio.Synth());
        for (const engine::AudioClip* clip : db.All<engine::AudioClip>()) audio.Preload(*clip);
    }
    RegisterGameScenes(app, db);
    player_ = std::make_unique<ReplayPlayer>(app, db, std::move(replay));
    engine::SdlDriver::Guest guest;
    guest.app = &app;
    guest.beforeFrame = [this] { player_->BeforeFrame(); };
    guest.afterFrame = [this] {
        if (player_->Done() && end_ == WatchEnd::Playing) end_ = WatchEnd::Played;
    };
    guest.frameSource = [this] { return player_->NextFrameTime(); };
    guest.rate = speed;
    guest.pointer = [this](engine::EventSystem::InputKind kind, float x, float y) {
        OnPointer(kind, x, y);
    };
    guest.back = [this] {
        if (end_ == WatchEnd::Playing) end_ = WatchEnd::Skipped;
    };
    // Hosted first, so that the race's scene is laid out for the window it is shown in.
    driver.Host(std::move(guest));
    player_->Begin();
    AddReplayOverlay(app);
}

ReplayWatch::~ReplayWatch() {
    driver_.EndHosting();
}

void ReplayWatch::RunFrames(size_t n) {
    for (size_t i = 0; i < n && end_ == WatchEnd::Playing; ++i) {
        if (driver_.QuitRequested()) {
            end_ = WatchEnd::Closed;
            break;
        }
        driver_.RunFrames(1);
    }
    if (end_ == WatchEnd::Playing && driver_.QuitRequested()) end_ = WatchEnd::Closed;
}

bool ReplayWatch::OnSkip(float x, float y) const {
    engine::App& app = *app_;
    const engine::SceneObject* plate = app.PersistentScene().Find(kSkipButton);
    const auto* rect = plate ? plate->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    app.Service<engine::UiSystem>().UpdateLayouts();
    return rect->ContainsScreenPoint({x, y});
}

// A tap: down and up on the plate.
void ReplayWatch::OnPointer(engine::EventSystem::InputKind kind, float x, float y) {
    using Kind = engine::EventSystem::InputKind;
    if (kind == Kind::Down) pressedSkip_ = OnSkip(x, y);
    if (kind == Kind::Up && pressedSkip_ && OnSkip(x, y) && end_ == WatchEnd::Playing)
        end_ = WatchEnd::Skipped;
    if (kind == Kind::Up || kind == Kind::Leave) pressedSkip_ = false;
}

}  // namespace game

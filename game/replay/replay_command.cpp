/*
 * Carries out the replay command: it reads the file, loads the game's data, checks that the two
 * fit, and then either verifies the race headless or shows it in a window. Both ways let a
 * ReplayPlayer drive an app frame by frame, and the race leaves its results in the asset database,
 * from which the closing line is built. For a shown replay, ReplayWatch hands the driver a set of
 * callbacks, and these together with RunFrames move its end state from Playing to one final value
 * that is not changed again.
 */
#include "game/replay/replay_command.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/assets/json_reader.h"
#include "engine/audio/audio_clip.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/backend/sdl/sdl_library.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/real_clock.h"
#include "engine/ui/ui_system.h"
#include "game/application.h"
#include "game/game_assets.h"
#include "game/play/play_session.h"
#include "game/replay/authored_data_hash.h"
#include "game/replay/replay_player.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_build.h"
#include "race/race_results.h"

namespace game {

using engine::Quoted;
namespace {

// AddReplayOverlay names the plate with this and OnSkip looks it up by the same name, so both must
// go on using it.
constexpr const char* kSkipButton = "SkipReplayButton";

// "race 4, 1134 frames, YOU 11.07 s, POLICE 11.52 s, won"; "stage 2 race 4, ..." for a later
// stage.
std::string Summary(const engine::AssetDatabase& db, const Replay& replay) {
    std::string line = RaceName(replay.stage, replay.race);
    line.append(", ")
        .append(std::to_string(replay.Frames()))
        .append(replay.Frames() == 1 ? " frame" : " frames");
    // The times come from the database, not from the replay, so this must be called after the run
    // and with the database that run used.
    return line.append(DescribeResults(db.Get<race::RaceResults>("_raceResults")));
}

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

ReplayCheck VerifyReplay(const engine::AssetDatabase& db, const Replay& replay, size_t frameLimit) {
    auto owned = std::make_unique<engine::ManualClock>();
    // The app takes over the clock on the next line, and this reference is how the loop below
    // still moves it.
    engine::ManualClock& clock = *owned;
    engine::App app(std::move(owned));
    app.KeepDataInMemory();
    app.SetShown(false);
    app.SetTargetFrameRate(60);
    app.Service<engine::UiSystem>().SetScreenSize(replay.screenWidth, replay.screenHeight);
    RegisterGameScenes(app, db);
    ReplayPlayer player(app, db, replay);
    player.Begin();
    // A frameLimit of 0 plays nothing; the default, SIZE_MAX, leaves Done to end the loop.
    while (!player.Done() && player.FramesPlayed() < frameLimit) {
        player.BeforeFrame();
        const float dt = player.NextFrameTime();
        // The clock moves by the same recorded time that the frame is given, so the run depends on
        // no real time and can go as fast as the machine allows.
        clock.Advance(dt);
        app.RunFrame(dt);
    }
    ReplayCheck check;
    check.frames = player.FramesPlayed();
    check.firstDifference = player.FirstDifference();
    check.differenceSeconds = player.DifferenceSeconds();
    // With a frameLimit the line still gives the recording's full frame count, while check.frames
    // holds the number played.
    check.summary = Summary(db, replay);
    return check;
}

bool StageHasRace(const engine::AssetDatabase& db, const Replay& replay) {
    const progress::StageSettings* stage = StagesOf(db).Find(replay.stage);
    // A stage that is not found gives false before its raceCount is read.
    return stage && replay.race >= 1 && replay.race <= stage->raceCount;
}

ReplayWatch::ReplayWatch(engine::SdlDriver& driver, std::unique_ptr<engine::AssetDatabase> owned,
                         Replay replay, double speed, bool sound)
    : driver_(driver),
      db_(std::move(owned)),
      app_(std::make_unique<engine::App>(driver.MakeGuestClock())) {
    // The parameter has been moved from, so the data is reached through db_ from here on.
    const engine::AssetDatabase& db = *db_;
    engine::App& app = *app_;
    app.KeepDataInMemory();
    app.SetTargetFrameRate(60);
    if (sound) {
        auto& audio = app.Service<engine::SdlAudioDevice>();
        audio.Open();
        for (const engine::AudioClip* clip : db.All<engine::AudioClip>()) audio.Preload(*clip);
    }
    RegisterGameScenes(app, db);
    player_ = std::make_unique<ReplayPlayer>(app, db, std::move(replay));
    engine::SdlDriver::Guest guest;
    guest.app = &app;
    // The callbacks hold this, so the object must stay at its address until the hosting ends; that
    // is also why it cannot be copied.
    guest.beforeFrame = [this] { player_->BeforeFrame(); };
    guest.afterFrame = [this] {
        // The first ending wins: a skip during the last frame stays a skip, though the player is
        // done as well.
        if (player_->Done() && end_ == WatchEnd::Playing) end_ = WatchEnd::Played;
    };
    // The race gets its recorded frame times rather than measured ones, as its hashes can match
    // only if each frame lasts as long as it did.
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
    // This runs before the members are destroyed, so the driver lets go of the app and the
    // callbacks while they still exist.
    driver_.EndHosting();
}

void ReplayWatch::RunFrames(size_t n) {
    // One frame at a time, so that a tap, the back key or the last recorded frame stops the loop
    // before another is run.
    for (size_t i = 0; i < n && end_ == WatchEnd::Playing; ++i) {
        if (driver_.QuitRequested()) {
            end_ = WatchEnd::Closed;
            break;
        }
        driver_.RunFrames(1);
    }
    // A quit that arrives during the last of the n frames is seen here, not at the next call. If
    // that frame also finished the replay, the ending stays Played.
    if (end_ == WatchEnd::Playing && driver_.QuitRequested()) end_ = WatchEnd::Closed;
}

bool ReplayWatch::OnSkip(float x, float y) const {
    engine::App& app = *app_;
    const engine::SceneObject* plate = app.PersistentScene().Find(kSkipButton);
    const auto* rect = plate ? plate->GetComponent<engine::RectTransform>() : nullptr;
    // Without a plate no point counts as a skip, and the replay can still end in its other ways.
    if (!rect) return false;
    // The plate's place depends on the window's shape, so the layout is brought up to date before
    // the point is tested against it.
    app.Service<engine::UiSystem>().UpdateLayouts();
    return rect->ContainsScreenPoint({x, y});
}

// A tap: down and up on the plate.
void ReplayWatch::OnPointer(engine::EventSystem::InputKind kind, float x, float y) {
    using Kind = engine::EventSystem::InputKind;
    // Remembers where the press began: a release on the plate after a press elsewhere does not
    // skip. Sliding off and back before the release still does, as moves are not looked at.
    if (kind == Kind::Down) pressedSkip_ = OnSkip(x, y);
    if (kind == Kind::Up && pressedSkip_ && OnSkip(x, y) && end_ == WatchEnd::Playing)
        end_ = WatchEnd::Skipped;
    // Cleared after the test above has read it, so that one press cannot serve two releases.
    if (kind == Kind::Up || kind == Kind::Leave) pressedSkip_ = false;
}

namespace {

// The file, checked against the game's data: a replay, of data like ours (unless forced), of a
// race the stage has. Prints the fault and returns false otherwise.
bool Usable(const Options& options, const engine::AssetDatabase& db, const Replay& replay,
            std::ostream& err) {
    const std::string file = Quoted(options.replayFile);
    // Hashes the folder that RunReplay loaded db from. An unreadable file throws ReplayError,
    // which RunReplay catches and prints.
    const Replay::DataHash ours = AuthoredDataHash(options.assetsDir);
    if (replay.dataHash != ours) {
        std::string line = file;
        line.append(" was recorded with other authored data (data hash ")
            .append(ShortHash(replay.dataHash))
            .append(", these assets' ")
            .append(ShortHash(ours))
            .append(")");
        if (!options.force) {
            err << "redline: " << line << "; --force plays it anyway\n";
            return false;
        }
        engine::Log::Warning(line.append("; played anyway (--force)"));
    }
    // Asked even under --force: other data may still play, but a race that the stage lacks cannot
    // be started.
    if (!StageHasRace(db, replay)) {
        const progress::StageList& stages = StagesOf(db);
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

// Takes the database over because the run changes its state. It returns 1 when there is no window
// to show the race in; a skipped, closed or parted replay still returns 0.
int Watch(const Options& options, std::unique_ptr<engine::AssetDatabase> db, const Replay& replay,
          std::ostream& out, std::ostream& err) {
    engine::SdlOptions window;
    window.title = std::string(kApplicationTitle).append(" replay");
    window.fontPath = ChosenFontFile();
    window.fullscreen = options.fullscreen;
    // The width decides for both sides; at 0 the window keeps the default size of SdlOptions.
    if (options.windowWidth > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
    }
    std::unique_ptr<engine::SdlDriver> driver;
    try {
        driver = std::make_unique<engine::SdlDriver>(window);
    } catch (const std::runtime_error& e) {
        err << "redline: cannot open the game window: " << e.what()
            << " (\"redline replay --verify\" runs without one)\n";
        return 1;
    }
    // SDL_VIDEODRIVER is SDL's own setting for choosing a video driver, so when it is set, a
    // headless one is taken as wanted and the replay goes on.
    if (engine::SdlLibrary::Headless() && !std::getenv("SDL_VIDEODRIVER")) {
        err << "redline: no display to open the game window on; set DISPLAY, or use "
               "\"redline replay --verify\"\n";
        return 1;
    }
    // Declared after the driver, so it is destroyed first and can still end its hosting. It gets a
    // copy of the replay, which the summary below needs too.
    ReplayWatch watch(*driver, std::move(db), replay, options.speed, /*sound=*/true);
    watch.Run();
    // A difference is reported for a replay played to its end, and as a warning: it does not
    // change the exit code, unlike with --verify.
    if (watch.End() == WatchEnd::Played && watch.Player().FirstDifference() != 0)
        engine::Log::Warning("replay: the race parted from its recording at frame " +
                             std::to_string(watch.Player().FirstDifference()));
    out << "replay " << (watch.End() == WatchEnd::Played ? "watched" : "stopped") << ": "
        << Summary(watch.Data(), replay) << "\n";
    return 0;
}

}  // namespace

int RunReplay(const Options& options, std::ostream& out, std::ostream& err) {
    Replay replay;
    auto db = std::make_unique<engine::AssetDatabase>();
    try {
        // The file is read first, so a bad one is refused before the assets are loaded.
        replay = ReadReplayFile(options.replayFile);
        LoadGameAssets(*db, options.assetsDir);
        if (!Usable(options, *db, replay, err)) return 1;
    } catch (const ReplayError& e) {
        err << "redline: " << e.what() << "\n";
        return 1;
    }
    // Watching gives the database away; verifying borrows it, so it stays owned here until the
    // check is done.
    if (!options.verify) return Watch(options, std::move(db), replay, out, err);
    const ReplayCheck check = VerifyReplay(*db, replay);
    if (check.firstDifference != 0) {
        err << "redline: " << Quoted(options.replayFile)
            << ": the race parts from its recording at frame " << check.firstDifference << " of "
            << replay.Frames() << " (" << engine::FormatFixed(check.differenceSeconds, 2)
            << " s after the race's scene began)\n";
        return 1;
    }
    out << "replay ok: " << check.summary << "\n";
    return 0;
}

}  // namespace game

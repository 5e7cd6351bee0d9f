#include "game/replay/replay_player.h"

#include "career/career.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "framework/int_variable.h"
#include "game/game_assets.h"
#include "game/replay/input_placement.h"
#include "game/scenes/race_screen.h"

namespace game {

using InputKind = engine::EventSystem::InputKind;

ReplayPlayer::ReplayPlayer(engine::App& app, const engine::AssetDatabase& db, Replay replay)
    : app_(app),
      db_(db),
      events_(app.Service<engine::EventSystem>()),
      ui_(app.Service<engine::UiSystem>()),
      replay_(std::move(replay)),
      self_(std::make_shared<ReplayPlayer*>(this)) {
    // Made when the race's scene is built, before it wakes: where the recorder made its own. A
    // scene loaded by the replayed inputs ends a recording; a file that goes on past one follows
    // the new scene, never the cars of the old.
    app_.AddSceneBuiltHook([self = std::weak_ptr<ReplayPlayer*>(self_)](engine::Scene& scene) {
        const auto player = self.lock();
        if (!player) return;
        ReplayPlayer& p = **player;
        if (p.building_) {
            p.hash_ = std::make_unique<RaceStateHash>();
            // The card is shown by the progress of the app that recorded it, which this one has
            // not: it stands as it stood there.
            if (engine::SceneObject* card = scene.Find(kStartMenu)) {
                card->SetActive(p.replay_.startCard);
                // Watching, nobody reads it: unseen, it still takes the recorded tap on OK.
                auto* group = card->GetComponent<engine::CanvasGroup>();
                if (!group) group = &card->AddComponent<engine::CanvasGroup>();
                group->alpha = 0.0f;
            }
        }
        if (p.hash_) p.hash_->Follow(scene);
    });
    drawHook_ = app_.AddFrameHook(engine::FramePhase::Draw, [this] {
        if (hash_ && !Done()) EndFrame();
    });
}

ReplayPlayer::~ReplayPlayer() {
    app_.RemoveFrameHook(drawHook_);
}

void ReplayPlayer::Begin() {
    app_.GetRandom().Seed(replay_.seed);
    app_.GetRandom().Skip(replay_.draws);
    app_.GetTime().Restore(replay_.clocks);
    startTime_ = replay_.clocks.time;
    db_.Get<framework::IntVariable>("_currentRaceId").SetValue(replay_.race);
    // The build fits the car with this app's career: the one the race was run with.
    app_.Service<career::Career>().SetUpgrades(replay_.upgrades);
    if (replay_.advertUp) {
        // Only the placeholder shows one, and the recorded tap that closed it finds it again.
        auto& ads = app_.Service<engine::Ads>();
        ads.SetMode(engine::AdsMode::Placeholder);
        ads.ShowInterstitial();
    }
    building_ = true;
    app_.LoadSceneNow(StageOf(db_, replay_.stage).gameplayScene);
    building_ = false;
}

float ReplayPlayer::NextFrameTime() const {
    return Done() ? 0.0f : replay_.frameTimes[played_];
}

double ReplayPlayer::SecondsPlayed() const {
    return app_.GetTime().TimeSinceStart() - startTime_;
}

void ReplayPlayer::BeforeFrame() {
    const uint32_t frame = static_cast<uint32_t>(played_ + 1);
    for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame;
         ++nextInput_) {
        const ReplayInput& in = replay_.inputs[nextInput_];
        if (in.kind == InputKind::Leave) {
            events_.PointerLeave();
            continue;
        }
        const std::string_view element =
            in.target == 0 ? std::string_view() : std::string_view(replay_.targets[in.target - 1]);
        const engine::Vector2 p = PointOf(app_, ui_, element, in.u, in.v);
        switch (in.kind) {
            case InputKind::Down:
                events_.PointerDown(p.x, p.y);
                break;
            case InputKind::Up:
                events_.PointerUp(p.x, p.y);
                break;
            case InputKind::Move:
                events_.PointerMove(p.x, p.y);
                break;
            case InputKind::Leave:
                break;
        }
    }
}

void ReplayPlayer::EndFrame() {
    const uint32_t hash = hash_->EndFrame();
    ++played_;
    if (firstDifference_ == 0 && hash != replay_.hashes[played_ - 1]) {
        firstDifference_ = played_;
        differenceSeconds_ = SecondsPlayed();
    }
    // The recording ends here: what the frames after it would do is no part of it.
    if (Done()) hash_.reset();
}

}  // namespace game

/*
 * Turns a running race into a Replay, driven by callbacks from the app. A newly built scene closes
 * the current recording and, if it belongs to a stage, opens another. From then on the pointer
 * dispatch reports inputs to OnInput, while the Draw hook appends one frame time and one state
 * hash per frame. Finish completes replay_ with the element names and passes it to the done
 * callback.
 */
#include "game/replay/replay_recorder.h"

#include "career/career.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/ui/ui_system.h"
#include "framework/bool_variable.h"
#include "framework/int_variable.h"
#include "game/game_assets.h"
#include "game/replay/input_placement.h"
#include "game/scenes/race_screen.h"

namespace game {

ReplayRecorder::ReplayRecorder(engine::App& app, const engine::AssetDatabase& db,
                               const Replay::DataHash& dataHash, Done done)
    : app_(app),
      events_(app.Service<engine::EventSystem>()),
      ui_(app.Service<engine::UiSystem>()),
      stages_(StagesOf(db)),
      currentRaceId_(db.Get<framework::IntVariable>("_currentRaceId")),
      isRaceFinished_(db.Get<framework::BoolVariable>("_isRaceFinished")),
      dataHash_(dataHash),
      done_(std::move(done)),
      self_(std::make_shared<ReplayRecorder*>(this)) {
    // The app has no way to take a scene hook back: it keeps one that does nothing once we are
    // gone.
    app_.AddSceneBuiltHook([self = std::weak_ptr<ReplayRecorder*>(self_)](engine::Scene& scene) {
        if (const auto recorder = self.lock()) (*recorder)->OnSceneBuilt(scene);
    });
    // After the frame's last update and before anything is destroyed: what the frame made.
    drawHook_ = app_.AddFrameHook(engine::FramePhase::Draw, [this] {
        if (recording_) EndFrame();
    });
}

ReplayRecorder::~ReplayRecorder() {
    Finish();
    app_.RemoveFrameHook(drawHook_);
}

void ReplayRecorder::OnSceneBuilt(engine::Scene& scene) {
    // Must come before Begin, which overwrites replay_. A scene that belongs to no stage only ends
    // the recording.
    Finish();
    if (const progress::StageSettings* stage = stages_.FindByScene(scene.Name()))
        Begin(scene, stage->stage_id);
}

void ReplayRecorder::Begin(engine::Scene& scene, int32_t stage) {
    const engine::Random& random = app_.GetRandom();
    replay_ = Replay{};
    replay_.dataHash = dataHash_;
    // Seed and draw count together fix the generator's state: the player seeds with the first,
    // then skips the second.
    replay_.seed = random.LastSeed();
    replay_.draws = random.Draws();
    replay_.stage = stage;
    replay_.race = currentRaceId_.Value();
    replay_.clocks = app_.GetTime().Read();
    replay_.screenWidth = ui_.ScreenSize().x;
    replay_.screenHeight = ui_.ScreenSize().y;
    // The race waits for the card and the advert: a replay must begin with what was up here.
    const engine::SceneObject* card = scene.Find(kStartMenu);
    replay_.startCard = card && card->ActiveSelf();
    replay_.advertUp = app_.Service<engine::Ads>().InterstitialShowing();
    replay_.upgrades = app_.Service<career::Career>().Upgrades();
    replay_.frameTimes.reserve(kReservedFrames);
    replay_.hashes.reserve(kReservedFrames);
    replay_.inputs.reserve(kReservedInputs);
    names_.clear();
    names_.reserve(1024);
    nameEnds_.clear();
    nameEnds_.reserve(64);
    hash_ = std::make_unique<RaceStateHash>();
    hash_->Follow(scene);
    startFrame_ = app_.GetTime().FrameCount();
    startTime_ = app_.GetTime().TimeSinceStart();
    finishedAt_ = -1.0;
    events_.SetObserver(this);
    recording_ = true;
}

void ReplayRecorder::EndFrame() {
    replay_.frameTimes.push_back(app_.GetTime().UnscaledDeltaTime());
    replay_.hashes.push_back(hash_->EndFrame());
    const double t = app_.GetTime().TimeSinceStart() - startTime_;
    // Set once, on the first frame that sees the flag; the negative value means not finished yet,
    // so later frames don't restart the run-on.
    if (finishedAt_ < 0.0 && isRaceFinished_.Value()) finishedAt_ = t;
    // The same test as the headless race's, so a sim's recording ends where the sim does.
    if ((finishedAt_ >= 0.0 && t - finishedAt_ >= kRunOn - 1e-9) || replay_.Frames() >= kMaxFrames)
        Finish();
}

// Gives a name its 1-based place in order of first use, 0 for no element. After "ab" and "cde",
// names_ is "abcde" and nameEnds_ is {2, 5}; looking up "cde" compares the three characters from 2
// and returns 2.
uint32_t ReplayRecorder::TargetIndex(std::string_view name) {
    if (name.empty()) return 0;
    size_t begin = 0;
    for (size_t i = 0; i < nameEnds_.size(); ++i) {
        if (std::string_view(names_).substr(begin, nameEnds_[i] - begin) == name)
            return static_cast<uint32_t>(i + 1);
        begin = nameEnds_[i];
    }
    names_.append(name);
    nameEnds_.push_back(names_.size());
    return static_cast<uint32_t>(nameEnds_.size());
}

void ReplayRecorder::OnInput(engine::EventSystem::InputKind kind, engine::Vector2 position) {
    ReplayInput input;
    // Counted from the scene's start, because the player compares it with its own count of frames
    // played plus one.
    input.frame = static_cast<uint32_t>(app_.GetTime().FrameCount() - startFrame_);
    input.kind = kind;
    if (kind != engine::EventSystem::InputKind::Leave) {
        const InputPlace place = PlaceOf(app_, ui_, position);
        input.target = TargetIndex(place.element);
        input.u = place.u;
        input.v = place.v;
    }
    replay_.inputs.push_back(input);
}

void ReplayRecorder::Finish() {
    if (!recording_) return;
    // Cleared before the callback runs, so a further call, such as the destructor's, returns at
    // once and hands nothing over twice.
    recording_ = false;
    // Another observer may have taken the place since Begin; it is left alone.
    if (events_.GetObserver() == this) events_.SetObserver(nullptr);
    hash_.reset();
    size_t begin = 0;
    for (size_t end : nameEnds_) {
        // Keeps the order of nameEnds_, so an input's target n is targets[n - 1].
        replay_.targets.emplace_back(names_, begin, end - begin);
        begin = end;
    }
    // True once the finish was seen, even if another scene cut the run-on short.
    if (done_) done_(replay_, finishedAt_ >= 0.0);
}

}  // namespace game

#include "race/level_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "car/car_controller.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/layers.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "track/enviro_set.h"

namespace race {
namespace {

/// Records the ids raised by the exit even
struct ExitLog {
    std::vector<int32_t> ids;
    void Record(int32_t id) { ids.push_back(id); }
};

// A start segment 20 long at (2, 1, 0) and presets A, B, C of lengths 10, 30 and 50 parked far
// away at another x and y; a fourth preset, D, is never used.
class LevelControllerTest : public ::testing::Test {
protected:
    static constexpr float kStartLength = 20.0f;
    static constexpr engine::Vector3 kStartPosition{2.0f, 1.0f, 0.0f};
    static constexpr engine::Vector3 kParked{-7.0f, 5.0f, -1000.0f};

    LevelControllerTest() : driver_(0.25f) {
        environmentLayer_ = engine::Layers::Define("EnvironmentSetup");
        app().RegisterScene("Track", [this](engine::Scene& s) { Build(s); });
    }

    void Build(engine::Scene& s) {
        start_ = &Segment(s, "Start", kStartLength, kStartPosition);
        presets_.clear();
        for (const auto& [name, length] :
             {std::pair{"A", 10.0f}, {"B", 30.0f}, {"C", 50.0f}, {"D", 5.0f}})
            presets_.push_back(&Segment(s, name, length, kParked));
        level_ = &s.CreateObject("Level").AddComponent<LevelController>();
        level_->_onCarExitEnviroSetup = &exits_;
        level_->_onPlayerFinishedRace = &playerFinished_;
        level_->startEnviroPreset = start_;
        level_->enviroPresets = presets_;
    }

    /// A segment whose trigger box starts at its origin and reaches length forward.
    engine::SceneObject& Segment(engine::Scene& s, const char* name, float length,
                                 engine::Vector3 position) {
        engine::SceneObject& segment = s.CreateObject(name);
        segment.SetLayer(environmentLayer_);
        segment.GetTransform().SetPosition(position);
        auto& box = segment.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.center = {0.0f, 0.0f, length * 0.5f};
        box.size = {8.0f, 4.0f, length};
        segment.AddComponent<track::EnviroSet>();
        return segment;
    }

    engine::App& app() { return driver_.GetApp(); }

    /// Builds the scene afresh and runs its first frame, in which the presets are laid.
    void Lay(uint64_t seed) {
        app().LoadSceneNow("Track");
        app().GetRandom().Seed(seed);
        driver_.RunFrames(1);
    }

    /// The preset that carries the id now.
    engine::SceneObject& WithId(int32_t id) {
        for (engine::SceneObject* preset : presets_)
            if (preset->GetComponent<track::EnviroSet>()->setId == id) return *preset;
        ADD_FAILURE() << "no preset has id " << id;
        return *presets_.back();
    }

    static engine::Vector3 Position(const engine::SceneObject& segment) {
        return segment.GetTransform().Position();
    }
    /// Where the segment ends, from its authored length.
    static float EndZ(const engine::SceneObject& segment) {
        return Position(segment).z + segment.GetComponent<engine::BoxCollider>()->size.z;
    }

    /// Every preset's position and id, to show that nothing changed.
    std::vector<std::pair<engine::Vector3, int32_t>> Layout() const {
        std::vector<std::pair<engine::Vector3, int32_t>> out;
        for (const engine::SceneObject* preset : presets_)
            out.emplace_back(Position(*preset), preset->GetComponent<track::EnviroSet>()->setId);
        return out;
    }

    int environmentLayer_ = -1;
    framework::IntEvent exits_;
    framework::GameEvent playerFinished_;
    framework::FloatVariable speed_;
    ExitLog exitLog_;
    engine::SceneObject* start_ = nullptr;
    std::vector<engine::SceneObject*> presets_;
    LevelController* level_ = nullptr;
    engine::HeadlessDriver driver_;  // last: its app unsubscribes from the assets above
};

// --- Layout at scene start --------------------------------------------------------------------

TEST_F(LevelControllerTest, PresetsStandEndToEndBehindTheStartInAnOrderDrawnFromTheSharedRandom) {
    std::set<std::string> orders;
    for (uint64_t seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        Lay(seed);
        // The order the shared generator gives: three draws from the remaining candidates.
        engine::Random replay(seed);
        std::vector<std::string> candidates{"A", "B", "C"}, expected;
        while (!candidates.empty()) {
            const auto i = replay.Range(0, static_cast<int32_t>(candidates.size()));
            expected.push_back(candidates[i]);
            candidates.erase(candidates.begin() + i);
        }
        std::string order;
        ASSERT_EQ(level_->enviroSets.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            const engine::SceneObject& segment = level_->enviroSets[k]->Object();
            order += segment.Name();
            EXPECT_EQ(segment.Name(), expected[k]);
            EXPECT_EQ(level_->enviroSets[k]->setId, static_cast<int32_t>(k + 1));
            const float z = k == 0 ? kStartLength : EndZ(level_->enviroSets[k - 1]->Object());
            EXPECT_EQ(Position(segment), (engine::Vector3{2.0f, 1.0f, z}));
        }
        orders.insert(order);
        EXPECT_EQ(level_->lastSetId, 3);
        EXPECT_EQ(Position(*presets_[3]), kParked);
        EXPECT_EQ(Position(*start_), kStartPosition);
    }
    EXPECT_EQ(orders.size(), 6u) << "every order can come up";
}

TEST_F(LevelControllerTest, AnIncompleteTrackIsReportedAndNothingIsLaid) {
    const struct {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"two presets", [this] { level_->enviroPresets.resize(2); }},
        {"a preset without EnviroSet",
         [this] { app().DestroyImmediate(*presets_[1]->GetComponent<track::EnviroSet>()); }},
        {"a start without EnviroSet",
         [this] { app().DestroyImmediate(*start_->GetComponent<track::EnviroSet>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().LoadSceneNow("Track");
        c.breakIt();
        engine::LogCapture logs;
        driver_.RunFrames(1);
        EXPECT_TRUE(logs.Contains("needs a start segment and 3 presets, each with an EnviroSet"));
        EXPECT_TRUE(level_->enviroSets.empty());
        EXPECT_EQ(level_->lastSetId, 0);
        for (const engine::SceneObject* preset : presets_) EXPECT_EQ(Position(*preset), kParked);
    }
}

// --- Recycling --------------------------------------------------------------------------------

TEST_F(LevelControllerTest, ALeftPresetMovesToTheEndOfTheFrontOneWithTheNextId) {
    Lay(7);
    // Seven exits in the order the cars leave them: the row cycles through its first order.
    const std::vector<std::string> firstOrder{WithId(1).Name(), WithId(2).Name(), WithId(3).Name()};
    for (int32_t n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        engine::SceneObject& leaving = WithId(n);
        EXPECT_EQ(leaving.Name(), firstOrder[(n - 1) % 3]);
        const float frontEnd = EndZ(WithId(n + 2));
        const auto before = Layout();
        exits_.Raise(n);
        EXPECT_EQ(Position(leaving), (engine::Vector3{2.0f, 1.0f, frontEnd}));
        EXPECT_EQ(leaving.GetComponent<track::EnviroSet>()->setId, n + 3);
        EXPECT_EQ(level_->lastSetId, n + 3);
        // The other segments stay where they are.
        const auto after = Layout();
        for (size_t k = 0; k < presets_.size(); ++k) {
            if (presets_[k] != &leaving) {
                EXPECT_EQ(after[k], before[k]) << presets_[k]->Name();
            }
        }
    }
}

TEST_F(LevelControllerTest, ExitsThatFindNoPlacedSegmentOrComeTooLateMoveNothing) {
    const struct {
        const char* name;
        std::function<void()> before;
        int32_t exitId;
    } cases[] = {
        {"the start segment", [] {}, 0},
        {"an id already replaced", [this] { exits_.Raise(1); }, 1},
        {"an id not given yet", [] {}, 4},
        {"after the player's finish", [this] { playerFinished_.Raise(); }, 1},
        {"while disabled", [this] { level_->SetEnabled(false); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(3);
        c.before();
        const auto layout = Layout();
        const int32_t lastSetId = level_->lastSetId;
        exits_.Raise(c.exitId);
        EXPECT_EQ(Layout(), layout);
        EXPECT_EQ(level_->lastSetId, lastSetId);
        EXPECT_EQ(Position(*start_), kStartPosition);
    }
}

// A rigid-body car driven by its speed variable through the streamed track: it always has track
// ahead until the player's finish freezes the row.
TEST_F(LevelControllerTest, ADrivingCarAlwaysHasTrackAheadUntilThePlayerFinishes) {
    exits_.AddListener(engine::Action<int32_t>::Of<&ExitLog::Record>(&exitLog_));
    Lay(11);
    // Filled while inactive, so that its hooks find the fields set.
    engine::SceneObject& car = app().ActiveScene()->CreateObject("Car");
    car.SetActive(false);
    car.GetTransform().SetPosition({2.0f, 1.0f, 5.0f});
    car.AddComponent<engine::Rigidbody>();
    car.AddComponent<engine::BoxCollider>();
    auto& body = car.AddComponent<car::CarController>();
    body._onCarExitEnviroSetup = &exits_;
    body.carSpeed = &speed_;
    car.SetActive(true);
    speed_.SetValue(100.0f);  // 50 world units per second

    const auto frontEnd = [&] { return EndZ(WithId(level_->lastSetId)); };
    for (int frame = 0; frame < 80; ++frame) {  // 20 s, about ten times the row's length
        driver_.RunFrames(1);
        ASSERT_GT(frontEnd() - Position(car).z, 0.0f) << "frame " << frame;
    }
    const std::vector<int32_t>& ids = exitLog_.ids;
    const auto movedBySegments = [&] {
        return std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id > 0; });
    };
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 0);  // the start segment, left once and for good
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 1);
    EXPECT_GT(movedBySegments(), 10);
    EXPECT_EQ(level_->lastSetId, 3 + movedBySegments());

    playerFinished_.Raise();
    const int32_t frozenAt = level_->lastSetId;
    driver_.RunFrames(20);
    EXPECT_EQ(level_->lastSetId, frozenAt);
    EXPECT_LT(frontEnd(), Position(car).z) << "the car drives off the frozen row";
}

}  // namespace
}  // namespace race

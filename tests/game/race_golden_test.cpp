#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "car/drivetrain_settings.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "framework/game_event.h"
#include "framework/raise_observer.h"
#include "game/game_assets.h"
#include "game/scenes/scene_names.h"
#include "game/sim/driver_profile.h"
#include "game/sim/race_trace.h"
#include "tools/sim/race_run.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

// 64-bit FNV-1a over the exact bits of each value, byte by byte from the lowest, so the hash is
// the same on every run and machine that computes the same numbers.
class StableHash {
public:
    void Bits(uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Add(float v) { Bits(std::bit_cast<uint32_t>(v), 4); }
    void Add(double v) { Bits(std::bit_cast<uint64_t>(v), 8); }
    void Add(int64_t v) { Bits(static_cast<uint64_t>(v), 8); }
    void Add(std::string_view text) {
        Add(static_cast<int64_t>(text.size()));
        for (char c : text) Byte(static_cast<uint8_t>(c));
    }
    uint64_t Value() const { return hash_; }

private:
    void Byte(uint8_t b) {
        hash_ ^= b;
        hash_ *= 0x100000001b3ull;
    }
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Every raise of every event and variable, in order, with its value: what a trace line lists.
class RaiseHasher : public framework::RaiseObserver {
public:
    explicit RaiseHasher(StableHash& hash) : hash_(hash) { Set(this); }
    ~RaiseHasher() override { Set(nullptr); }
    RaiseHasher(const RaiseHasher&) = delete;
    RaiseHasher& operator=(const RaiseHasher&) = delete;

    void OnRaised(const framework::GameEvent& event) override { hash_.Add(event.Name()); }
    void OnRaisedValue(const framework::GameEvent& event,
                       const framework::RaisedValue& value) override {
        using Kind = framework::RaisedValue::Kind;
        hash_.Add(event.Name());
        hash_.Add(static_cast<int64_t>(value.kind));
        switch (value.kind) {
            case Kind::None:
                break;
            case Kind::Bool:
                hash_.Add(static_cast<int64_t>(value.boolValue));
                break;
            case Kind::Int:
                hash_.Add(value.intValue);
                break;
            case Kind::Float:
                hash_.Add(value.floatValue);
                break;
            case Kind::Text:
                hash_.Add(value.text);
                break;
        }
    }

private:
    StableHash& hash_;
};

void AddCar(StableHash& hash, const CarSample& car) {
    hash.Add(car.z);
    hash.Add(car.speed);
    hash.Add(car.rpm);
    hash.Add(static_cast<int64_t>(car.gear));
}

// The race "redline sim --race 4 --seed 99" runs, hashed frame by frame: both cars and every
// raise of each frame, then the launch and the finishing list. Any change of what the
// simulation does, however small, changes the hash.
//
// To refresh the expected value deliberately, only when a change of the simulation is meant:
// run game_tests --gtest_filter='RaceGoldenTest.*', check that the race still reads right
// (redline sim --race 4 --seed 99), and paste the hash the failure prints below.
constexpr uint64_t kRaceFourSeed99 = 0xf89a1af7f766f697ull;

TEST(RaceGoldenTest, RaceFourSeed99RunsFrameForFrameAsRecorded) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    const TemporaryFolder data("redline-golden");

    RaceRunSetup setup;  // what redline sim runs by default, the good driver
    setup.race = 4;
    setup.seed = 99;
    setup.dataDir = data.Path();
    setup.profile = *FixedProfile("good", db.Get<car::DrivetrainSettings>("player"));
    setup.runOnAfterFinish = 1.5;

    StableHash hash;
    int64_t frames = 0;
    RaceRunResult run;
    {
        const RaiseHasher raises(hash);
        run = RunRace(db, setup, [&](engine::App& app, double t) {
            const engine::Scene& scene = *app.ActiveScene();
            hash.Add(app.GetTime().FrameCount());
            hash.Add(t);
            AddCar(hash, PlayerSample(*scene.Find(kPlayerCar)));
            AddCar(hash, OpponentSample(*scene.Find(kOpponentCar)));
            ++frames;
        });
    }
    hash.Add(LaunchOutcomeName(run.launch));
    for (const race::RaceResult& r : run.results) {
        hash.Add(r.carName);
        hash.Add(r.time);
        hash.Add(static_cast<int64_t>(r.isPlayerCar));
    }

    ASSERT_TRUE(run.finished);
    char printed[19];
    std::snprintf(printed, sizeof printed, "0x%016llx",
                  static_cast<unsigned long long>(hash.Value()));
    EXPECT_EQ(hash.Value(), kRaceFourSeed99)
        << "the race's trace hash is now " << printed << " over " << frames << " frames ("
        << LaunchOutcomeName(run.launch) << " launch, player " << run.playerTime << " s, opponent "
        << run.opponentTime << " s)";
}

}  // namespace
}  // namespace game

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "track/enviro_set.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace race {

/// Streams the track: lays three segment presets end to end after the start segment in a random
/// order, then moves each preset a car leaves to the far end of the row, until the player finishes.
/// Nothing is created or destroyed during a race.
class LevelController : public engine::Component {
public:
    /// Number of presets laid and recycled; further entries of enviroPresets are ignored.
    static constexpr int kPresetCount = 3;

    /// A car has left the segment whose id is the argument.
    framework::IntEvent* _onCarExitEnviroSetup = nullptr;
    /// Stops the recycling.
    framework::GameEvent* _onPlayerFinishedRace = nullptr;
    /// The fixed first segment; its EnviroSet id is one never given out (0 or below).
    engine::SceneObject* startEnviroPreset = nullptr;
    /// The interchangeable presets, each with an EnviroSet.
    std::vector<engine::SceneObject*> enviroPresets;
    /// The placed presets in placement order.
    std::vector<track::EnviroSet*> enviroSets;
    /// The last id given out: the segment carrying it is the front one.
    int32_t lastSetId = 0;
    /// Recycling is on.
    bool reallocateEnviro = true;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Start() override { PrepareEnvironment(); }

private:
    void PrepareEnvironment();
    void OnCarExitEnviroSetup(int32_t setId);
    void OnPlayerFinishedRace() { reallocateEnviro = false; }
    /// The first placed segment carrying lastSetId.
    track::EnviroSet* GetLastEnviroSet() const;
    /// Where the front segment ends: the start segment's end before anything is placed.
    engine::Vector3 GetLastEnviroEndPoint() const;
    /// Puts the segment at the front of the row and gives it the next id.
    void PlaceAtFront(track::EnviroSet& set);
};

}  // namespace race

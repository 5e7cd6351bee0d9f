/*
 * Lays the presets in a random row after the start segment and keeps the row going by moving the
 * segment a car has left to its front. Ids tie the steps together: PlaceAtFront gives out
 * increasing ones, and the segment carrying lastSetId marks where the next one goes. With
 * lastSetId starting at 0, the row gets ids 1, 2 and 3; leaving 1 moves that segment behind 3 as
 * 4.
 */
#include "race/level_controller.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace race {
namespace {

track::EnviroSet* SegmentOf(const engine::SceneObject* object) {
    return object ? object->GetComponent<track::EnviroSet>() : nullptr;
}

}  // namespace

void LevelController::PrepareEnvironment() {
    // Checked up front, so a broken layout is reported with nothing half laid.
    bool complete = SegmentOf(startEnviroPreset) && enviroPresets.size() >= kPresetCount;
    // Testing complete first stops the loop at the first bad preset, and keeps it from indexing a
    // list that is too short.
    for (size_t i = 0; complete && i < kPresetCount; ++i) complete = SegmentOf(enviroPresets[i]);
    if (!complete) {
        std::string message = Describe();
        message.append(" needs a start segment and ")
            .append(std::to_string(kPresetCount))
            .append(" presets, each with an EnviroSet");
        throw std::logic_error(message);
    }
    std::array<size_t, kPresetCount> candidates{0, 1, 2};
    int32_t remaining = kPresetCount;
    enviroSets.reserve(kPresetCount);
    while (remaining > 0) {
        // Draws without repeats from the first remaining candidates: drawing index 0 from {0, 1,
        // 2} leaves {1, 2} for the next turn.
        const int32_t i = GetRandom().Range(0, remaining);
        track::EnviroSet& set = *SegmentOf(enviroPresets[candidates[i]]);
        // Removing candidates[i] keeps the order of the others.
        for (int32_t k = i + 1; k < remaining; ++k) candidates[k - 1] = candidates[k];
        --remaining;
        // Placed before it is listed, because an empty enviroSets is what makes the first preset
        // start at the start segment's end.
        PlaceAtFront(set);
        enviroSets.push_back(&set);
    }
}

void LevelController::OnCarExitEnviroSetup(int32_t setId) {
    if (!reallocateEnviro) return;
    for (track::EnviroSet* set : enviroSets) {
        // An id that no placed segment carries, such as the start segment's or one already
        // replaced by recycling, moves nothing.
        if (set->setId != setId) continue;
        PlaceAtFront(*set);
        return;
    }
}

void LevelController::PlaceAtFront(track::EnviroSet& set) {
    // The end point is taken before the segment moves or changes its id.
    set.GetTransform().SetPosition(GetLastEnviroEndPoint());
    ++lastSetId;
    set.setId = lastSetId;
}

// Searches by id because recycling leaves the vector's order alone, so the front segment need not
// be its last entry.
track::EnviroSet* LevelController::GetLastEnviroSet() const {
    for (track::EnviroSet* set : enviroSets)
        if (set->setId == lastSetId) return set;
    return nullptr;
}

engine::Vector3 LevelController::GetLastEnviroEndPoint() const {
    if (enviroSets.empty()) return SegmentOf(startEnviroPreset)->GetSetupEndPoint();
    track::EnviroSet* last = GetLastEnviroSet();
    if (!last) throw std::logic_error(Describe() + " has no placed segment with the last id");
    return last->GetSetupEndPoint();
}

std::span<const engine::AssetField> LevelController::AssetFields() const {
    // Static, since the returned span only refers to the table and must stay valid after the call.
    static const engine::AssetField fields[] = {
        engine::Required<&LevelController::_onCarExitEnviroSetup>("_onCarExitEnviroSetup"),
        engine::Required<&LevelController::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
    };
    return fields;
}

std::span<const engine::Subscription> LevelController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&LevelController::_onCarExitEnviroSetup,
                   &LevelController::OnCarExitEnviroSetup>(),
        engine::On<&LevelController::_onPlayerFinishedRace,
                   &LevelController::OnPlayerFinishedRace>(),
    };
    return subscriptions;
}

}  // namespace race

#pragma once

#include <cstdint>
#include <string_view>

#include "framework/raise_observer.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

/// A running hash of what a race is, frame by frame: every shared event and variable raised, in
/// order, with its value, and after each frame both cars' position, speed, RPM and gear. Two runs
/// agree on a frame's value only when they agree on everything up to it, so the first frame whose
/// values differ is where two runs part. While it lives it is the raise observer, and passes every
/// raise on to the one installed before it.
class RaceStateHash : public framework::RaiseObserver {
public:
    RaceStateHash();
    ~RaceStateHash() override;
    RaceStateHash(const RaceStateHash&) = delete;
    RaceStateHash& operator=(const RaceStateHash&) = delete;

    /// Finds the cars of the race's scene; a scene without them hashes only its raises.
    void Follow(const engine::Scene& scene);
    /// Adds the cars as they stand and returns the value of the frame that just ended.
    uint32_t EndFrame();

    void OnRaised(const framework::GameEvent& event) override;
    void OnRaisedValue(const framework::GameEvent& event,
                       const framework::RaisedValue& value) override;

private:
    void Bits(uint64_t bits, int bytes);
    void Text(std::string_view text);
    void Car(const engine::SceneObject* car, bool player);

    framework::RaiseObserver* previous_;
    const engine::SceneObject* player_ = nullptr;
    const engine::SceneObject* opponent_ = nullptr;
    uint64_t hash_ = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
};

}  // namespace game

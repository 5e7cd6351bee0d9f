#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // An event name's text as Text hashes it, for any hash before it. FNV-1a's xor reaches only
    // the low byte, so hashing the text from h is hashing it from h's low byte alone plus the
    // rest of h times the prime to the text's length: a table of 256 finished hashes and that
    // power take the place of a multiplication per byte.
    struct NameTable {
        const void* event = nullptr;  // nullptr marks a free slot
        const char* text = nullptr;   // the event's name as it was when the slot was taken
        size_t size = 0;
        uint32_t raises;  // byte by byte so far
        bool built = false;
        uint64_t power;
        uint64_t fromLowByte[256];
    };
    static constexpr size_t kTables = 32;  // a race raises about twenty names
    static constexpr uint32_t kRaisesForTable = 32;

    void Bits(uint64_t bits, int bytes);
    void Text(std::string_view text);
    void Name(const framework::GameEvent& event);
    void Car(const engine::SceneObject* car, bool player);

    framework::RaiseObserver* previous_;
    const engine::SceneObject* player_ = nullptr;
    const engine::SceneObject* opponent_ = nullptr;
    uint64_t hash_ = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
    std::unique_ptr<NameTable[]> tables_;    // open addressing by the event's address
    size_t tablesUsed_ = 0;
};

}  // namespace game

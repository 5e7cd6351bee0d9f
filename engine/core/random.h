#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's one shared uniform generator. Seeding it replays every random draw of a run.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) { Seed(seed); }

    void Seed(uint64_t seed);
    /// A seed from the system's entropy source, for runs that were given none.
    static uint64_t FreshSeed();

    // Every draw below takes exactly one number from the generator, whatever its arguments.

    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// An integer in [min, max): the upper end is excluded; min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    /// A float in [0, 1], both ends included.
    float Value();

private:
    std::mt19937 engine_;
};

}  // namespace engine

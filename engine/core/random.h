#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's one shared uniform generator. Seeding it replays every random draw of a run.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) { Seed(seed); }

    void Seed(uint64_t seed);
    /// The seed given last (5489 for a default-made generator).
    uint64_t LastSeed() const { return seed_; }
    /// Draws taken since the last seeding: with LastSeed, where the generator stands.
    uint64_t Draws() const { return draws_; }
    /// Moves on by n draws, as n calls would.
    void Skip(uint64_t n);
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
    uint32_t Draw() {
        ++draws_;
        return engine_();
    }

    std::mt19937 engine_;
    uint64_t seed_ = 0;
    uint64_t draws_ = 0;
};

}  // namespace engine

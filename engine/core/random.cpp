#include "engine/core/random.h"

namespace engine {

uint64_t Random::FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

void Random::Seed(uint64_t seed) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    engine_.seed(seq);
    seed_ = seed;
    draws_ = 0;
}

void Random::Skip(uint64_t n) {
    engine_.discard(n);
    draws_ += n;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    const uint32_t bits = Draw() >> 8;
    return static_cast<float>(bits) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    // Drawn even when the ends are equal: a replay depends on every call taking one draw.
    const float t = Value();
    if (min == max) return min;  // exactly, where the weighting below may round
    // Weighting both ends reaches each exactly, where min + (max - min) * t can miss max by an ulp.
    return (1.0f - t) * min + t * max;
}

int32_t Random::Range(int32_t min, int32_t max) {
    // One draw whatever the ends, so that a replay never depends on them.
    const uint32_t draw = Draw();
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // The draw scaled onto the span by a multiply: never a second draw, at a bias below
    // span / 2^32 that no game range comes near.
    const uint64_t product = static_cast<uint64_t>(draw) * span;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(product >> 32));
}

}  // namespace engine

#include "engine/core/random.h"

namespace engine {

uint64_t Random::FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

void Random::Seed(uint64_t seed) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    engine_.seed(seq);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    const uint32_t bits = engine_() >> 8;
    return static_cast<float>(bits) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    if (min == max) return min;
    // Weighting both ends reaches each exactly, where min + (max - min) * t can miss max by an ulp.
    const float t = Value();
    return (1.0f - t) * min + t * max;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    uint64_t product = static_cast<uint64_t>(engine_()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(engine_()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(product >> 32));
}

}  // namespace engine

#pragma once

#include "engine/core/asset.h"

namespace engine {

/// A sound by name: the window backend synthesises the samples for each name, so the model
/// needs no sample data, only what a source must know to play it.
class AudioClip final : public Asset {
public:
    using Asset::Asset;

    /// Seconds of one pass through the clip; 0 or less means it has no end of its own.
    float length = 0.0f;
    /// Made to repeat seamlessly (an engine loop, a music bed); a source's own flag decides
    /// whether it does.
    bool loop = false;
};

}  // namespace engine

#pragma once

#include "engine/core/asset.h"

namespace dialogue {

/// A sound asset known by its name; playing it is the business of whoever hears the clip event.
class AudioClip final : public engine::Asset {
public:
    using engine::Asset::Asset;
};

}  // namespace dialogue

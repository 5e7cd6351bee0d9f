#pragma once

#include "career/economy.h"
#include "engine/core/asset.h"

namespace career {

/// The career's numbers as authored (assets/economy.json), one asset for the whole game.
class EconomySettings final : public engine::Asset {
public:
    using engine::Asset::Asset;

    Economy economy;
};

}  // namespace career

#pragma once

#include "engine/core/asset.h"

namespace quests {

/// An item kind with no data of its own; inventories count it by identity.
class InventoryItem final : public engine::Asset {
public:
    using engine::Asset::Asset;
};

}  // namespace quests

#include "engine/render/box_visuals.h"

#include <algorithm>

#include "engine/render/box_visual.h"

namespace engine {

BoxVisuals::BoxVisuals(App&) {
    // A race's scenery is a few hundred boxes; switching some off and on should not reach the heap.
    live_.reserve(1024);
}

void BoxVisuals::Add(BoxVisual& box) {
    box.liveSlot_ = live_.size();
    live_.push_back(&box);
}

void BoxVisuals::Remove(BoxVisual& box) {
    const size_t slot = box.liveSlot_;
    if (slot >= live_.size() || live_[slot] != &box) return;
    if (slot + 1 == live_.size()) {
        live_.pop_back();
    } else {
        live_[slot] = nullptr;
        ++holes_;
    }
}

std::span<BoxVisual* const> BoxVisuals::Live() const {
    if (holes_ != 0) {
        std::erase(live_, nullptr);
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveSlot_ = i;
        holes_ = 0;
    }
    return live_;
}

}  // namespace engine

#include "engine/render/box_visuals.h"

#include <algorithm>

namespace engine {

BoxVisuals::BoxVisuals(App&) {
    // A race's scenery is a few hundred boxes; switching some off and on should not reach the heap.
    live_.reserve(1024);
}

void BoxVisuals::Add(BoxVisual& box) {
    live_.push_back(&box);
}

void BoxVisuals::Remove(BoxVisual& box) {
    std::erase(live_, &box);
}

}  // namespace engine

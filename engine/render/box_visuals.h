#pragma once

#include <span>
#include <vector>

#include "engine/core/app_service.h"

namespace engine {

class App;
class BoxVisual;

/// The app's live box visuals (enabled, on active objects), in the order they were enabled.
class BoxVisuals final : public AppService {
public:
    explicit BoxVisuals(App& app);

    /// Appends a box that has just been enabled.
    void Add(BoxVisual& box);
    /// Removes a box that has been disabled or destroyed.
    void Remove(BoxVisual& box);

    std::span<BoxVisual* const> Live() const;

private:
    // A removed box leaves a hole, closed when the list is next read: a scene's boxes go one by
    // one, and closing each hole at once made unloading quadratic. mutable for that closing.
    mutable std::vector<BoxVisual*> live_;
    mutable size_t holes_ = 0;
};

}  // namespace engine

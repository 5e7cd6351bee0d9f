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

    std::span<BoxVisual* const> Live() const { return live_; }

private:
    std::vector<BoxVisual*> live_;
};

}  // namespace engine

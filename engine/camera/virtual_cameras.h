#pragma once

#include <vector>

#include "engine/core/app_service.h"

namespace engine {

class App;
class VirtualCamera;

/// The app's live virtual cameras (enabled, on active objects), in the order they were enabled.
class VirtualCameras final : public AppService {
public:
    explicit VirtualCameras(App& app);

    /// Appends a camera that has just been enabled.
    void Add(VirtualCamera& camera);
    /// Removes a camera that has been disabled or destroyed.
    void Remove(VirtualCamera& camera);

    /// The camera of highest priority; among equals the one enabled last. nullptr when none.
    VirtualCamera* Highest() const;
    const std::vector<VirtualCamera*>& Live() const { return live_; }

private:
    std::vector<VirtualCamera*> live_;
};

}  // namespace engine

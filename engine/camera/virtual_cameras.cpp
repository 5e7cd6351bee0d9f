#include "engine/camera/virtual_cameras.h"

#include <algorithm>

#include "engine/camera/virtual_camera.h"

namespace engine {

VirtualCameras::VirtualCameras(App&) {
    // Cameras switched on and off in a running scene should not reach the heap.
    live_.reserve(8);
}

void VirtualCameras::Add(VirtualCamera& camera) {
    live_.push_back(&camera);
}

void VirtualCameras::Remove(VirtualCamera& camera) {
    std::erase(live_, &camera);
}

VirtualCamera* VirtualCameras::Highest() const {
    VirtualCamera* best = nullptr;
    // >= lets a later-enabled camera win a tie.
    for (VirtualCamera* camera : live_)
        if (!best || camera->priority >= best->priority) best = camera;
    return best;
}

}  // namespace engine

#pragma once

namespace engine {

/// Base of the pointer handler interfaces. A component carrying any of them makes its object's
/// rectangle hittable; events go to the first object from the hit one upwards that has a
/// handler for the event, and to every enabled handler component on that object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
};

}  // namespace engine

#pragma once

namespace engine {

class BoxCollider;

/// Implemented by components that want to hear when a trigger volume and another collider start
/// or stop overlapping. Both objects of the pair are told, each with the other's collider.
class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}
};

}  // namespace engine

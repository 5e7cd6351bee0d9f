#pragma once

#include <vector>

#include "engine/core/app.h"
#include "engine/core/app_service.h"
#include "engine/core/kinds_by_type.h"
#include "engine/core/vector3.h"

namespace engine {

class BoxCollider;
class Rigidbody;

/// The app's physics: each physics step moves the enabled rigid bodies by their velocity, then
/// reports trigger overlaps that began or ended. A pair counts when one of its colliders is a
/// trigger and at least one of them moves with a rigid body. A collider that is disabled or
/// destroyed leaves its pairs without an exit call.
class PhysicsWorld : public AppService {
public:
    explicit PhysicsWorld(App& app);
    ~PhysicsWorld() override;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);

    /// One step: integrate, then trigger enter and exit callbacks.
    void Step(float dt);

    size_t OverlapCount() const { return overlaps_.size(); }

private:
    struct Pair {
        BoxCollider* a;
        BoxCollider* b;
        bool seen;
    };
    struct Event {
        BoxCollider* a;
        BoxCollider* b;
        bool enter;
    };

    void DetectTriggers();
    void Notify(BoxCollider& self, BoxCollider& other, bool enter);
    static uint32_t IsTriggerHandler(const Component& component);

    App& app_;
    App::HookId hook_;
    std::vector<Rigidbody*> bodies_;
    std::vector<BoxCollider*> colliders_;
    std::vector<Pair> overlaps_;
    struct Bounds {
        Vector3 min;
        Vector3 max;
        Rigidbody* body;
        bool trigger;
    };
    std::vector<Bounds> bounds_;  // of colliders_, by index, gathered once per step
    std::vector<Event> events_;   // reused each step, so a running race allocates nothing
    KindsByType<&PhysicsWorld::IsTriggerHandler> handlers_;  // a car carries dozens of components
};

}  // namespace engine

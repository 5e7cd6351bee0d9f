#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_handler.h"

namespace engine {

PhysicsWorld::PhysicsWorld(App& app) : app_(app) {
    // Room for a race's worth of colliders and overlaps, so that stepping never grows a list.
    colliders_.reserve(32);
    bounds_.reserve(32);
    overlaps_.reserve(32);
    events_.reserve(32);
    hook_ = app_.AddFrameHook(FramePhase::PhysicsStep,
                              [this] { Step(app_.GetTime().FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    app_.RemoveFrameHook(hook_);
}

void PhysicsWorld::Add(Rigidbody& body) {
    bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::Add(BoxCollider& collider) {
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(BoxCollider& collider) {
    std::erase(colliders_, &collider);
    std::erase_if(overlaps_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    // A pending callback about it must not run either.
    for (Event& e : events_)
        if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
}

void PhysicsWorld::Step(float dt) {
    for (Rigidbody* body : bodies_) body->Integrate(dt);
    DetectTriggers();
}

void PhysicsWorld::DetectTriggers() {
    events_.clear();
    for (Pair& p : overlaps_) p.seen = false;
    // What the pair test reads, once per collider rather than once per pair: the bounds walk the
    // parent chain. No callback runs before the pairs are all tested, so none of it changes.
    const size_t n = colliders_.size();
    bounds_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const BoxCollider& collider = *colliders_[i];
        Bounds& bounds = bounds_[i];
        collider.WorldBounds(bounds.min, bounds.max);
        bounds.body = collider.AttachedRigidbody();
        bounds.trigger = collider.isTrigger;
    }
    auto overlap = [](const Bounds& a, const Bounds& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y &&
               b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
    };
    for (size_t i = 0; i < n; ++i) {
        const Bounds& a = bounds_[i];
        for (size_t j = i + 1; j < n; ++j) {
            const Bounds& b = bounds_[j];
            // Two still colliders never meet: the common case of the track's segments.
            if (!a.body && !b.body) continue;
            if ((!a.trigger && !b.trigger) || a.body == b.body) continue;
            if (!overlap(a, b)) continue;
            BoxCollider* ca = colliders_[i];
            BoxCollider* cb = colliders_[j];
            auto it = std::find_if(overlaps_.begin(), overlaps_.end(), [&](const Pair& p) {
                return (p.a == ca && p.b == cb) || (p.a == cb && p.b == ca);
            });
            if (it != overlaps_.end()) {
                it->seen = true;
            } else {
                overlaps_.push_back({ca, cb, true});
                events_.push_back({ca, cb, true});
            }
        }
    }
    for (const Pair& p : overlaps_)
        if (!p.seen) events_.push_back({p.a, p.b, false});
    std::erase_if(overlaps_, [](const Pair& p) { return !p.seen; });

    // Callbacks may disable or destroy colliders: Remove blanks their pending events.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (!e.a || !e.b) continue;
        Notify(*e.a, *e.b, e.enter);
        if (events_[i].a && events_[i].b) Notify(*e.b, *e.a, e.enter);
    }
    events_.clear();
}

void PhysicsWorld::Notify(BoxCollider& self, BoxCollider& other, bool enter) {
    auto tell = [&](SceneObject& object) {
        const auto& components = object.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!handlers_.Of(*c) || !c->IsActiveAndEnabled()) continue;
            auto* handler = dynamic_cast<TriggerHandler*>(c);
            app_.Guarded(c, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
                if (enter)
                    handler->OnTriggerEnter(other);
                else
                    handler->OnTriggerExit(other);
            });
        }
    };
    tell(self.Object());
    Rigidbody* body = self.AttachedRigidbody();
    if (body && &body->Object() != &self.Object()) tell(body->Object());
}

uint32_t PhysicsWorld::IsTriggerHandler(const Component& component) {
    return dynamic_cast<const TriggerHandler*>(&component) ? 1u : 0u;
}

}  // namespace engine

/*
 * Turns changes of an object's own flag, destroyed state or parent into one effective active state
 * for its subtree, and runs component hooks on each flip. SetActive and SetParent change an input,
 * then RefreshActivation recomputes the state from parent to children. While the scene is being
 * built only the state is recorded and the hooks wait.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/app.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

App& SceneObject::GetApp() const {
    return scene_->GetApp();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->scene_ != scene_)
        throw std::invalid_argument("cannot parent \"" + Path() +
                                    "\" to an object of another scene");
    // Starts at the new parent itself, so an object cannot become its own parent either; both
    // checks throw before any link changes.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("cannot parent \"" + Path() + "\" to its own descendant");
    // Read before relinking, because world values are computed through the parent chain.
    const Vector3 position = transform_.Position();
    const Quaternion rotation = transform_.Rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
    }
    RefreshActivation();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_)
        if (child->name_ == name && !child->destroyed_) return child;
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    // Outdates GetComponent's remembered answer, including a remembered "none".
    ++componentsVersion_;
    GetApp().Register(c);
    if (activeInHierarchy_ && !scene_->IsBuilding()) ActivateComponents();
}

void SceneObject::RefreshActivation() {
    const bool shouldBeActive =
        activeSelf_ && !destroyed_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // An unchanged state ends the walk: under an inactive parent, switching a child on leaves it
    // inactive and its subtree untouched.
    if (shouldBeActive == activeInHierarchy_) return;
    // Set before the hooks run, so that a hook switching the object back ends the component loop.
    activeInHierarchy_ = shouldBeActive;
    if (!scene_->IsBuilding()) {
        if (shouldBeActive)
            ActivateComponents();
        else
            DeactivateComponents();
    }
    // Hooks may add or remove children: index, re-reading the size.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
}

void SceneObject::ActivateComponents() {
    App& app = GetApp();
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || c->withheld_) continue;
        if (!c->awoken_) {
            // Set before the call: an Awake that adds a component re-enters this loop and must not
            // run twice.
            c->awoken_ = true;
            app.Guarded(c, "Awake", [c] { c->Awake(); });
        }
        // Checked again because Awake may have disabled, destroyed or deactivated it, or a nested
        // pass already activated it.
        if (c->enabled_ && !c->activeFlag_ && activeInHierarchy_ && !c->destroyed_)
            c->BecomeActive(app);
    }
}

void SceneObject::DeactivateComponents() {
    App& app = GetApp();
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->activeFlag_) c->BecomeInactive(app);
        // Done for disabled components too, as their routines may still be running.
        app.Routines().StopAll(c);
    }
}

}  // namespace engine

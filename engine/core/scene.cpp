/*
 * Owns a scene's objects in a list kept in creation order. Every object remembers its slot, so
 * Release can take it out without a search, leaving a null that lookups skip. CloseHoles later
 * removes all nulls in one pass and renumbers the slots.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent && &parent->GetScene() != this)
        throw std::invalid_argument("cannot create \"" + name + "\" under \"" + parent->Path() +
                                    "\" of scene \"" + parent->GetScene().Name() + "\"");
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.sceneSlot_ = objects_.size() - 1;
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    // A new object starts out inactive in the hierarchy, so this call switches it on, unless its
    // parent is inactive.
    object.RefreshActivation();
    return object;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object && object->Name() == name && !object->IsDestroyed()) return object.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (object && !object->Parent() && !object->IsDestroyed()) roots.push_back(object.get());
    return roots;
}

// Returns nullptr if the recorded slot does not hold this object. Parent and child links are left
// untouched.
std::unique_ptr<SceneObject> Scene::Release(SceneObject* object) {
    const size_t slot = object->sceneSlot_;
    if (slot >= objects_.size() || objects_[slot].get() != object) return nullptr;
    ++holes_;
    return std::move(objects_[slot]);
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

// Shifts later objects down: with slots A, null, C, the object C moves from slot 2 to 1. Without
// the renumbering, Release would miss it.
void Scene::CloseHoles() const {
    if (holes_ == 0) return;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
    holes_ = 0;
}

}  // namespace engine

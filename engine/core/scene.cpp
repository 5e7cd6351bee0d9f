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
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    object.RefreshActivation();
    return object;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->Name() == name && !object->IsDestroyed()) return object.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (!object->Parent() && !object->IsDestroyed()) roots.push_back(object.get());
    return roots;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

}  // namespace engine

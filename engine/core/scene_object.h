#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace engine {

class App;
class Scene;

/// An object of a scene: a name, an active flag, a place in a hierarchy, a transform, a layer and
/// the components that give it behaviour. Made by Scene::CreateObject, ended by App::Destroy.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    App& GetApp() const;
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating enables the components of the subtree that became active; deactivating disables
    /// them and stops their routines.
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    /// Re-parents within the same scene (nullptr makes it a root). With worldPositionStays the
    /// world position and rotation are kept, otherwise the local ones.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    /// The first direct child with this name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    /// "Root/Child/Name", for messages.
    std::string Path() const;

    bool IsDestroyed() const { return destroyed_; }

    /// Adds a component. On an active object Awake and OnEnable run at once, except while a scene
    /// is being built, when they run after the builder has finished.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    /// The first component of type T (or derived from it) that is not destroyed, or nullptr.
    template <class T>
    T* GetComponent() const {
        // The last answer stands while no component came or went, unless it has been destroyed
        // since: no earlier component can have become a T, and destruction is for good.
        const std::type_info* type = &typeid(T);
        if (lastLookup_.type == type && lastLookup_.version == componentsVersion_) {
            if (lastLookup_.index == kNoComponent) return nullptr;
            Component* c = components_[lastLookup_.index].get();
            if (!c->IsDestroyed()) return ComponentCast<T>(c);
        }
        for (size_t i = 0; i < components_.size(); ++i) {
            const auto& c = components_[i];
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) {
                lastLookup_ = {type, componentsVersion_, i};
                return t;
            }
        }
        lastLookup_ = {type, componentsVersion_, kNoComponent};
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }

    /// Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// Changes whenever a component is added or removed, so that what is known about the
    /// components can be cached.
    uint32_t ComponentsVersion() const { return componentsVersion_; }

private:
    friend class App;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Brings the subtree's activeInHierarchy in line with its flags, running enable or disable
    // hooks.
    void RefreshActivation();
    void ActivateComponents();
    void DeactivateComponents();

    Scene* scene_;
    std::string name_;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    size_t sceneSlot_ = 0;  // its index in its scene's list of objects
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    uint32_t componentsVersion_ = 0;
    // GetComponent's last answer: per-frame code asks one object for the same kind again and
    // again, and a car carries dozens of components.
    static constexpr size_t kNoComponent = ~size_t{0};
    struct Lookup {
        const std::type_info* type = nullptr;
        uint32_t version = 0;
        size_t index = kNoComponent;
    };
    mutable Lookup lastLookup_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class App;

/// A loaded scene: owns its scene objects, in creation order.
class Scene {
public:
    Scene(App& app, std::string name) : app_(app), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    App& GetApp() const { return app_; }

    /// Creates an active object, as a root or under a parent of this scene.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// The first live object with this name, at any depth, in creation order; nullptr if none.
    SceneObject* Find(std::string_view name) const;
    /// The live objects without a parent, in creation order.
    std::vector<SceneObject*> RootObjects() const;
    /// Every object in creation order, destroyed ones included until they are freed.
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const {
        CloseHoles();
        return objects_;
    }

    /// True while its builder runs: lifecycle hooks wait until the builder is done.
    bool IsBuilding() const { return building_; }

private:
    friend class App;
    friend class SceneObject;

    // Takes an object out, leaving a hole in its slot: objects leave a scene in whole subtrees,
    // and closing each hole at once made unloading quadratic.
    std::unique_ptr<SceneObject> Release(SceneObject* object);
    void Adopt(std::unique_ptr<SceneObject> object);
    void CloseHoles() const;

    App& app_;
    std::string name_;
    // mutable: a look at the list closes its holes first.
    mutable std::vector<std::unique_ptr<SceneObject>> objects_;
    mutable size_t holes_ = 0;
    bool building_ = false;
};

}  // namespace engine

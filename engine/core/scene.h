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
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    /// True while its builder runs: lifecycle hooks wait until the builder is done.
    bool IsBuilding() const { return building_; }

private:
    friend class App;
    friend class SceneObject;

    std::unique_ptr<SceneObject> Release(SceneObject* object);
    void Adopt(std::unique_ptr<SceneObject> object);

    App& app_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool building_ = false;
};

}  // namespace engine

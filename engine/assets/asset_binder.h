#pragma once

#include "engine/assets/asset_database.h"

namespace engine {

class App;
class Component;
class Scene;

/// Fills the asset fields that components declare (Component::AssetFields) from a database, by
/// name. Each missing or mistyped asset is reported as one error line naming the file that should
/// hold it, the component and the field; a component left without a required asset is withheld:
/// disabled and never woken.
class AssetBinder {
public:
    explicit AssetBinder(const AssetDatabase& db) : db_(db) {}

    /// Binds every scene the app builds from now on, before its objects wake; installing again
    /// changes the database. The database must outlive the app.
    static void Install(App& app, const AssetDatabase& db);

    /// Binds every component of the scene.
    void Bind(Scene& scene) const;
    /// Fills the component's empty fields; returns false when a required one stays empty.
    bool Bind(Component& component) const;

private:
    const AssetDatabase& db_;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/asset_database.h"
#include "engine/core/asset_field.h"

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

    /// Hears every field a surveyed scene's components declare.
    using FieldVisitor = std::function<void(const Component&, const AssetField&)>;
    /// Surveys instead of binding, whatever is installed: every scene the app builds from now on
    /// hands each component's declared fields to visit and withholds every component, so that
    /// nothing in it wakes. Reads off what scenes need before any of them runs.
    static void Survey(App& app, FieldVisitor visit);
    /// Whether the app's scenes are built for a survey: a builder then asks nothing of the files
    /// that a running scene would (the save), since none of it will run.
    static bool Surveys(App& app);

    /// Binds every component of the scene.
    void Bind(Scene& scene) const;
    /// Fills the component's empty fields; returns false when a required one stays empty.
    bool Bind(Component& component) const;

    /// "UI_Dials._carSpeed on RaceScreen/Dials"
    static std::string Describe(const Component& component, const AssetField& field);
    /// "FILE has no asset "NAME" for WHO"
    static std::string MissingLine(std::string_view file, std::string_view asset,
                                   std::string_view who);
    /// "FILE: "NAME" is a GameEvent, but WHO takes a FloatVariable"
    static std::string OtherKindLine(std::string_view file, const Asset& asset,
                                     std::string_view who, const std::type_info& kind);

private:
    const AssetDatabase& db_;
};

}  // namespace engine

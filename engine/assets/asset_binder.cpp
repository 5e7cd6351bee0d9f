/*
 * Fills the asset fields that components declare from a database of named assets. Install hands
 * the database to a per-app service, whose scene-built hook runs the scene-wide Bind; that passes
 * over the components of every object and binds them one at a time. Each field ends up set, left
 * empty, or reported in one log line.
 */
#include "engine/assets/asset_binder.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/app_service.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

// "UI_Dials._carSpeed on RaceScreen/Dials"
std::string FieldOf(const Component& component, const AssetField& field) {
    std::string text = ShortTypeName(typeid(component));
    text.append(".").append(field.field).append(" on ").append(component.Object().Path());
    return text;
}

// The app's binding of built scenes: one hook, whichever database was installed last.
class BindingService : public AppService {
public:
    // The hook reads `db` when a scene is built, so a later Install applies to the next scene
    // without adding a second hook.
    explicit BindingService(App& app) {
        app.AddSceneBuiltHook([this](Scene& scene) {
            if (db) AssetBinder(*db).Bind(scene);
        });
    }
    const AssetDatabase* db = nullptr;
};

}  // namespace

void AssetBinder::Install(App& app, const AssetDatabase& db) {
    app.Service<BindingService>().db = &db;
}

void AssetBinder::Bind(Scene& scene) const {
    // Binding adds no objects, so the list stays as it is.
    for (const auto& object : scene.Objects())
        for (const auto& component : object->Components()) Bind(*component);
}

bool AssetBinder::Bind(Component& component) const {
    bool complete = true;
    for (const AssetField& field : component.AssetFields()) {
        // A field that is already set keeps its value, so binding twice changes nothing.
        if (field.isSet(component)) continue;
        // Looked up as plain Asset so that one of the wrong type is still found and can be told
        // from a missing one.
        Asset* asset = db_.Find<Asset>(field.asset);
        if (asset && field.set(component, *asset)) continue;
        // An optional field may lack its asset silently, but a mistyped asset is reported even
        // there.
        if (!asset && !field.required) continue;
        std::string line = db_.FileOf(field.asset, field.kind);
        if (asset)
            line.append(": \"")
                .append(field.asset)
                .append("\" is a ")
                .append(ShortTypeName(typeid(*asset)))
                .append(", but ")
                .append(FieldOf(component, field))
                .append(" takes a ")
                .append(ShortTypeName(field.kind));
        else
            line.append(" has no asset \"")
                .append(field.asset)
                .append("\" for ")
                .append(FieldOf(component, field));
        if (field.required) {
            line.append("; the component is disabled");
            complete = false;
        }
        Log::Error(line);
    }
    // Withheld only after the loop, so every faulty field gets its own line.
    if (!complete) component.Withhold();
    return complete;
}

}  // namespace engine

/*
 * Connects components to their data assets while a scene is being built. A hook on the app either
 * binds each built scene from the installed database or, when a survey is set, reports the
 * declared fields and withholds every component. Binding looks each field up by name, lets the
 * field accept or refuse the asset, and logs what could not be filled. The static text helpers
 * build those log lines.
 */
#include "engine/assets/asset_binder.h"

#include <string>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/app_service.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

// The app's binding of built scenes: one hook, whichever database was installed last.
class BindingService : public AppService {
public:
    explicit BindingService(App& app) {
        // The hook reads both members at the time a scene is built, so a later Install or Survey
        // takes effect without a second hook. With neither set, scenes are left alone.
        app.AddSceneBuiltHook([this](Scene& scene) {
            if (survey)
                Survey(scene);
            else if (db)
                AssetBinder(*db).Bind(scene);
        });
    }
    const AssetDatabase* db = nullptr;
    AssetBinder::FieldVisitor survey;

private:
    void Survey(Scene& scene) const {
        for (const auto& object : scene.Objects())
            for (const auto& component : object->Components()) {
                for (const AssetField& field : component->AssetFields()) survey(*component, field);
                component->Withhold();
            }
    }
};

}  // namespace

void AssetBinder::Install(App& app, const AssetDatabase& db) {
    app.Service<BindingService>().db = &db;
}

void AssetBinder::Survey(App& app, FieldVisitor visit) {
    app.Service<BindingService>().survey = std::move(visit);
}

bool AssetBinder::Surveys(App& app) {
    return static_cast<bool>(app.Service<BindingService>().survey);
}

void AssetBinder::Bind(Scene& scene) const {
    // Binding adds no objects, so the list stays as it is.
    for (const auto& object : scene.Objects())
        for (const auto& component : object->Components()) Bind(*component);
}

bool AssetBinder::Bind(Component& component) const {
    bool complete = true;
    for (const AssetField& field : component.AssetFields()) {
        // A field that already holds something is kept, so binding a component twice does not
        // replace its assets.
        if (field.isSet(component)) continue;
        // Looked up as the base type, so that an asset of the wrong kind can be told apart from a
        // missing one.
        Asset* asset = db_.Find<Asset>(field.asset);
        if (asset && field.set(component, *asset)) continue;
        // A missing optional asset is passed over silently. An optional one of the wrong kind is
        // still logged below, but does not disable the component.
        if (!asset && !field.required) continue;
        const std::string file = db_.FileOf(field.asset, field.kind);
        const std::string who = Describe(component, field);
        std::string line = asset ? OtherKindLine(file, *asset, who, field.kind)
                                 : MissingLine(file, field.asset, who);
        if (field.required) {
            line.append("; the component is disabled");
            complete = false;
        }
        Log::Error(line);
    }
    // Withheld only after the loop, so one pass reports every field that failed and not just the
    // first.
    if (!complete) component.Withhold();
    return complete;
}

std::string AssetBinder::Describe(const Component& component, const AssetField& field) {
    std::string text = ShortTypeName(typeid(component));
    text.append(".").append(field.field).append(" on ").append(component.Object().Path());
    return text;
}

std::string AssetBinder::MissingLine(std::string_view file, std::string_view asset,
                                     std::string_view who) {
    std::string line(file);
    return line.append(" has no asset \"").append(asset).append("\" for ").append(who);
}

std::string AssetBinder::OtherKindLine(std::string_view file, const Asset& asset,
                                       std::string_view who, const std::type_info& kind) {
    std::string line(file);
    return line.append(": \"")
        .append(asset.Name())
        .append("\" is a ")
        .append(ShortTypeName(typeid(asset)))
        .append(", but ")
        .append(who)
        .append(" takes a ")
        .append(ShortTypeName(kind));
}

}  // namespace engine

/*
 * Readies an app to load its scenes by name from one asset database.
 */
#include "game/scenes/game_scenes.h"

#include "engine/assets/asset_binder.h"
#include "game/ads/ads_placeholder.h"
#include "game/scenes/gameplay_scene.h"

namespace game {

void RegisterGameScenes(engine::App& app, const engine::AssetDatabase& db) {
    engine::AssetBinder::Install(app, db);
    // The menu and gameplay builders capture db by reference, so it must outlive their every load.
    RegisterMenuScene(app, db);
    RegisterGameplayScene(app, db);
    RegisterWorkshopScene(app, db);
    AdsPlaceholder::Register(app);
}

}  // namespace game

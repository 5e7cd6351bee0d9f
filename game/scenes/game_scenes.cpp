#include "game/scenes/game_scenes.h"

#include "engine/assets/asset_binder.h"
#include "game/scenes/gameplay_scene.h"

namespace game {

void RegisterGameScenes(engine::App& app, const engine::AssetDatabase& db, const RaceAssets& assets) {
    engine::AssetBinder::Install(app, db);
    RegisterMenuScene(app, assets);
    RegisterGameplayScene(app, db, assets);
    RegisterWorkshopScene(app, db);
}

}  // namespace game

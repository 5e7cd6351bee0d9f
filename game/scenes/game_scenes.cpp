#include "game/scenes/game_scenes.h"

#include "game/scenes/gameplay_scene.h"

namespace game {

void RegisterGameScenes(engine::App& app, const engine::AssetDatabase& db, const RaceAssets& assets) {
    RegisterMenuScene(app, assets);
    RegisterGameplayScene(app, assets);
    RegisterWorkshopScene(app, db);
}

}  // namespace game

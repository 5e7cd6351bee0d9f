#include "game/asset_needs.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "car/list_of_ai_setups.h"
#include "car/player_car.h"
#include "career/economy_settings.h"
#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_node_event.h"
#include "dialogue/dialogue_option_array_event.h"
#include "engine/assets/asset_binder.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "framework/int_variable.h"
#include "framework/string_event.h"
#include "game/scenes/game_scenes.h"
#include "game/sim/sim_driver.h"
#include "quests/quest.h"
#include "quests/quest_collection.h"
#include "quests/quest_event.h"
#include "race/race_results.h"
#include "race/time_slip.h"

namespace game {
namespace {

struct Need {
    std::string_view asset;
    const std::type_info* kind;
    bool (*fits)(const engine::Asset&);
    bool required;
    std::string who;
    // Where an absent one belongs, relative to the assets folder, when its kind does not say.
    const char* home = nullptr;
};

// A lookup by name. The code plays a sound only when it is there, so only a sound may be absent.
template <class T>
Need ByName(std::string_view asset, std::string who, const char* home = nullptr) {
    return {asset,
            &typeid(T),
            [](const engine::Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; },
            !std::is_same_v<T, engine::AudioClip>,
            std::move(who),
            home};
}

// What the scene builders look up by name instead of declaring a field: checked before the
// scenes are built for their survey.
std::vector<Need> LookedUpByBuilders() {
    using framework::GameEvent;
    constexpr const char* kQuests = "quests";
    constexpr const char* kDialogue = "dialogue/dialogue.json";
    return {
        ByName<GameEvent>("_onLaunchCountdownCompleted",
                          "the race screen, which hides the countdown at the launch"),
        ByName<GameEvent>("_onThrottleButtonPressed", "the race screen's throttle button"),
        ByName<GameEvent>("_onThrottleButtonReleased", "the race screen's throttle button"),
        ByName<GameEvent>("_onUpshift", "the race screen's upshift button"),
        ByName<framework::BoolVariable>("_isScrollInteractable",
                                        "the results screen's races button"),
        ByName<framework::IntVariable>("_currentRaceId",
                                       "the opponent's car, named and dressed as the race's setup"),
        ByName<car::PlayerCar>("_playerCar", "the player's car: its name, look and dial marks"),
        ByName<career::EconomySettings>("economy", "the player's car, fitted with its upgrades"),
        ByName<engine::AudioClip>("engine_loop", "the player car's engine sound"),
        ByName<engine::AudioClip>("engine_backfire", "the player car's exhaust pop"),
        ByName<framework::IntEvent>("_raceSelected", "the menu's race buttons"),
        ByName<engine::AudioClip>("music_loop", "the menu's music"),
        ByName<quests::Quest>("quest_tuneup", "the workshop", kQuests),
        ByName<quests::QuestCollection>("quests_workshop", "the workshop", kQuests),
        ByName<quests::QuestEvent>("_onQuestAccepted", "the workshop", kQuests),
        ByName<quests::QuestEvent>("_onQuestSelected", "the workshop", kQuests),
        ByName<GameEvent>("_onTyreChecked", "the workshop", kQuests),
        ByName<GameEvent>("_onMechanicPaid", "the workshop", kQuests),
        ByName<dialogue::DialogueGraph>("dialogue_mechanic", "the workshop",
                                        "dialogue/graphs/dialogue_mechanic.json"),
        ByName<dialogue::DialogueNodeEvent>("_nextDialogueNode", "the workshop", kDialogue),
        ByName<framework::StringEvent>("_showDialogueText", "the workshop", kDialogue),
        ByName<dialogue::DialogueOptionArrayEvent>("_showDialogueOptions", "the workshop",
                                                   kDialogue),
    };
}

// What the code running races and the game session looks up by name.
std::vector<Need> LookedUpByRuns() {
    return {
        ByName<framework::IntVariable>(
            "_currentRaceId", "the sim, the replays and the game session, which set the race"),
        ByName<framework::BoolVariable>("_isRaceFinished",
                                        "the sim and the replays, which wait for the finish"),
        ByName<race::RaceResults>(
            "_raceResults", "the sim, the replays and the game session, which read the results"),
        ByName<race::RaceSlips>("_raceSlips", "the sim, which prints the time slips"),
        ByName<car::PlayerCar>("_playerCar", "the driver profiles of the sim and the balance lab"),
        ByName<career::EconomySettings>(
            "economy", "the sim and the balance lab, which fit the player's car and pay the race"),
    };
}

Need FieldNeed(const engine::AssetField& field, std::string who) {
    return {field.asset, &field.kind, field.fits, field.required, std::move(who)};
}

// The fields that the components of every scene declare, read off a build of each scene in an
// app of its own in which every component is withheld, so that nothing wakes or touches a file.
std::vector<Need> DeclaredFields(const engine::AssetDatabase& db) {
    std::vector<Need> needs;
    {
        engine::App scratch;
        scratch.SetShown(false);
        scratch.KeepDataInMemory();
        engine::AssetBinder::Survey(
            scratch, [&needs](const engine::Component& component, const engine::AssetField& field) {
                std::string who = engine::AssetBinder::Describe(component, field);
                needs.push_back(FieldNeed(
                    field, who.append(" in ").append(component.Object().GetScene().Name())));
            });
        RegisterGameScenes(scratch, db);
        for (const std::string& scene : scratch.SceneNames()) scratch.LoadSceneNow(scene);
    }
    // The sim adds its driver to the running gameplay scene, outside any builder.
    const SimDriver sim;
    for (const engine::AssetField& field : sim.AssetFields()) {
        std::string who = "SimDriver.";
        needs.push_back(FieldNeed(field, who.append(field.field).append(", the sim's driver")));
    }
    return needs;
}

std::string FileFor(const Need& need, const engine::AssetDatabase& db, const std::string& root) {
    if (need.home && !db.Find<engine::Asset>(need.asset))
        return (std::filesystem::path(root) / need.home).string();
    return db.FileOf(need.asset, *need.kind);
}

// Throws for the first need the data cannot meet; adds the absent ones their users can do
// without to absent.
void Refuse(const std::vector<Need>& needs, const engine::AssetDatabase& db,
            const std::string& root, std::vector<const Need*>& absent) {
    for (const Need& need : needs) {
        const auto* asset = db.Find<engine::Asset>(need.asset);
        if (asset && need.fits(*asset)) continue;
        if (!asset && !need.required) {
            absent.push_back(&need);
            continue;
        }
        const std::string file = FileFor(need, db, root);
        throw std::runtime_error(
            asset ? engine::AssetBinder::OtherKindLine(file, *asset, need.who, *need.kind)
                  : engine::AssetBinder::MissingLine(file, need.asset, need.who));
    }
}

}  // namespace

void CheckAssetNeeds(const engine::AssetDatabase& db, const std::string& root) {
    std::vector<const Need*> absent;
    const std::vector<Need> byBuilders = LookedUpByBuilders();
    Refuse(byBuilders, db, root, absent);
    const std::vector<Need> fields = DeclaredFields(db);
    Refuse(fields, db, root, absent);
    const std::vector<Need> byRuns = LookedUpByRuns();
    Refuse(byRuns, db, root, absent);
    // Told once for each asset, after every need is known to be met, so that a refusal stays
    // the run's one line.
    std::set<std::string_view> told;
    for (const Need* need : absent) {
        if (!told.insert(need->asset).second) continue;
        std::string line =
            engine::AssetBinder::MissingLine(FileFor(*need, db, root), need->asset, need->who);
        engine::Log::Warning(line.append(
            *need->kind == typeid(engine::AudioClip) ? "; it stays silent" : "; it goes without"));
    }
}

}  // namespace game

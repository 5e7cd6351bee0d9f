#include "game/play/play_session.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "framework/action.h"
#include "game/game_assets.h"
#include "game/play/input_player.h"
#include "game/play/scene_journal.h"
#include "game/race_assets.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "dialogue/dialogue_option.h"
#include "dialogue/dialogue_option_array_event.h"
#include "framework/string_event.h"
#include "game/sim/race_trace.h"
#include "progress/user_preferences.h"

namespace game {
namespace {

// Without --exit-after a headless run ends this long after its last input, or at kIdleRun.
constexpr double kAfterLastInput = 5.0;
constexpr double kIdleRun = 60.0;

uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

// A headless run has no screen: what the dialogue shows goes to the log instead.
struct DialogueEcho {
    void OnText(const std::string& text) {
        line_.assign("dialogue: ").append(text);
        engine::Log::Info(line_);
    }
    void OnOptions(const std::vector<const dialogue::DialogueOption*>& options) {
        line_.assign("dialogue answers:");
        for (size_t i = 0; i < options.size(); ++i)
            line_.append(" ").append(std::to_string(i)).append(") ").append(options[i]->Text());
        engine::Log::Info(line_);
    }
    std::string line_;
};

// Which race the menu handed over, for the journal.
struct RaceChoice {
    int chosen = 0;
    void OnRaceSelected(int32_t race) { chosen = race; }
};

std::string DescribeRace(const RaceAssets& a, int race) {
    std::string line = "race ";
    line.append(std::to_string(race));
    const auto& results = a.raceResults->results;
    if (results.size() < 2) return line.append(", not finished");
    for (const race::RaceResult& r : results)
        line.append(", ").append(r.carName).append(" ").append(engine::FormatFixed(r.time, 2)).append(" s");
    return line.append(results.front().isPlayerCar ? ", won" : ", lost");
}

}  // namespace

int RunHeadlessPlay(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<InputAction> input;
    if (!options.input.empty()) {
        try {
            input = ReadInputScript(options.input);
        } catch (const std::invalid_argument& e) {
            err << "redline: " << e.what() << "\n";
            return 2;
        }
    }
    engine::AssetDatabase db;
    LoadGameAssets(db, options.assetsDir.empty() ? DefaultAssetsFolder(nullptr) : options.assetsDir);
    const RaceAssets assets = RaceAssets::From(db);

    engine::HeadlessDriver driver(options.dt);
    engine::App& app = driver.GetApp();
    if (!options.dataDir.empty()) app.SetDataFolder(options.dataDir);
    const uint64_t seed = options.seed ? *options.seed : FreshSeed();
    app.GetRandom().Seed(seed);
    RegisterGameScenes(app, db, assets);
    const std::string scene = options.scene.empty() ? kMenuScene : options.scene;
    if (!app.HasScene(scene)) {
        std::string known;
        for (const std::string& name : app.SceneNames()) known.append(known.empty() ? "" : ", ").append(name);
        err << "redline: no scene named \"" << scene << "\" (scenes: " << known << ")\n";
        return 2;
    }
    std::unique_ptr<RaceTrace> trace;
    if (!options.trace.empty()) trace = std::make_unique<RaceTrace>(options.trace);

    RaceChoice choice;
    assets.raceSelected->AddListener(framework::Action<int32_t>::Of<&RaceChoice::OnRaceSelected>(&choice));
    // The race of a gameplay scene is the one asked for when it was entered: "next" changes the
    // shared id before the scene is left.
    int race = 0;
    const auto enter = [&](const std::string& name) {
        if (name == kGameplayScene) race = assets.currentRaceId->Value();
    };
    SceneJournal journal(app, enter, [&](const std::string& name) -> std::string {
        if (name == kGameplayScene) return DescribeRace(assets, race);
        if (name == kWorkshopScene) return DescribeWorkshop(db);
        if (name == kMenuScene && choice.chosen > 0) return "race " + std::to_string(choice.chosen) + " chosen";
        return {};
    });
    DialogueEcho echo;
    auto& shownText = db.Get<framework::StringEvent>("_showDialogueText");
    auto& shownOptions = db.Get<dialogue::DialogueOptionArrayEvent>("_showDialogueOptions");
    shownText.AddListener(framework::Action<std::string>::Of<&DialogueEcho::OnText>(&echo));
    shownOptions.AddListener(
        framework::Action<std::vector<const dialogue::DialogueOption*>>::Of<&DialogueEcho::OnOptions>(&echo));
    app.LoadSceneNow(scene);
    journal.AfterFrame();

    const double exitAfter = options.exitAfter ? *options.exitAfter
                             : input.empty()   ? kIdleRun
                                               : input.back().seconds + kAfterLastInput;
    InputPlayer player(app, std::move(input));
    engine::Log::Info("play: seed " + std::to_string(seed));
    while (app.GetTime().TimeSinceStart() < exitAfter) {
        player.BeforeFrame();
        driver.RunFrames(1);
        journal.AfterFrame();
        if (trace) {
            const engine::Scene* active = app.ActiveScene();
            const engine::SceneObject* playerCar = active ? active->Find("PlayerCar") : nullptr;
            const engine::SceneObject* opponent = active ? active->Find("PoliceCar") : nullptr;
            trace->EndFrame(app.GetTime().FrameCount(), app.GetTime().TimeSinceStart(),
                            playerCar ? PlayerSample(assets, *playerCar) : CarSample{},
                            opponent ? OpponentSample(*opponent) : CarSample{});
        }
    }
    journal.Finish();
    shownText.RemoveListener(framework::Action<std::string>::Of<&DialogueEcho::OnText>(&echo));
    shownOptions.RemoveListener(
        framework::Action<std::vector<const dialogue::DialogueOption*>>::Of<&DialogueEcho::OnOptions>(&echo));
    assets.raceSelected->RemoveListener(framework::Action<int32_t>::Of<&RaceChoice::OnRaceSelected>(&choice));

    for (const std::string& line : journal.Lines()) out << line << "\n";
    const auto* prefs = app.FindObjectOfType<progress::UserPreferences>(true);
    const std::string save = prefs ? prefs->SavePath() : app.DataFolder() + progress::UserPreferences().userPreferencesFile;
    out << "save file: " << save << (std::filesystem::exists(save) ? "" : " (not written)") << "\n";
    return 0;
}

}  // namespace game

#include "game/scenes/menu_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "audio_camera/music_controller.h"
#include "engine/assets/asset_binder.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "framework/bool_variable.h"
#include "game/game_assets.h"
#include "game/scenes/menu_entry.h"
#include "game/scenes/palette.h"
#include "game/scenes/quit_offer.h"
#include "game/scenes/ui_build.h"
#include "menus/main_menu_controller.h"
#include "menus/ui_back_to_stage_select.h"
#include "menus/ui_main_menu_background.h"
#include "menus/ui_quit_confirm.h"
#include "menus/ui_race_element.h"
#include "menus/ui_reset_progress.h"
#include "menus/ui_select_race.h"
#include "menus/ui_select_stage.h"
#include "menus/ui_select_stage_scroll.h"
#include "progress/current_stage.h"
#include "progress/stage_progress.h"

namespace game {
namespace {

using engine::Color;
using engine::TextAnchor;
using ui::Place;
using namespace palette;

// The stage cards, each as wide as the carousel less its paddings: the strip's ends then put
// the first or the last card in the middle, and the next card peeks in at the side.
constexpr float kCardWidth = 840.0f;
constexpr float kCardHeight = 800.0f;
constexpr float kCardSpacing = 40.0f;
constexpr int kStripPadding = 120;

// The bottom row of the stage panel and of the grid; the loading caption sits just above it.
constexpr float kBottomRowY = 130.0f;
constexpr engine::Vector2 kBottomButtonSize{700.0f, 120.0f};

// A wide window puts the words and the buttons in a column on the left, under the title, and
// the carousel or the race tiles on the right.
constexpr float kWideLeftX = -560.0f;
constexpr float kWideRightX = 500.0f;
constexpr float kWideCaptionY = 100.0f;
constexpr float kWideButtonY = -300.0f;
// The stage card's way to the workshop, between the carousel and the loading caption, which
// shows only once the card is gone; in a wide window just above the reset.
constexpr float kWorkshopButtonY = -700.0f;
constexpr float kWideWorkshopButtonY = -160.0f;
// Three columns of tiles, scaled so that two rows fit the wide room's height.
constexpr int kWideGridColumns = 3;
constexpr int kWideGridRowsAtFullSize = 2;
constexpr float kWideTileScale = 0.8f;

Place WideLeft(float y, engine::Vector2 size) {
    return Place::At({0.5f, 0.5f}, {kWideLeftX, y}, size);
}

// Card text takes no finger: the carousel's area below takes it.
engine::Text& CardText(engine::SceneObject& card, const std::string& name, float y, float height,
                       const std::string& text, float fontSize, Color color) {
    engine::Text& label =
        ui::MakeText(card, name, Place::At({0.5f, 0.5f}, {0.0f, y}, {800.0f, height}), text,
                     fontSize, TextAnchor::MiddleCenter, color);
    label.raycastTarget = false;
    return label;
}

// No position is given, because the strip's layout group places the cards. The image takes no
// raycasts, so a drag that starts on a card still reaches the carousel's area.
engine::Image& StageCard(engine::SceneObject& strip, const std::string& name, Color plate) {
    engine::Image& card =
        ui::MakeImage(strip, name, Place::At({0.0f, 1.0f}, {}, {kCardWidth, kCardHeight}), plate);
    card.sprite = "stage_card";
    card.raycastTarget = false;
    return card;
}

// A card that takes no tap: a stage not open yet, or what comes after the last.
void LockedCard(engine::SceneObject& strip, const std::string& name, const std::string& title,
                const std::string& info) {
    engine::Image& card = StageCard(strip, name, {0.1f, 0.11f, 0.15f, 1.0f});
    engine::Image& lock =
        ui::MakeImage(card.Object(), "LockIcon",
                      Place::At({0.5f, 0.5f}, {0.0f, 150.0f}, {150.0f, 190.0f}), kGrey);
    lock.sprite = "padlock";
    lock.raycastTarget = false;
    CardText(card.Object(), "StageName", -80.0f, 140.0f, title, 96.0f, kGrey);
    CardText(card.Object(), "StageInfo", -220.0f, 100.0f, info, 48.0f, kGrey);
}

void OpenCard(engine::SceneObject& strip, const std::string& name,
              const progress::StageSettings& stage) {
    engine::Image& card = StageCard(strip, name, kPlate);
    CardText(card.Object(), "StageName", 200.0f, 160.0f, stage.title, 120.0f, kWhite);
    CardText(card.Object(), "StageInfo", 20.0f, 100.0f,
             std::to_string(stage.raceCount) + " RACES - 600 M STRAIGHT", 52.0f, kGrey);
    CardText(card.Object(), "StageHint", -260.0f, 100.0f, "TAP TO PLAY", 60.0f, kGold);
}

// One card per stage, a stage not open yet locked, then the card of what comes next, which
// shows that the strip moves. The stage each card chooses, 0 for a locked one.
std::vector<int> StageCards(engine::SceneObject& strip, const progress::StageList& stages,
                            engine::App& app) {
    std::vector<int> chosen;
    auto& progress = app.Service<progress::StageProgress>();
    // Whether a later stage is open is the save's to say, which a survey of the fields never reads.
    const bool surveyed = engine::AssetBinder::Surveys(app);
    for (const progress::StageSettings& stage : stages.stages) {
        const std::string name = "StageCard" + std::to_string(chosen.size() + 1);
        if (surveyed ? stage.stage_id == progress::StageProgress::kSavedStage
                     : progress.IsOpen(stage.stage_id)) {
            OpenCard(strip, name, stage);
            chosen.push_back(stage.stage_id);
        } else {
            const std::string& before = stages.Find(stage.stage_id - 1)->title;
            LockedCard(strip, name, stage.title, "WIN EVERY RACE OF " + before);
            chosen.push_back(0);
        }
    }
    LockedCard(strip, "StageCard" + std::to_string(chosen.size() + 1), stages.nextTitle,
               stages.nextInfo);
    chosen.push_back(0);
    return chosen;
}

engine::CanvasGroup& BuildStagePanel(engine::SceneObject& canvas, const progress::StageList& stages,
                                     menus::UI_ResetProgress& reset) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "StagePanel", Place::Fill());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    engine::Text& caption = ui::MakeText(panel, "StageCaption",
                                         Place::At({0.5f, 0.5f}, {0.0f, 640.0f}, {1000.0f, 140.0f}),
                                         "CHOOSE A STAGE", 84.0f, TextAnchor::MiddleCenter, kWhite);
    ui::PlaceWhenWide(caption.Object(), WideLeft(kWideCaptionY, {1000.0f, 140.0f}));

    // The carousel's area takes the finger; the strip inside it moves.
    engine::Image& area = ui::MakeImage(panel, "StageCarousel",
                                        Place::At({0.5f, 0.5f}, {0.0f, -40.0f}, {1080.0f, 1000.0f}),
                                        {0.0f, 0.0f, 0.0f, 0.0f});
    ui::PlaceWhenWide(area.Object(),
                      Place::At({0.5f, 0.5f}, {kWideRightX, 0.0f}, {1080.0f, 1000.0f}));
    // Every stage's card and the closing one.
    const auto cards = static_cast<float>(stages.stages.size() + 1);
    const float stripWidth = cards * kCardWidth + (cards - 1) * kCardSpacing + 2.0f * kStripPadding;
    engine::SceneObject& strip = ui::MakeElement(area.Object(), "StageStrip",
                                                 Place::At({0.5f, 0.5f}, {}, {stripWidth, 900.0f}));
    auto& layout = strip.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetPadding({kStripPadding, kStripPadding, 50, 50});
    layout.SetSpacing(kCardSpacing);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    std::vector<int> cardStages = StageCards(strip, stages, canvas.GetApp());

    auto& scroll = area.Object().AddComponent<menus::UI_SelectStageScroll>();
    scroll.elementWidth = kCardWidth;
    scroll.horizontalScroll = strip.GetComponent<engine::RectTransform>();
    scroll.cardStages = std::move(cardStages);

    // Above the reset, and before it in the keyboard's order.
    engine::Button& workshop = ui::MakeButton(
        panel, "WorkshopButton",
        Place::At({0.5f, 0.5f}, {0.0f, kWorkshopButtonY}, kBottomButtonSize), "WORKSHOP", kAccent);
    workshop.onClick.AddListener([&app = canvas.GetApp()] { app.LoadScene(kWorkshopScene); });
    ui::PlaceWhenWide(workshop.Object(), WideLeft(kWideWorkshopButtonY, kBottomButtonSize));

    engine::Button& resetButton = ui::MakeButton(
        panel, "ResetProgressButton",
        Place::At({0.5f, 0.0f}, {0.0f, kBottomRowY}, kBottomButtonSize), "RESET PROGRESS", kButton);
    resetButton.onClick.AddListener([&reset] { reset.AskToConfirm(); });
    ui::PlaceWhenWide(resetButton.Object(), WideLeft(kWideButtonY, kBottomButtonSize));

    panel.AddComponent<menus::UI_SelectStage>();
    return group;
}

// Over everything while it asks: the dimmed screen below takes every tap.
void BuildResetConfirm(engine::SceneObject& canvas, menus::UI_ResetProgress& reset) {
    engine::Image& dim =
        ui::MakeImage(canvas, "ResetConfirm", Place::Fill(), {0.0f, 0.0f, 0.0f, 0.8f});
    engine::Image& box = ui::MakeImage(dim.Object(), "ResetBox",
                                       Place::At({0.5f, 0.5f}, {}, {960.0f, 760.0f}), kPlate);
    box.sprite = "rounded";
    ui::MakeText(box.Object(), "ResetQuestion",
                 Place::At({0.5f, 0.5f}, {0.0f, 230.0f}, {900.0f, 120.0f}), "RESET PROGRESS?",
                 84.0f, TextAnchor::MiddleCenter, kWhite);
    ui::MakeText(
        box.Object(), "ResetWarning", Place::At({0.5f, 0.5f}, {0.0f, 50.0f}, {880.0f, 160.0f}),
        "All races but the first are locked again.", 50.0f, TextAnchor::MiddleCenter, kGrey);
    ui::MakeButton(box.Object(), "CancelResetButton",
                   Place::At({0.5f, 0.5f}, {-220.0f, -220.0f}, {400.0f, 140.0f}), "CANCEL", kButton)
        .onClick.AddListener([&reset] { reset.CancelReset(); });
    ui::MakeButton(box.Object(), "ConfirmResetButton",
                   Place::At({0.5f, 0.5f}, {220.0f, -220.0f}, {400.0f, 140.0f}), "RESET", kRedline)
        .onClick.AddListener([&reset] { reset.ConfirmReset(); });
    dim.Object().SetActive(false);
    reset.confirmPanel = &dim.Object();
}

// The back key's question on the stage card, over everything as the reset's is; NO first, so
// that Enter after a slip of the key keeps the game.
void BuildQuitConfirm(engine::SceneObject& canvas, engine::App& app) {
    engine::Image& dim =
        ui::MakeImage(canvas, "QuitConfirm", Place::Fill(), {0.0f, 0.0f, 0.0f, 0.8f});
    auto& quit = dim.Object().AddComponent<menus::UI_QuitConfirm>();
    engine::Image& box = ui::MakeImage(dim.Object(), "QuitBox",
                                       Place::At({0.5f, 0.5f}, {}, {960.0f, 560.0f}), kPlate);
    box.sprite = "rounded";
    ui::MakeText(box.Object(), "QuitQuestion",
                 Place::At({0.5f, 0.5f}, {0.0f, 150.0f}, {900.0f, 120.0f}), "QUIT?", 84.0f,
                 TextAnchor::MiddleCenter, kWhite);
    ui::MakeText(box.Object(), "QuitNote", Place::At({0.5f, 0.5f}, {0.0f, 20.0f}, {880.0f, 90.0f}),
                 "Your progress is saved.", 50.0f, TextAnchor::MiddleCenter, kGrey);
    ui::MakeButton(box.Object(), "QuitNoButton",
                   Place::At({0.5f, 0.5f}, {-220.0f, -150.0f}, {400.0f, 140.0f}), "NO", kButton)
        .onClick.AddListener([&quit] { quit.Cancel(); });
    ui::MakeButton(box.Object(), "QuitYesButton",
                   Place::At({0.5f, 0.5f}, {220.0f, -150.0f}, {400.0f, 140.0f}), "YES", kRedline)
        .onClick.AddListener([o = &app.Service<QuitOffer>()] { o->Quit(); });
    quit.confirmPanel = &dim.Object();
    dim.Object().SetActive(false);
}

// A player back from a race chooses the next one: the grid is up at once and the stage card
// away, its carousel off, as the fades of a stage tap leave them. Otherwise the stage card shows,
// its carousel taking taps whatever an earlier visit left in the shared flag.
void OpenOn(bool raceGrid, engine::CanvasGroup& stagePanel, engine::CanvasGroup& grid,
            const engine::AssetDatabase& db) {
    db.Get<framework::BoolVariable>("_isScrollInteractable").SetValue(!raceGrid);
    if (!raceGrid) return;
    stagePanel.alpha = 0.0f;
    stagePanel.interactable = false;
    stagePanel.blocksRaycasts = false;
    grid.alpha = 1.0f;
    grid.interactable = true;
    grid.blocksRaycasts = true;
}

// Two columns of tiles; more than three rows shrink to fit the same height.
constexpr int kGridRowsAtFullSize = 3;
// Distance between row centres at full size: tiles are 440 high, which leaves 40 between rows.
constexpr float kTilePitch = 480.0f;
constexpr float kGridCentreY = -150.0f;

// The tile in three columns on the right of a wide window; more than two rows shrink to fit.
Place WideTilePlace(int raceId, int raceCount) {
    const int rows = (raceCount + kWideGridColumns - 1) / kWideGridColumns;
    const float scale =
        kWideTileScale *
        (rows > kWideGridRowsAtFullSize ? float(kWideGridRowsAtFullSize) / rows : 1.0f);
    const float pitch = kTilePitch * scale;
    const int column = (raceId - 1) % kWideGridColumns;
    const int row = (raceId - 1) / kWideGridColumns;
    const engine::Vector2 at{kWideRightX + (column - 1) * pitch,
                             0.5f * (rows - 1) * pitch - row * pitch};
    return Place::At({0.5f, 0.5f}, at, {440.0f, 440.0f}).Scaled(scale);
}

menus::UI_RaceElement& RaceButton(engine::SceneObject& grid, const engine::AssetDatabase& db,
                                  const std::string& prefix, int stageId, int raceId,
                                  int raceCount) {
    const int rows = (raceCount + 1) / 2;
    const float scale = rows > kGridRowsAtFullSize ? float(kGridRowsAtFullSize) / rows : 1.0f;
    const float pitch = kTilePitch * scale;
    const int column = (raceId - 1) % 2;
    const int row = (raceId - 1) / 2;
    const std::string name = prefix + "RaceButton" + std::to_string(raceId);
    const float x = (column == 0 ? -250.0f : 250.0f) * scale;
    const float y = kGridCentreY + 0.5f * (rows - 1) * pitch - row * pitch;
    engine::Image& frame =
        ui::MakeImage(grid, name, Place::At({0.5f, 0.5f}, {x, y}, {440.0f, 440.0f}), kWhite);
    engine::SceneObject& button = frame.Object();
    button.GetComponent<engine::RectTransform>()->SetLocalScale({scale, scale});
    ui::PlaceWhenWide(button, WideTilePlace(raceId, raceCount));
    auto& press = button.AddComponent<engine::Button>();
    // No component raises the choice: each button does, with its own number.
    press.onClick.AddListener(
        [e = &db.Get<framework::IntEvent>("_raceSelected"), raceId] { e->Raise(raceId); });

    auto& element = button.AddComponent<menus::UI_RaceElement>();
    element.race_id = raceId;
    element.stage_id = stageId;
    element.frameImage = &frame;
    element.miniatureImage =
        &ui::MakeImage(button, "Miniature", Place::At({0.5f, 0.5f}, {}, {400.0f, 400.0f}), kPlate);
    element.miniatureImage->sprite = "race_miniature";
    element.miniatureImage->raycastTarget = false;
    element.raceNumberText = &ui::MakeText(
        button, "RaceNumber", Place::At({0.5f, 0.5f}, {0.0f, 90.0f}, {400.0f, 200.0f}),
        std::to_string(raceId), 170.0f, TextAnchor::MiddleCenter, kWhite);
    element.raceNumberText->raycastTarget = false;
    engine::Image& overlay =
        ui::MakeImage(button, "BlackOverlay", Place::At({0.5f, 0.5f}, {}, {400.0f, 400.0f}),
                      {0.0f, 0.0f, 0.0f, 0.55f});
    overlay.raycastTarget = false;
    element.blackOverlay = &overlay.Object();
    engine::Image& trophy = ui::MakeImage(
        button, "Trophy", Place::At({0.5f, 0.5f}, {0.0f, -60.0f}, {130.0f, 130.0f}), kGold);
    trophy.sprite = "trophy";
    trophy.raycastTarget = false;
    element.trophyImage = &trophy.Object();
    engine::Image& lock = ui::MakeImage(
        button, "LockIcon", Place::At({0.5f, 0.5f}, {0.0f, -70.0f}, {110.0f, 140.0f}), kGrey);
    lock.sprite = "padlock";
    lock.raycastTarget = false;
    element.lockIconImage = &lock.Object();
    engine::Text& done = ui::MakeText(button, "CompletedText",
                                      Place::At({0.5f, 0.5f}, {0.0f, -165.0f}, {400.0f, 70.0f}),
                                      "COMPLETED", 48.0f, TextAnchor::MiddleCenter, kGold);
    done.raycastTarget = false;
    element.completedText = &done.Object();
    engine::Text& best =
        ui::MakeText(button, "BestTime", Place::At({0.5f, 0.5f}, {0.0f, 185.0f}, {400.0f, 60.0f}),
                     "", 44.0f, TextAnchor::MiddleCenter, kWhite);
    best.raycastTarget = false;
    best.Object().SetActive(false);  // a completed race shows its record
    element.bestTimeText = &best;
    // The frame outlines an open race; locked and completed ones sit on a plain plate.
    element.lockedFrame = "rounded";
    element.unlockedFrame = "frame";
    element.completedFrame = "rounded";
    element.completedColor = kGold;
    element.lockedColor = kGrey;
    element.unlockedColor = kWhite;
    return element;
}

// Stage 1's grid and buttons keep the names they had before there were stages: "RaceGrid",
// "RaceButton3"; a later stage's are "Stage2RaceGrid", "Stage2RaceButton3".
std::string StagePrefix(int stageId) {
    return stageId == 1 ? std::string() : "Stage" + std::to_string(stageId);
}

menus::UI_SelectRace& BuildRaceGrid(engine::SceneObject& canvas, const engine::AssetDatabase& db,
                                    engine::CanvasGroup& stagePanel,
                                    const progress::StageSettings& stage) {
    const std::string prefix = StagePrefix(stage.stage_id);
    engine::SceneObject& panel = ui::MakeElement(canvas, prefix + "RaceGrid", Place::Fill());
    // Shown when a stage is chosen.
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    engine::Text& caption = ui::MakeText(panel, "GridCaption",
                                         Place::At({0.5f, 0.5f}, {0.0f, 700.0f}, {1000.0f, 140.0f}),
                                         "CHOOSE A RACE", 84.0f, TextAnchor::MiddleCenter, kWhite);
    ui::PlaceWhenWide(caption.Object(), WideLeft(kWideCaptionY, {1000.0f, 140.0f}));
    auto& grid = panel.AddComponent<menus::UI_SelectRace>();
    grid.stage_id = stage.stage_id;
    const int raceCount = stage.raceCount;
    for (int race = 1; race <= raceCount; ++race)
        grid.raceElements.push_back(
            &RaceButton(panel, db, prefix, stage.stage_id, race, raceCount));

    // After the tiles, so that the first open race is the keyboard's first stop.
    // Named alike in every grid: the keyboard's way back finds the one on screen.
    engine::Button& back = ui::MakeButton(
        panel, "BackButton", Place::At({0.5f, 0.0f}, {0.0f, kBottomRowY}, kBottomButtonSize),
        "BACK", kButton);
    ui::PlaceWhenWide(back.Object(), WideLeft(kWideButtonY, kBottomButtonSize));
    auto& way = back.Object().AddComponent<menus::UI_BackToStageSelect>();
    way.stagePanel = &stagePanel;
    way.raceGrid = &group;
    back.onClick.AddListener([&way] { way.Back(); });
    return grid;
}

void BuildMenuScene(engine::Scene& scene, const engine::AssetDatabase& db) {
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "MenuCanvas", 0);
    engine::Image& background = ui::MakeImage(canvas, "Background", Place::Fill(), kBackground);
    background.raycastTarget = false;
    engine::Text& title = ui::MakeText(background.Object(), "Title",
                                       Place::At({0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 200.0f}),
                                       "REDLINE", 180.0f, TextAnchor::MiddleCenter, kRedline);
    title.raycastTarget = false;
    ui::PlaceWhenWide(title.Object(), WideLeft(300.0f, {1000.0f, 200.0f}));
    engine::SceneObject& loading = ui::MakeElement(
        canvas, "LoadingCaption", Place::At({0.5f, 0.0f}, {0.0f, 260.0f}, {1000.0f, 140.0f}));
    ui::PlaceWhenWide(loading, WideLeft(-120.0f, {1000.0f, 140.0f}));
    auto& loadingGroup = loading.AddComponent<engine::CanvasGroup>();
    loadingGroup.alpha = 0.0f;
    loadingGroup.blocksRaycasts = false;
    ui::MakeText(loading, "LoadingText", Place::Fill(), "LOADING...", 72.0f,
                 TextAnchor::MiddleCenter, kWhite);
    auto& back = background.Object().AddComponent<menus::UI_MainMenuBackground>();
    back.loadingTextCanvasGroup = &loadingGroup;

    auto& reset = scene.CreateObject("ResetProgress").AddComponent<menus::UI_ResetProgress>();
    const progress::StageList& stages = StagesOf(db);
    engine::CanvasGroup& stagePanel = BuildStagePanel(canvas, stages, reset);
    // The grid a player back from a race returns to: the stage being played's.
    const progress::StageSettings* current = scene.GetApp().Service<progress::CurrentStage>().Get();
    menus::UI_SelectRace* openGrid = nullptr;
    for (const progress::StageSettings& stage : stages.stages) {
        menus::UI_SelectRace& grid = BuildRaceGrid(canvas, db, stagePanel, stage);
        if (stage.stage_id == 1) reset.raceGrid = &grid;
        if (!openGrid || &stage == current) openGrid = &grid;
    }
    BuildResetConfirm(canvas, reset);
    BuildQuitConfirm(canvas, scene.GetApp());
    OpenOn(scene.GetApp().Service<MenuEntry>().TakeRaceGrid(), stagePanel,
           *openGrid->Object().GetComponent<engine::CanvasGroup>(), db);

    // It loads the chosen stage's gameplay scene (CurrentStage).
    scene.CreateObject("MainMenu").AddComponent<menus::MainMenuController>().gameplayScene =
        stages.stages.front().gameplayScene;

    // The music made on the first visit keeps playing through every race and every later visit
    // (the results' races button comes back here).
    if (scene.GetApp().FindObjectOfType<audio_camera::MusicController>(true)) return;
    engine::SceneObject& music = scene.CreateObject("Music");
    auto& source = music.AddComponent<engine::AudioSource>();
    source.clip = db.Find<engine::AudioClip>("music_loop");
    source.loop = true;
    source.SetVolume(0.4f);
    music.AddComponent<audio_camera::MusicController>();
}

}  // namespace

void RegisterMenuScene(engine::App& app, const engine::AssetDatabase& db) {
    app.Service<progress::CurrentStage>().SetList(StagesOf(db));
    app.RegisterScene(kMenuScene, [&db](engine::Scene& scene) { BuildMenuScene(scene, db); });
}

}  // namespace game

/*
 * Builds the workshop screen and ties its buttons, dialogue, quests and counter together, largely
 * through event assets. The assets are looked up once, at registration, and the builder then runs
 * for each visit, so the widgets are new while the assets carry state over. TALK starts the
 * mechanic's dialogue, whose event nodes buy an upgrade or raise the accepted event; a listener
 * has the quest manager start the quest, and its start event lists the quest and books the job
 * behind it, if any. The counter must be built before the handlers that hold its address.
 */
#include "game/scenes/workshop_scene.h"

#include <string>
#include <string_view>

#include "career/upgrade.h"
#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_node_event.h"
#include "dialogue/dialogue_option_array_event.h"
#include "dialogue/dialogue_response_button.h"
#include "dialogue/event_node.h"
#include "dialogue/ui_dialogue.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"
#include "framework/game_event.h"
#include "framework/string_event.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_build.h"
#include "game/workshop/job_board.h"
#include "game/workshop/job_list.h"
#include "game/workshop/workshop_counter.h"
#include "quests/progress_text.h"
#include "quests/quest.h"
#include "quests/quest_collection.h"
#include "quests/quest_entries_list_ui.h"
#include "quests/quest_entry_ui.h"
#include "quests/quest_event.h"
#include "quests/quest_event_listener.h"
#include "quests/quest_manager.h"
#include "quests/quest_task_entry_ui.h"

namespace game {
namespace {

using engine::TextAnchor;
using ui::Place;
using namespace palette;

// The dialogue box has room for four: the last is centred 672 below the top and ends at 718, which
// is 182 above the bottom of the 900 tall box, while BACK and NEXT reach up to 135. A fifth would
// end at 822 and cover them.
constexpr int kAnswerButtons = 4;

// A wide window keeps what the player has and the buttons in a column on the left, and shows the
// jobs on the right, where the mechanic's dialogue opens over them.
Place WideLeft(engine::Vector2 position, engine::Vector2 size) {
    // Positions count from the column's centre, 560 left of the canvas's. A 1000 wide element at x
    // 0 spans -1060 to -60, inside the 1100 units that kWideCanvas promises on each side.
    return Place::At({0.5f, 0.5f}, {-560.0f + position.x, position.y}, size);
}
Place WideRight(engine::Vector2 position, engine::Vector2 size) {
    return Place::At({0.5f, 0.5f}, {560.0f + position.x, position.y}, size);
}

// Room for every job and the tune-up; each entry lists up to three task rows.
constexpr float kEntryHeight = 300.0f;
constexpr float kEntrySpacing = 10.0f;
constexpr int kListedQuests = 4;
// Four entries and the three gaps between them: 4 x 300 + 3 x 10 = 1230 units.
constexpr float kListHeight = kListedQuests * kEntryHeight + (kListedQuests - 1) * kEntrySpacing;
constexpr float kTaskRowHeight = 52.0f;
// The list on the right of a wide window, shrunk to its height.
constexpr float kWideListScale = 0.68f;

// The names the workshop's authored data uses.
struct WorkshopAssets {
    // These are plain pointers to assets held elsewhere; copying the struct copies no asset, so
    // they must stay alive as long as a scene can be built from them.
    quests::Quest* quest;
    quests::QuestCollection* startedQuests;
    quests::QuestEvent* questAccepted;
    quests::QuestEvent* questSelected;
    framework::GameEvent* tyreChecked;
    framework::GameEvent* mechanicPaid;
    dialogue::DialogueGraph* mechanic;
    dialogue::DialogueNodeEvent* nextNode;
    framework::StringEvent* showText;
    dialogue::DialogueOptionArrayEvent* showOptions;

    static WorkshopAssets From(const engine::AssetDatabase& db) {
        // The fields are filled by position. Two pairs of neighbours share a type, the quest
        // events and the two GameEvents, so swapping either pair would still compile and wire the
        // wrong event.
        return {&db.Get<quests::Quest>("quest_tuneup"),
                &db.Get<quests::QuestCollection>("quests_workshop"),
                &db.Get<quests::QuestEvent>("_onQuestAccepted"),
                &db.Get<quests::QuestEvent>("_onQuestSelected"),
                &db.Get<framework::GameEvent>("_onTyreChecked"),
                &db.Get<framework::GameEvent>("_onMechanicPaid"),
                &db.Get<dialogue::DialogueGraph>("dialogue_mechanic"),
                &db.Get<dialogue::DialogueNodeEvent>("_nextDialogueNode"),
                &db.Get<framework::StringEvent>("_showDialogueText"),
                &db.Get<dialogue::DialogueOptionArrayEvent>("_showDialogueOptions")};
    }
};

// One task row: state icon, name and progress.
quests::QuestTaskEntryUI& BuildTaskRow(engine::SceneObject& row) {
    // The hidden template and the rows made through makeTaskRow both come through here, so a
    // change to the layout reaches both.
    auto& view = row.AddComponent<quests::QuestTaskEntryUI>();
    view.icon = &ui::MakeImage(row, "Icon", Place::At({0.0f, 0.5f}, {40.0f, 0.0f}, {36.0f, 36.0f}),
                               kAccent);
    view.icon->sprite = "circle";
    view.nameLabel = &ui::MakeText(
        row, "TaskName", Place::At({0.0f, 0.5f}, {400.0f, 0.0f}, {640.0f, kTaskRowHeight}), "",
        48.0f, TextAnchor::MiddleLeft, kWhite);
    // Anchored to the right edge: in a 960 wide row this box spans 750 to 950 and the name's 80 to
    // 720, which leaves 30 units between them.
    view.progressLabel = &ui::MakeText(
        row, "TaskProgress", Place::At({1.0f, 0.5f}, {-110.0f, 0.0f}, {200.0f, kTaskRowHeight}), "",
        48.0f, TextAnchor::MiddleRight, kGrey);
    view.taskInProgressColor = kAccent;
    view.taskCompletedColor = kDone;
    return view;
}

// One quest of the list: title, description, progress, a toggle to pick it, and its task rows.
quests::QuestEntryUI& BuildQuestEntry(engine::SceneObject& entry,
                                      engine::SceneObject& taskTemplate) {
    engine::Image& plate = entry.AddComponent<engine::Image>();
    plate.color = kPanel;
    plate.sprite = "rounded";
    auto& view = entry.AddComponent<quests::QuestEntryUI>();
    view.titleText = &ui::MakeText(entry, "QuestTitle",
                                   Place::At({0.5f, 1.0f}, {10.0f, -40.0f}, {780.0f, 64.0f}), "",
                                   56.0f, TextAnchor::MiddleLeft, kAccent);
    view.entryText = &ui::MakeText(entry, "QuestDescription",
                                   Place::At({0.5f, 1.0f}, {0.0f, -94.0f}, {980.0f, 52.0f}), "",
                                   48.0f, TextAnchor::MiddleLeft, kGrey);
    view.progressText = &ui::MakeText(entry, "QuestProgress",
                                      Place::At({1.0f, 1.0f}, {-90.0f, -40.0f}, {160.0f, 64.0f}),
                                      "", 52.0f, TextAnchor::MiddleRight, kWhite);
    engine::Image& box = ui::MakeImage(
        entry, "QuestToggle", Place::At({0.0f, 1.0f}, {50.0f, -40.0f}, {54.0f, 54.0f}), kButton);
    box.sprite = "frame";
    view.toggle = &box.Object().AddComponent<engine::Toggle>();
    // Stretched along the entry's bottom edge, so the width is relative: -40 makes it 960 in a
    // 1000 wide entry, the template row's width. The height, 3 x 52 + 8 = 164, holds three rows
    // with the layout's two gaps of 4.
    engine::SceneObject& tasks = ui::MakeElement(entry, "QuestTasks",
                                                 {{0.0f, 0.0f},
                                                  {1.0f, 0.0f},
                                                  {0.5f, 0.0f},
                                                  {0.0f, 10.0f},
                                                  {-40.0f, 3.0f * kTaskRowHeight + 8.0f}});
    auto& layout = tasks.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(4.0f);
    view.taskContainer = tasks.GetComponent<engine::RectTransform>();
    // One template serves every entry; the entry only points to it, so it must live as long as the
    // list does.
    view.taskTemplate = &taskTemplate;
    view.makeTaskRow = [](engine::SceneObject& row) -> quests::QuestTaskEntryUI& {
        return BuildTaskRow(row);
    };
    view.ShowProgress(true);
    view.ShowTasks(true);
    return view;
}

quests::QuestEntriesListUI& BuildQuestList(engine::SceneObject& canvas, const WorkshopAssets& w) {
    engine::Text& caption = ui::MakeText(canvas, "QuestsCaption",
                                         Place::At({0.5f, 1.0f}, {0.0f, -830.0f}, {1000.0f, 90.0f}),
                                         "JOBS", 64.0f, TextAnchor::MiddleLeft, kWhite);
    // The caption's left edge is at 560 + 160 - 500 = 220, where the shrunk list also starts: 1000
    // x 0.68 = 680 units wide, centred on 560.
    ui::PlaceWhenWide(caption.Object(), WideRight({160.0f, 380.0f}, {1000.0f, 80.0f}));
    // The pivot is the centre, so half the height is taken off to hang the list's top at -880,
    // just under the caption, which ends at -875. Changing kListHeight moves the bottom and leaves
    // the top in place.
    engine::SceneObject& list = ui::MakeElement(
        canvas, "QuestList",
        Place::At({0.5f, 1.0f}, {0.0f, -880.0f - 0.5f * kListHeight}, {1000.0f, kListHeight}));
    // At 0.68 the 1230 units become about 836, so the list runs from 338, just under the caption's
    // lower edge at 340, down to -498, within the 500 units below the centre that a wide canvas
    // has.
    ui::PlaceWhenWide(list,
                      WideRight({0.0f, -80.0f}, {1000.0f, kListHeight}).Scaled(kWideListScale));
    list.AddComponent<engine::VerticalLayoutGroup>().SetSpacing(kEntrySpacing);
    // The task row model lives outside every task container: new rows are copies of it.
    engine::SceneObject& taskTemplate = ui::MakeElement(
        canvas, "TaskRowTemplate", Place::At({0.5f, 0.5f}, {}, {960.0f, kTaskRowHeight}));
    BuildTaskRow(taskTemplate);
    // Switched off because it is a model for rows and no task of its own; it would otherwise show
    // in the middle of the canvas.
    taskTemplate.SetActive(false);
    engine::SceneObject& first =
        ui::MakeElement(list, "QuestEntry", Place::At({0.0f, 1.0f}, {}, {1000.0f, kEntryHeight}));
    // The first entry is a child of the list itself and doubles as the view's template, unlike the
    // task row model, which is kept outside its containers.
    quests::QuestEntryUI& template_ = BuildQuestEntry(first, taskTemplate);
    auto& view = list.AddComponent<quests::QuestEntriesListUI>();
    view.template_ = &template_;
    view.container = list.GetComponent<engine::RectTransform>();
    // Holds the template's address, as the view may call this long after BuildQuestList has
    // returned. Copies are filled by the same function as the first entry.
    view.makeCopy = [t = &taskTemplate](engine::SceneObject& copy) -> quests::QuestEntryUI& {
        return BuildQuestEntry(copy, *t);
    };
    // This is the collection that the manager's start handler adds to, so a quest started here
    // reaches the list without a direct call between the two.
    view.questsCollection = w.startedQuests;
    view.questSelectedEvent = w.questSelected;
    return view;
}

dialogue::UIDialogue& BuildDialogueBox(engine::SceneObject& canvas, const WorkshopAssets& w) {
    engine::Image& box = ui::MakeImage(
        canvas, "DialogueBox", Place::At({0.5f, 0.0f}, {0.0f, 560.0f}, {1020.0f, 900.0f}), kPanel);
    box.sprite = "rounded";
    // Opaque: it opens over the buttons and the jobs.
    box.color.a = 1.0f;
    engine::SceneObject& object = box.Object();
    ui::PlaceWhenWide(object, Place::At({0.5f, 0.5f}, {560.0f, 0.0f}, {1020.0f, 900.0f}));
    auto& presenter = object.AddComponent<dialogue::UIDialogue>();
    presenter.characterName = &ui::MakeText(
        object, "SpeakerName", Place::At({0.5f, 1.0f}, {0.0f, -60.0f}, {940.0f, 80.0f}), "", 60.0f,
        TextAnchor::MiddleLeft, kAccent);
    presenter.text = &ui::MakeText(object, "DialogueText",
                                   Place::At({0.5f, 1.0f}, {0.0f, -200.0f}, {940.0f, 200.0f}), "",
                                   50.0f, TextAnchor::UpperLeft, kWhite);
    for (int i = 0; i < kAnswerButtons; ++i) {
        engine::Button& button = ui::MakeButton(
            object, "Answer" + std::to_string(i),
            Place::At({0.5f, 1.0f}, {0.0f, -360.0f - 104.0f * i}, {940.0f, 92.0f}), "", kButton);
        auto& answer = button.Object().AddComponent<dialogue::DialogueResponseButton>();
        answer.button = &button;
        // Relies on MakeButton giving the button a child named "Label" that carries the Text; a
        // new name there has to be followed here.
        answer.textMesh = button.Object().FindChild("Label")->GetComponent<engine::Text>();
        // The index is captured by value, so each button keeps its own. It must match the button's
        // position in dialogueOptions, which holds because each pass appends exactly one.
        button.onClick.AddListener([d = &presenter, i] { d->SelectOption(i); });
        presenter.dialogueOptions.push_back(&answer);
    }
    ui::MakeButton(object, "BackButton", Place::At({0.0f, 0.0f}, {200.0f, 80.0f}, {320.0f, 110.0f}),
                   "BACK", kButton)
        .onClick.AddListener([d = &presenter] { d->GoToPreviousTextNode(); });
    ui::MakeButton(object, "ContinueButton",
                   Place::At({1.0f, 0.0f}, {-200.0f, 80.0f}, {320.0f, 110.0f}), "NEXT", kAccent)
        .onClick.AddListener([d = &presenter] { d->ReadDialogue(); });
    presenter.nextNode = w.nextNode;
    presenter.showText = w.showText;
    presenter.showDialogueOptions = w.showOptions;
    // The end event hides the box together with the presenter sitting on it. TALK's handler calls
    // only StartDialog, so showing the box again is left to the presenter.
    presenter.onDialogeEnd.AddListener([o = &object] {
        engine::Log::Info("[Workshop] The mechanic's dialogue has ended");
        o->SetActive(false);
    });
    object.SetActive(false);  // opened by talking to the mechanic
    return presenter;
}

// What the player has, above the jobs: cash, and each upgrade's level.
WorkshopCounter& BuildCounter(engine::Scene& scene, engine::SceneObject& canvas) {
    // The counter sits on an object of its own, outside the canvas, and reaches its two labels
    // through the pointers set here.
    auto& counter = scene.CreateObject("WorkshopCounter").AddComponent<WorkshopCounter>();
    counter.cashText = &ui::MakeText(canvas, "CashText",
                                     Place::At({0.5f, 1.0f}, {0.0f, -350.0f}, {1000.0f, 80.0f}), "",
                                     64.0f, TextAnchor::MiddleCenter, kGold);
    ui::PlaceWhenWide(counter.cashText->Object(), WideLeft({0.0f, 290.0f}, {1000.0f, 80.0f}));
    counter.levelsText = &ui::MakeText(canvas, "UpgradeLevels",
                                       Place::At({0.5f, 1.0f}, {0.0f, -430.0f}, {1000.0f, 70.0f}),
                                       "", 44.0f, TextAnchor::MiddleCenter, kGrey);
    ui::PlaceWhenWide(counter.levelsText->Object(), WideLeft({0.0f, 220.0f}, {1000.0f, 70.0f}));
    return counter;
}

// The dialogue's event nodes act by their names: "buy_engine" sells the engine's next level, and
// one named after a quest offers it (accepting raises the quest event that starts it).
void WireEventNodes(const WorkshopAssets& w, const engine::AssetDatabase& db,
                    WorkshopCounter& counter) {
    // Calls left from an earlier visit hold the address of that visit's counter, so each event
    // node is cleared before it gets new ones. Clearing also drops listeners added from anywhere
    // else.
    for (const auto& node : w.mechanic->Nodes()) {
        auto* event = dynamic_cast<dialogue::EventNode*>(node.get());
        if (!event) continue;
        // The graph outlives the scene: its calls are set afresh each time the scene is built.
        event->trigger.RemoveAllListeners();
        // With an upgrade named "engine", the id "buy_engine" gets a call that buys it. An id that
        // fits neither an upgrade nor a quest is left without a listener.
        for (const career::Upgrade upgrade : career::kUpgrades)
            if (event->Id() == "buy_" + std::string(career::UpgradeName(upgrade)))
                event->trigger.AddListener([c = &counter, upgrade] { c->Buy(upgrade); });
        // Find is used where From uses Get, because an id that names no quest is normal here: the
        // buy nodes pass through this test too.
        if (quests::Quest* quest = db.Find<quests::Quest>(event->Id()))
            event->trigger.AddListener([e = w.questAccepted, quest] { e->Raise(quest); });
    }
}

void BuildWorkshopScene(engine::Scene& scene, const WorkshopAssets& w,
                        const engine::AssetDatabase& db) {
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "WorkshopCanvas", 0);
    // It covers the whole canvas, so it is kept from being a pointer target behind all the
    // controls.
    ui::MakeImage(canvas, "Background", Place::Fill(), {0.07f, 0.07f, 0.09f, 1.0f}).raycastTarget =
        false;
    engine::Text& title =
        ui::MakeText(canvas, "Title", Place::At({0.5f, 1.0f}, {0.0f, -230.0f}, {1000.0f, 140.0f}),
                     "MARA'S WORKSHOP", 96.0f, TextAnchor::MiddleCenter, kAccent);
    ui::PlaceWhenWide(title.Object(), WideLeft({0.0f, 410.0f}, {1000.0f, 130.0f}));
    // Built this early because the job handler, the event nodes and the dialogue's fillIn below
    // all keep its address.
    WorkshopCounter& counter = BuildCounter(scene, canvas);

    auto& manager = scene.CreateObject("QuestManager").AddComponent<quests::QuestManager>();
    BuildQuestList(canvas, w);
    // A started quest joins the list, whose entries show its tasks and follow them.
    manager._onStartQuestEvent.AddListener(
        [c = w.startedQuests](quests::Quest* quest) { c->Add(quest); });
    // A job is followed beyond the workshop: races finish it.
    manager._onStartQuestEvent.AddListener([&scene, c = &counter](quests::Quest* quest) {
        // A quest with no job behind it gives null and is only listed. The job list is read
        // through the counter when the quest starts, so it has to be set by then.
        if (const Job* job = c->jobs->Find(quest)) scene.GetApp().Service<JobBoard>().Take(*job);
    });

    // Accepting the mechanic's offer raises the quest event; this listener starts the quest,
    // once a run: the list keeps the quests started in earlier visits, whose manager is gone.
    auto& accepted =
        scene.CreateObject("QuestAcceptedListener").AddComponent<quests::QuestEventListener>();
    accepted.gameEvent = w.questAccepted;
    accepted.response.AddListener([m = &manager, c = w.startedQuests](quests::Quest* quest) {
        // Starting a quest adds it to this collection, so accepting the same offer twice in one
        // visit starts it once as well.
        if (!c->Contains(quest)) m->StartQuest(quest);
    });
    WireEventNodes(w, db, counter);

    engine::Button& talk = ui::MakeButton(
        canvas, "TalkButton", Place::At({0.5f, 1.0f}, {0.0f, -560.0f}, {600.0f, 120.0f}),
        "TALK TO MARA", kAccent);
    ui::PlaceWhenWide(talk.Object(), WideLeft({0.0f, 60.0f}, {600.0f, 110.0f}));
    engine::Button& tyre = ui::MakeButton(
        canvas, "CheckTyreButton", Place::At({0.5f, 1.0f}, {-260.0f, -710.0f}, {460.0f, 120.0f}),
        "CHECK TYRE", kButton);
    // The button only raises the shared event and changes no quest itself. The pointer is copied
    // out of w, so the handler does not depend on that reference.
    tyre.onClick.AddListener([e = w.tyreChecked] { e->Raise(); });
    // CHECK TYRE and PAY are 460 wide with centres 520 apart, which leaves 60 units between them
    // in both window shapes.
    ui::PlaceWhenWide(tyre.Object(), WideLeft({-260.0f, -90.0f}, {460.0f, 110.0f}));
    engine::Button& pay = ui::MakeButton(
        canvas, "PayButton", Place::At({0.5f, 1.0f}, {260.0f, -710.0f}, {460.0f, 120.0f}), "PAY",
        kButton);
    pay.onClick.AddListener([e = w.mechanicPaid] { e->Raise(); });
    ui::PlaceWhenWide(pay.Object(), WideLeft({260.0f, -90.0f}, {460.0f, 110.0f}));
    // Over the lower jobs while it is open; nothing that takes a tap lies under it.
    dialogue::UIDialogue& presenter = BuildDialogueBox(canvas, w);
    // Names the dialogue wants filled in are passed to the counter, so the presenter needs to know
    // nothing of cash or upgrade levels.
    presenter.fillIn = [c = &counter](std::string_view name, std::string& out) {
        return c->FillIn(name, out);
    };
    talk.onClick.AddListener([d = &presenter, g = w.mechanic] { d->StartDialog(g); });
    // Above the dialogue box, which never covers it, and last, so the keyboard starts on TALK.
    engine::Button& back = ui::MakeButton(
        canvas, "WorkshopBackButton", Place::At({0.0f, 1.0f}, {150.0f, -90.0f}, {260.0f, 110.0f}),
        "BACK", kButton);
    // Holds the app and not the scene, since the scene is what this call leaves.
    back.onClick.AddListener([&app = scene.GetApp()] { app.LoadScene(kMenuScene); });
    ui::PlaceWhenWide(back.Object(), WideLeft({0.0f, -300.0f}, {400.0f, 110.0f}));
}

}  // namespace

void RegisterWorkshopScene(engine::App& app, const engine::AssetDatabase& db) {
    // Looked up here and copied into the builder, so the assets must be loaded before
    // registration. The database is held by reference and must outlive every later build of the
    // scene.
    const WorkshopAssets assets = WorkshopAssets::From(db);
    app.RegisterScene(kWorkshopScene, [assets, &db](engine::Scene& scene) {
        BuildWorkshopScene(scene, assets, db);
    });
}

std::string DescribeWorkshop(const engine::AssetDatabase& db) {
    // Reads the quest asset and no scene object, so it works whether or not the workshop is open.
    const quests::Quest& quest = db.Get<quests::Quest>("quest_tuneup");
    // Indexed by the state's numeric value with no range check: the words must keep the enum's
    // order, and a new state needs its word here.
    static constexpr const char* kStates[] = {"InProgress", "Failed", "Success"};
    std::string line = "quest ";
    line.append(quest.Name())
        .append(": ")
        .append(kStates[static_cast<int>(quest.State())])
        .append(", ");
    std::string percent;
    quests::AppendProgressPercent(percent, quest.GetProgress());
    return line.append(percent);
}

}  // namespace game

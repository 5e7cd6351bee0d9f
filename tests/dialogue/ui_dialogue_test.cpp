/*
 * Checks how a UIDialogue walks graphs, shows lines, speakers and answers, and steps back through
 * its history. The fixture builds the box in a headless scene; nodes raise shared events, the box
 * hears them while it is active, and helper functions turn its state into short strings to
 * compare. Typically a test builds its graph, calls Show, starts the dialogue and drives it with
 * ReadDialogue, SelectOption and GoToPreviousTextNode. Some tests trigger nodes directly instead,
 * which works because the box reacts to the raised events.
 */
#include "dialogue/ui_dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/character.h"
#include "dialogue/dialogue_option_with_no_requirement.h"
#include "dialogue/event_node.h"
#include "dialogue/options_node.h"
#include "dialogue/text_node.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/app.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/bool_variable.h"

namespace dialogue::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kButtons = 4;

// An answer that needs something the player does not have.
class LockedOption final : public DialogueOption {
public:
    // False makes the box show the answer with a button that can't be pressed; the text below then
    // appears as that button's Requirement.
    bool CanUse() const override { return false; }
    std::string Requirement() const override { return "Needs a key"; }
};

// A dialogue box with four answer buttons in a running scene, left inactive so that each test
// decides when it starts listening, and the shared events its graphs' nodes raise.
class UIDialogueTest : public ::testing::Test {
protected:
    UIDialogueTest() {
        driver_.GetApp().RegisterScene("S", [](engine::Scene&) {});
        driver_.GetApp().LoadSceneNow("S");
        engine::Scene& scene = *driver_.GetApp().ActiveScene();
        engine::SceneObject& box = scene.CreateObject("Dialogue");
        // Switched off before the component is added, so the box can't start listening while its
        // events and buttons are still unset.
        box.SetActive(false);
        dialogue = &box.AddComponent<UIDialogue>();
        dialogue->text = &scene.CreateObject("Line", &box).AddComponent<engine::Text>();
        dialogue->characterName = &scene.CreateObject("Name", &box).AddComponent<engine::Text>();
        for (int i = 0; i < kButtons; ++i) {
            engine::SceneObject& object = scene.CreateObject("Answer", &box);
            auto& answer = object.AddComponent<DialogueResponseButton>();
            answer.button = &object.AddComponent<engine::Button>();
            answer.textMesh = &scene.CreateObject("Label", &object).AddComponent<engine::Text>();
            // The order in this list is the answer index: the first button shows answer 0.
            dialogue->dialogueOptions.push_back(&answer);
        }
        dialogue->nextNode = &next;
        dialogue->showText = &lines;
        dialogue->showDialogueOptions = &answers;
        dialogue->onDialogeEnd.AddListener([this] { ++ends; });
        ann.characterName = "Ann";
        bob.characterName = "Bob";
    }

    void Show() { dialogue->Object().SetActive(true); }

    // The node gets the same event objects as the box, otherwise its raises wouldn't be heard
    // there. Event fields are set where Kind has them, and the graph passed in takes the node
    // over.
    template <class Kind>
    Kind& Add(DialogueGraph& into, const std::string& id) {
        auto node = std::make_unique<Kind>();
        node->nextDialogueNode = &next;
        if constexpr (requires { node->showText; }) node->showText = &lines;
        if constexpr (requires { node->showDialogueOptions; }) node->showDialogueOptions = &answers;
        return static_cast<Kind&>(into.AddNode(id, std::move(node)));
    }

    TextNode& AddText(DialogueGraph& into, const std::string& id, const Character* speaker) {
        TextNode& node = Add<TextNode>(into, id);
        // The line carries the id, so Line() tells which node was last shown: A gives Line A.
        node.text = "Line ";
        node.text.append(id);
        node.character = speaker;
        return node;
    }

    // Ports come with the answers, so a caller links Output()[i] after this returns; an empty list
    // gives a question without answers.
    OptionsNode& AddQuestion(DialogueGraph& into, const std::string& id,
                             const std::vector<std::string>& texts) {
        OptionsNode& node = Add<OptionsNode>(into, id);
        for (const std::string& text : texts) AddAnswer(node, text);
        return node;
    }

    // A null option means a plain answer; a caller passes a LockedOption to get one that can't be
    // used. The node takes ownership.
    static void AddAnswer(OptionsNode& node, const std::string& text,
                          std::unique_ptr<DialogueOption> option = nullptr) {
        if (!option) option = std::make_unique<DialogueOptionWithNoRequirement>();
        option->text = text;
        node.AddOption(std::move(option));
    }

    static void Connect(DialogueGraph& graph, engine::NodePort& output, DialogueNode& to) {
        graph.Connect(output, to.input);
    }

    std::string Line() const { return dialogue->text->GetText(); }
    std::string Speaker() const { return dialogue->characterName->GetText(); }

    // Each button's label, "(locked)" after one that cannot be pressed, "_" for one not shown.
    std::string Buttons() const {
        // ActiveSelf is the button's own flag, so a switched-off box doesn't turn the entries into
        // underscores. Two answers with the second locked read a|b(locked)|_|_.
        std::string all;
        for (const DialogueResponseButton* answer : dialogue->dialogueOptions) {
            if (!all.empty()) all.append("|");
            if (!answer->Object().ActiveSelf()) {
                all.append("_");
                continue;
            }
            all.append(answer->textMesh->GetText());
            if (!answer->button->IsInteractable()) all.append("(locked)");
        }
        return all;
    }

    // Oldest first, so the last id is the one the next step back returns to.
    std::vector<std::string> History() const {
        std::vector<std::string> ids;
        for (const DialogueNode* node : dialogue->CachedNodes()) ids.push_back(node->Id());
        return ids;
    }

    std::string Current() const {
        return dialogue->CurrentNode() ? dialogue->CurrentNode()->Id() : "none";
    }

    // The events outlive the scene, whose end unsubscribes the box from them.
    DialogueNodeEvent next;
    framework::StringEvent lines;
    DialogueOptionArrayEvent answers;
    engine::HeadlessDriver driver_;
    UIDialogue* dialogue = nullptr;
    int ends = 0;
    Character ann{"Ann"};
    Character bob{"Bob"};
};

// Walking a dialogue and stepping back

TEST_F(UIDialogueTest, WalksTextQuestionTextThenStepsBackThroughEachNode) {
    DialogueGraph graph;
    // The question is added first but has an incoming link, so the walk starts at A.
    OptionsNode& o = AddQuestion(graph, "O", {"stop", "go on"});
    TextNode& a = AddText(graph, "A", &ann);
    TextNode& b = AddText(graph, "B", &bob);
    // The first answer, stop, has no link; the walk takes the second one, index 1, to reach B.
    Connect(graph, a.output, o);
    Connect(graph, *o.Output()[1], b);
    Show();

    dialogue->StartDialog(&graph);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Line(), "Line A");
    EXPECT_EQ(Speaker(), "Ann");
    EXPECT_EQ(Buttons(), "_|_|_|_");
    EXPECT_THAT(History(), IsEmpty());

    // Moving on puts the node being left into the history. The question brings no speaker, so the
    // name from A stays.
    dialogue->ReadDialogue();
    EXPECT_EQ(Current(), "O");
    EXPECT_EQ(Buttons(), "stop|go on|_|_");
    EXPECT_EQ(Speaker(), "Ann");
    EXPECT_THAT(History(), ElementsAre("A"));

    dialogue->SelectOption(1);
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(Line(), "Line B");
    EXPECT_EQ(Speaker(), "Bob");
    EXPECT_EQ(Buttons(), "_|_|_|_");
    EXPECT_THAT(History(), ElementsAre("A", "O"));

    // B leads nowhere, so this ends the dialogue. B goes into the history yet also stays current,
    // which is why the first step back below returns to B and not to O.
    dialogue->ReadDialogue();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Current(), "B");
    EXPECT_THAT(History(), ElementsAre("A", "O", "B"));

    // Clearing the text shows that the step back writes the line again, as Current is B before and
    // after.
    dialogue->text->SetText("");
    dialogue->GoToPreviousTextNode();
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(Line(), "Line B");
    EXPECT_THAT(History(), ElementsAre("A", "O"));

    // Taking O out of the history offers its answers once more; the name stays at Bob, as a
    // question doesn't set it.
    dialogue->GoToPreviousTextNode();
    EXPECT_EQ(Current(), "O");
    EXPECT_EQ(Buttons(), "stop|go on|_|_");
    EXPECT_EQ(Speaker(), "Bob");
    EXPECT_THAT(History(), ElementsAre("A"));

    // Stepping back to a line leaves the answers on screen.
    dialogue->GoToPreviousTextNode();
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Line(), "Line A");
    EXPECT_EQ(Speaker(), "Ann");
    EXPECT_EQ(Buttons(), "stop|go on|_|_");
    EXPECT_THAT(History(), IsEmpty());

    // With nothing left in the history, the step back keeps A current and doesn't count as another
    // end.
    dialogue->GoToPreviousTextNode();
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Line(), "Line A");
    EXPECT_EQ(ends, 1);
}

TEST_F(UIDialogueTest, SingleLineEndsOnceStaysCurrentAndCanBeShownAgain) {
    DialogueGraph graph;
    AddText(graph, "A", nullptr);
    Show();

    dialogue->StartDialog(&graph);
    EXPECT_EQ(Line(), "Line A");
    dialogue->ReadDialogue();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Current(), "A");

    // The end put A into the history, so the step back takes A out again and shows it without
    // another end.
    dialogue->text->SetText("");
    dialogue->GoToPreviousTextNode();
    EXPECT_EQ(Line(), "Line A");
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(History(), IsEmpty());
}

TEST_F(UIDialogueTest, AnswerPressedWhileALineIsCurrentOnlyHidesTheButtons) {
    DialogueGraph graph;
    OptionsNode& o = AddQuestion(graph, "O", {"yes", "no"});
    TextNode& a = AddText(graph, "A", nullptr);
    Connect(graph, a.output, o);
    Connect(graph, *o.Output()[0], AddText(graph, "B", nullptr));
    Show();
    dialogue->StartDialog(&graph);
    dialogue->ReadDialogue();
    // Stepping back to A leaves the answers of O on screen, which gives the state this test needs:
    // buttons visible, a text node current.
    dialogue->GoToPreviousTextNode();
    ASSERT_EQ(Buttons(), "yes|no|_|_");

    // The first answer leads to B, but the current node is no question, so the press moves nothing
    // and doesn't end the dialogue.
    dialogue->SelectOption(0);
    EXPECT_EQ(Buttons(), "_|_|_|_");
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Line(), "Line A");
    EXPECT_THAT(History(), IsEmpty());
    EXPECT_EQ(ends, 0);
}

TEST_F(UIDialogueTest, SecondDialogueKeepsTheHistoryAndWhatIsShown) {
    DialogueGraph first;
    AddText(first, "A", &ann);
    DialogueGraph second;
    OptionsNode& q = AddQuestion(second, "Q", {"on"});
    Connect(second, *q.Output()[0], AddText(second, "C", nullptr));
    Show();
    dialogue->StartDialog(&first);
    dialogue->ReadDialogue();

    dialogue->StartDialog(&second);
    EXPECT_EQ(Current(), "Q");
    EXPECT_EQ(Line(), "Line A");
    EXPECT_EQ(Speaker(), "Ann");
    EXPECT_THAT(History(), ElementsAre("A"));

    dialogue->SelectOption(0);
    EXPECT_THAT(History(), ElementsAre("A", "Q"));
    // The first step takes Q out, the second takes A, a node of the other graph; both graphs have
    // to be alive for this.
    dialogue->GoToPreviousTextNode();
    dialogue->GoToPreviousTextNode();
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Line(), "Line A");
}

TEST_F(UIDialogueTest, StartDialogActivatesAnInactiveBoxBeforeTheFirstLine) {
    DialogueGraph graph;
    AddText(graph, "A", nullptr);
    // Show isn't called here: StartDialog itself has to switch the box on, and early enough that
    // the box hears the first node's line.
    ASSERT_FALSE(dialogue->Object().ActiveSelf());

    dialogue->StartDialog(&graph);
    EXPECT_TRUE(dialogue->Object().ActiveInHierarchy());
    EXPECT_EQ(Line(), "Line A");
    EXPECT_EQ(Buttons(), "_|_|_|_");
}

TEST_F(UIDialogueTest, GraphWithoutAStartNodeLeavesNoCurrentNode) {
    DialogueGraph graph;
    TextNode& a = AddText(graph, "A", nullptr);
    TextNode& b = AddText(graph, "B", nullptr);
    // The two links give both nodes an incoming one, so neither can be the start.
    Connect(graph, a.output, b);
    Connect(graph, b.output, a);
    Show();

    dialogue->StartDialog(&graph);
    EXPECT_EQ(Current(), "none");
    EXPECT_EQ(Line(), "");
    dialogue->ReadDialogue();
    EXPECT_EQ(ends, 0);
}

// Event nodes pass straight through

TEST_F(UIDialogueTest, EventNodeBetweenLinesRunsAndShowsTheNextLineWithinTheRead) {
    DialogueGraph graph;
    TextNode& a = AddText(graph, "A", nullptr);
    EventNode& e = Add<EventNode>(graph, "E");
    TextNode& b = AddText(graph, "B", &bob);
    Connect(graph, a.output, e);
    Connect(graph, e.output, b);
    std::vector<std::string> calls;
    // Records the line on screen at the moment of the call: Line A shows that the event node runs
    // before B is shown.
    e.trigger.AddListener([&] { calls.push_back(Line()); });
    Show();
    dialogue->StartDialog(&graph);

    dialogue->ReadDialogue();
    EXPECT_THAT(calls, ElementsAre("Line A"));
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(Line(), "Line B");
    EXPECT_EQ(Speaker(), "Bob");
    EXPECT_THAT(History(), ElementsAre("A"));
}

TEST_F(UIDialogueTest, DialogueStartingWithAnEventNodeShowsTheLineAfterIt) {
    DialogueGraph graph;
    EventNode& e = Add<EventNode>(graph, "E");
    Connect(graph, e.output, AddText(graph, "B", &bob));
    Show();

    dialogue->StartDialog(&graph);
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(Line(), "Line B");
    EXPECT_EQ(Speaker(), "Bob");
    EXPECT_THAT(History(), IsEmpty());
}

// A graph built in code is not checked as a loaded one is: the walk itself stops a loop.
TEST_F(UIDialogueTest, EventNodeLeadingToItselfStopsTheWalkWithOneErrorInsteadOfOverflowing) {
    DialogueGraph graph;
    TextNode& a = AddText(graph, "A", nullptr);
    EventNode& loop = Add<EventNode>(graph, "Loop");
    Connect(graph, a.output, loop);
    // Read announces Loop, whose Trigger runs the listener and announces Loop again, nested deeper
    // each round until the box stops at 256.
    Connect(graph, loop.output, loop);
    int calls = 0;
    loop.trigger.AddListener([&] { ++calls; });
    Show();
    dialogue->StartDialog(&graph);

    engine::LogCapture logs;
    dialogue->ReadDialogue();
    EXPECT_THAT(logs.Texts(engine::LogLevel::Error),
                ElementsAre("[Dialogue] the dialogue passed 256 nodes in a row that do not wait "
                            "for the player, a loop; it stops at node \"Loop\""));
    EXPECT_EQ(calls, 256);
    EXPECT_EQ(Current(), "Loop");
    EXPECT_EQ(ends, 0);

    // Once unwound, the dialogue walks as before.
    dialogue->GoToPreviousTextNode();
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Line(), "Line A");
    EXPECT_EQ(logs.Texts(engine::LogLevel::Error).size(), 1u);
}

// Speaker name

TEST_F(UIDialogueTest, LineWithoutCharacterKeepsThePreviousSpeaker) {
    DialogueGraph graph;
    TextNode& a = AddText(graph, "A", &ann);
    Connect(graph, a.output, AddText(graph, "N", nullptr));
    Show();
    dialogue->StartDialog(&graph);

    dialogue->ReadDialogue();
    EXPECT_EQ(Line(), "Line N");
    EXPECT_EQ(Speaker(), "Ann");
}

// Answer buttons

struct ButtonsCase {
    // Texts of the question's answers; shown is what Buttons gives for them. Beyond four, answers
    // have no button: a4 doesn't appear.
    std::vector<std::string> answers;
    const char* shown;
};

TEST_F(UIDialogueTest, EachButtonShowsTheAnswerOfItsIndexAndTheRestAreHidden) {
    framework::BoolVariable offered;
    offered.SetValue(false);
    // Leaves every button in the state the next answers must undo.
    DialogueGraph graph;
    OptionsNode& before = AddQuestion(graph, "before", {});
    AddAnswer(before, "x", std::make_unique<LockedOption>());
    AddAnswer(before, "x");
    // False hides answer 1, so the four buttons read x(locked)|_|x(locked)|x(locked); the next
    // question then has to show, unlock and clear the requirements of those it uses.
    before.Options()[1]->hidden = &offered;
    AddAnswer(before, "x", std::make_unique<LockedOption>());
    AddAnswer(before, "x", std::make_unique<LockedOption>());

    const ButtonsCase cases[] = {
        {{"a0", "a1", "a2"}, "a0|a1|a2|_"},
        {{"a0", "a1", "a2", "a3"}, "a0|a1|a2|a3"},
        {{"a0", "a1", "a2", "a3", "a4"}, "a0|a1|a2|a3"},
        {{}, "_|_|_|_"},
    };
    Show();
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.answers.size());
        // Triggering raises the options event directly; no dialogue is started, and the box shows
        // the answers all the same.
        before.Trigger();
        ASSERT_EQ(Buttons(), "x(locked)|_|x(locked)|x(locked)");
        AddQuestion(graph, std::to_string(c.answers.size()), c.answers).Trigger();
        EXPECT_EQ(Buttons(), c.shown);
        // Buttons left without an answer are only hidden, so only the others are checked.
        for (std::size_t i = 0; i < c.answers.size() && i < kButtons; ++i)
            EXPECT_EQ(dialogue->dialogueOptions[i]->Requirement(), "");
    }
}

TEST_F(UIDialogueTest, LockedAnswerIsShownUnpressableAndHiddenOneKeepsItsIndex) {
    framework::BoolVariable offered;
    offered.SetValue(false);
    DialogueGraph graph;
    OptionsNode& o = AddQuestion(graph, "O", {"free"});
    AddAnswer(o, "locked", std::make_unique<LockedOption>());
    AddAnswer(o, "secret");
    o.Options()[2]->hidden = &offered;
    AddAnswer(o, "after");
    Connect(graph, *o.Output()[2], AddText(graph, "Secret", nullptr));
    Connect(graph, *o.Output()[3], AddText(graph, "After", nullptr));
    Show();

    dialogue->StartDialog(&graph);
    EXPECT_EQ(Buttons(), "free|locked(locked)|_|after");
    EXPECT_EQ(dialogue->dialogueOptions[0]->Requirement(), "");
    EXPECT_EQ(dialogue->dialogueOptions[1]->Requirement(), "Needs a key");

    // Index 3 is counted over the question's answers, hidden one included. Had the buttons closed
    // the gap, after would sit at index 2 and its press would lead to Secret.
    dialogue->SelectOption(3);
    EXPECT_EQ(Current(), "After");
    EXPECT_EQ(Buttons(), "_|_|_|_");
}

// Numbers filled in by the scene

TEST_F(UIDialogueTest, FillInReplacesTheNamesItKnowsInLinesAndAnswers) {
    // The function appends the value to out and returns true for a name it knows; false leaves the
    // name and its braces as written. The name empty is known but appends nothing, so {empty}|
    // becomes |.
    dialogue->fillIn = [](std::string_view name, std::string& out) {
        if (name == "cash")
            out.append("1200");
        else if (name == "empty") {
        } else
            return false;
        return true;
    };
    struct Case {
        const char* written;
        const char* shown;
    };
    // Placeholders are judged one by one: {price} stays while {cash} after it is filled. A brace
    // that isn't closed, or closes nothing, is plain text.
    const Case cases[] = {
        {"You have {cash}.", "You have 1200."},
        {"{cash}{cash}", "12001200"},
        {"{empty}|", "|"},
        {"{price} and {cash}", "{price} and 1200"},
        {"{cash", "{cash"},
        {"a } b {cash}", "a } b 1200"},
        {"{}", "{}"},
        {"plain", "plain"},
    };
    DialogueGraph graph;
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        TextNode& line = AddText(graph, std::string("line ") + c.written, nullptr);
        line.text = c.written;
        line.Trigger();
        EXPECT_EQ(Line(), c.shown);
        AddQuestion(graph, std::string("question ") + c.written, {c.written, "x"}).Trigger();
        EXPECT_EQ(Buttons(), std::string(c.shown) + "|x|_|_");
    }
}

TEST_F(UIDialogueTest, WithoutFillInBracesAreShownAsWritten) {
    DialogueGraph graph;
    TextNode& line = AddText(graph, "A", nullptr);
    line.text = "You have {cash}.";
    Show();
    dialogue->StartDialog(&graph);
    EXPECT_EQ(Line(), "You have {cash}.");
}

// Listening only while enabled

TEST_F(UIDialogueTest, SwitchedOffBoxIgnoresDialogueEventsUntilSwitchedOnAgain) {
    struct Switch {
        const char* what;
        void (*set)(UIDialogue&, bool on);
    };
    const Switch switches[] = {
        {"component", [](UIDialogue& d, bool on) { d.SetEnabled(on); }},
        {"object", [](UIDialogue& d, bool on) { d.Object().SetActive(on); }},
    };
    DialogueGraph graph;
    TextNode& a = AddText(graph, "A", nullptr);
    TextNode& b = AddText(graph, "B", nullptr);
    Connect(graph, a.output, b);
    // No link leads to O either, but A was added first and is the start; O is there to be
    // triggered while the box is off.
    OptionsNode& o = AddQuestion(graph, "O", {"yes"});
    Show();

    for (const Switch& s : switches) {
        SCOPED_TRACE(s.what);
        dialogue->StartDialog(&graph);
        // The history carries over between rows: the first row leaves A and B in it, so the second
        // starts at two entries. The checks compare with this copy rather than with fixed ids.
        const std::vector<std::string> history = History();
        s.set(*dialogue, false);
        // Between them these four calls raise the node, options and text events; if it were heard,
        // the null node would end the dialogue.
        a.Read();
        o.Trigger();
        lines.Raise("stray");
        next.Raise(nullptr);
        EXPECT_EQ(Current(), "A");
        EXPECT_EQ(Line(), "Line A");
        EXPECT_EQ(Buttons(), "_|_|_|_");
        EXPECT_EQ(History(), history);
        EXPECT_EQ(ends, 0);

        // Subscribed once again, not twice: one raise moves one step.
        s.set(*dialogue, true);
        a.Read();
        EXPECT_EQ(Current(), "B");
        EXPECT_EQ(History().size(), history.size() + 1);
        b.Read();
        EXPECT_EQ(ends, 1);
        // Back to zero, since the next row expects no end while the box is off.
        ends = 0;
    }
}

}  // namespace
}  // namespace dialogue::testing

/*
 * Checks what single dialogue nodes announce when they are read, triggered or answered. Nodes are
 * built straight into a graph and wired to the events of a DialogueRecorder, whose log turns each
 * raise into a short text; the tests compare that log, order included. A null successor shows as
 * next:none, while an empty log means that nothing was raised. The recorder follows no successor
 * unless a test sets follow, so a node's own action shows by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "dialogue/branch_node.h"
#include "dialogue/dialogue_option_with_no_requirement.h"
#include "dialogue/event_node.h"
#include "dialogue/options_node.h"
#include "dialogue/start_dialogue_node.h"
#include "dialogue/text_node.h"
#include "dialogue/trigger_audio_node.h"
#include "dialogue_recorder.h"
#include "framework/bool_variable.h"

namespace dialogue::testing {
namespace {

using Dialogue_System::Nodes::TriggerAudioNode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A node of another system that a dialogue port may still be wired to.
struct ForeignNode : engine::Node {
    // The input port lets a link be made to it, though it is not a DialogueNode, so the lookup of
    // a successor has to cope with the type.
    ForeignNode() { AddInput("input"); }
};

// A graph built in code whose nodes all hold the recorder's events.
class DialogueNodeTest : public ::testing::Test {
protected:
    // Wires the events that Kind has a field for. Within a template, an if constexpr branch whose
    // condition fails isn't instantiated, so a Kind without showText can use this too.
    template <class Kind>
    Kind& Add(const std::string& id) {
        auto node = std::make_unique<Kind>();
        node->nextDialogueNode = &recorder.next;
        if constexpr (requires { node->showText; }) node->showText = &recorder.text;
        if constexpr (requires { node->showDialogueOptions; })
            node->showDialogueOptions = &recorder.options;
        return static_cast<Kind&>(graph.AddNode(id, std::move(node)));
    }

    TextNode& AddText(const std::string& id, std::string line) {
        TextNode& node = Add<TextNode>(id);
        node.text = std::move(line);
        return node;
    }

    void Connect(engine::NodePort& output, DialogueNode& to) { graph.Connect(output, to.input); }

    // Declared before graph so that it is destroyed after it: the nodes hold pointers to these
    // events.
    DialogueRecorder recorder;
    DialogueGraph graph;
    AudioClip beep{"beep"};
};

// Successor lookup

TEST_F(DialogueNodeTest, UnconnectedOutputEndsTheDialogue) {
    AddText("a", "Hi").Read();
    EXPECT_THAT(recorder.log, ElementsAre("next:none"));
}

TEST_F(DialogueNodeTest, OutputWithTwoConnectionsLeadsToTheFirst) {
    TextNode& a = AddText("a", "Hi");
    Connect(a.output, AddText("b", ""));
    Connect(a.output, AddText("c", ""));
    a.Read();
    EXPECT_THAT(recorder.log, ElementsAre("next:b"));
}

TEST_F(DialogueNodeTest, FirstConnectionToARemovedNodeRaisesNothing) {
    TextNode& a = AddText("a", "Hi");
    TextNode& b = AddText("b", "");
    Connect(a.output, b);
    Connect(a.output, AddText("c", ""));
    // Removing b doesn't make c the successor, nor does it announce an end: the log stays empty
    // instead of reading next:none.
    graph.RemoveNode(b);
    a.Read();
    EXPECT_THAT(recorder.log, IsEmpty());
}

TEST_F(DialogueNodeTest, SuccessorThatIsNoDialogueNodeIsAnnouncedAsNone) {
    TextNode& a = AddText("a", "Hi");
    engine::Node& foreign = graph.AddNode("f", std::make_unique<ForeignNode>());
    graph.Connect(a.output, *foreign.GetInputPort("input"));
    a.Read();
    EXPECT_THAT(recorder.log, ElementsAre("next:none"));
}

// Text nodes

TEST_F(DialogueNodeTest, TextShowsItsLineThenAsksForItsClipAndWaits) {
    TextNode& a = AddText("a", "Hi");
    // The link gives the node somewhere to go, so a log without a next entry shows that Trigger
    // waits for Read.
    Connect(a.output, AddText("b", ""));
    a.playAudioEvent = &recorder.audio;
    a.audioClip = &beep;
    a.Trigger();
    a.Trigger();
    EXPECT_THAT(recorder.log, ElementsAre("text:Hi", "audio:beep", "text:Hi", "audio:beep"));
}

TEST_F(DialogueNodeTest, TextWithoutClipEventShowsOnlyItsLine) {
    TextNode& a = AddText("a", "Hi");
    a.audioClip = &beep;
    a.Trigger();
    EXPECT_THAT(recorder.log, ElementsAre("text:Hi"));
}

// Options nodes

class OptionsNodeTest : public DialogueNodeTest {
protected:
    // Three answers; the first two lead to texts "a" and "b", the third is unconnected.
    void SetUp() override {
        for (const char* text : {"yes", "no", "maybe"}) {
            auto option = std::make_unique<DialogueOptionWithNoRequirement>();
            option->text = text;
            ask.AddOption(std::move(option));
        }
        Connect(*ask.Output()[0], AddText("a", ""));
        Connect(*ask.Output()[1], AddText("b", ""));
    }

    // The base fixture is built before this member, so Add can already use recorder and graph
    // here.
    OptionsNode& ask = Add<OptionsNode>("ask");
};

TEST_F(OptionsNodeTest, AnswersGetPortsNamedByIndex) {
    ASSERT_EQ(ask.Output().size(), 3u);
    EXPECT_EQ(ask.Output()[2], ask.GetOutputPort("output 2"));
    EXPECT_EQ(ask.GetOutputPort("output"), nullptr);
}

TEST_F(OptionsNodeTest, TriggerOffersEveryAnswerHiddenOnesIncludedAndWaits) {
    framework::BoolVariable shown;
    // The variable says whether the answer is offered, so false hides it; it is still in the
    // array, marked (hidden).
    shown.SetValue(false);
    ask.Options()[1]->hidden = &shown;
    ask.Trigger();
    EXPECT_THAT(recorder.log, ElementsAre("options:yes|no(hidden)|maybe"));
}

TEST_F(OptionsNodeTest, SelectOptionFollowsThePortOfThatAnswer) {
    // Three answers make 0 to 2 valid. Index 2 has a port without a link, 3 and 5 lie past the end
    // and -1 before the start; these end the dialogue in the same way.
    const std::pair<int, const char*> cases[] = {
        {0, "next:a"},    {1, "next:b"},    {2, "next:none"},
        {3, "next:none"}, {5, "next:none"}, {-1, "next:none"},
    };
    for (const auto& [index, expected] : cases) {
        SCOPED_TRACE(index);
        recorder.log.clear();
        ask.SelectOption(index);
        EXPECT_THAT(recorder.log, ElementsAre(expected));
    }
}

// Event nodes

TEST_F(DialogueNodeTest, EventNodeRunsItsCallsAndBringsUpTheNextTextAtOnce) {
    TextNode& first = AddText("first", "One");
    EventNode& event = Add<EventNode>("event");
    Connect(first.output, event);
    Connect(event.output, AddText("second", "Two"));
    event.trigger.AddListener([this] { recorder.log.push_back("call:1"); });
    event.trigger.AddListener([this] { recorder.log.push_back("call:2"); });
    // From here each announced node is triggered inside the raise, so one Read runs through the
    // event node, both calls and the second text. Without it the log would stop at next:event.
    recorder.follow = true;

    first.Trigger();
    first.Read();
    EXPECT_THAT(recorder.log, ElementsAre("text:One", "next:event", "call:1", "call:2",
                                          "next:second", "text:Two"));
}

TEST_F(DialogueNodeTest, UnconnectedEventNodeEndsTheDialogueAfterItsCalls) {
    EventNode& event = Add<EventNode>("event");
    event.trigger.AddListener([this] { recorder.log.push_back("call"); });
    event.Trigger();
    EXPECT_THAT(recorder.log, ElementsAre("call", "next:none"));
}

// Branch nodes

TEST_F(DialogueNodeTest, BranchNodePassesOnAtOnceThroughThePortItsConditionChooses) {
    struct Case {
        const char* name;
        bool holds;
        bool connectFalse;
        std::string after;  // what the branch announces
    };
    const Case cases[] = {
        {"holds", true, true, "next:yes holds"},
        {"fails", false, true, "next:no fails"},
        // A way the author left out ends the dialogue, as an unconnected output does.
        {"fails, no way", false, false, "next:none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.log.clear();
        framework::BoolVariable condition;
        condition.SetValue(c.holds);
        // The nodes of earlier rows stay in the graph, so the row's name in the ids keeps them
        // apart and shows in the log which row's node was announced.
        BranchNode& branch = Add<BranchNode>(std::string("branch ") + c.name);
        branch.condition = &condition;
        Connect(branch.whenTrue, AddText(std::string("yes ") + c.name, "Yes"));
        if (c.connectFalse) Connect(branch.whenFalse, AddText(std::string("no ") + c.name, "No"));
        branch.Trigger();
        EXPECT_THAT(recorder.log, ElementsAre(c.after));
    }
}

// Nodes that hand over

TEST_F(DialogueNodeTest, StartDialogueAsksForTheGraphAndNeverFollowsItsOutput) {
    DialogueGraph side("side");
    StartDialogueNode& start = Add<StartDialogueNode>("start");
    start.startDialogueEvent = &recorder.graph;
    start.nextDialogue = &side;
    // Linked on purpose: a log that holds just graph:side shows that the output isn't followed.
    Connect(start.output, AddText("after", "Never"));
    start.Trigger();
    EXPECT_THAT(recorder.log, ElementsAre("graph:side"));
}

TEST_F(DialogueNodeTest, TriggerAudioAsksForItsClipAndHasNoSuccessor) {
    TriggerAudioNode& sound = Add<TriggerAudioNode>("sound");
    // On this node startDialogueEvent takes the clip event, so triggering it raises an audio
    // request rather than a graph.
    sound.startDialogueEvent = &recorder.audio;
    sound.clip = &beep;
    sound.Trigger();
    EXPECT_TRUE(sound.Outputs().empty());
    // The node has no output port to pass, so null stands for it, and the result is the same
    // announcement as for an unlinked port.
    sound.TryRaiseNextDialogueNode(nullptr);
    EXPECT_THAT(recorder.log, ElementsAre("audio:beep", "next:none"));
}

}  // namespace
}  // namespace dialogue::testing

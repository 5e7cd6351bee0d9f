/*
 * Loads dialogue graphs from JSON through the registered node kinds, then inspects or plays the
 * resulting nodes. The fixture puts the named events and other assets into a database, registers
 * the kinds against it and attaches a recorder to those same events. A good graph is checked
 * twice, first for its fields and ports and then for the order of events in a full walk. Faulty
 * nodes must be refused with a message naming the JSON path, leaving the graph empty.
 */
#include "dialogue/dialogue_node_kinds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dialogue/character.h"
#include "dialogue/event_node.h"
#include "dialogue/options_node.h"
#include "dialogue/start_dialogue_node.h"
#include "dialogue/text_node.h"
#include "dialogue/trigger_audio_node.h"
#include "dialogue_recorder.h"
#include "engine/graph/graph_loader.h"
#include "framework/bool_variable.h"

namespace dialogue::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A line, a choice, an event on the way to a farewell, a hand-over to another dialogue and a
// sound; connections are listed out of node order.
constexpr const char* kGraph = R"({
  "nodes": [
    {"id": "hello", "kind": "TextNode",
     "fields": {"nextDialogueNode": "NextNode", "showText": "ShowText", "text": "Ready?",
                "character": "Ann", "playAudioEvent": "PlayAudio", "audioClip": "beep"}},
    {"id": "ask", "kind": "OptionsNode",
     "fields": {"nextDialogueNode": "NextNode", "showDialogueOptions": "ShowOptions",
                "options": [{"text": "Go", "hidden": "GoShown"},
                            {"text": "Later", "type": "Dialog Option With No Requirement"}]}},
    {"id": "go", "kind": "EventNode", "fields": {"nextDialogueNode": "NextNode"}},
    {"id": "bye", "kind": "TextNode",
     "fields": {"nextDialogueNode": "NextNode", "showText": "ShowText", "text": "Bye"}},
    {"id": "side", "kind": "StartDialogueNode",
     "fields": {"nextDialogueNode": "NextNode", "startDialogueEvent": "StartDialogue",
                "nextDialogue": "SideTalk"}},
    {"id": "sound", "kind": "TriggerAudioNode",
     "fields": {"nextDialogueNode": "NextNode", "startDialogueEvent": "PlayAudio",
                "clip": "beep"}}
  ],
  "connections": [
    {"from": {"node": "ask", "port": "output 1"}, "to": {"node": "side", "port": "input"}},
    {"from": {"node": "hello", "port": "output"}, "to": {"node": "ask", "port": "input"}},
    {"from": {"node": "ask", "port": "output 0"}, "to": {"node": "go", "port": "input"}},
    {"from": {"node": "go", "port": "output"}, "to": {"node": "bye", "port": "input"}}
  ]
})";

class DialogueNodeKindsTest : public ::testing::Test {
protected:
    // The events are already in the database when this body runs, as the member initializers below
    // add them. GoShown starts as false, which makes the answer tied to it count as hidden.
    DialogueNodeKindsTest() {
        assets.Add<Character>("Ann").characterName = "Ann";
        assets.Add<AudioClip>("beep");
        assets.Add<framework::BoolVariable>("GoShown").SetStartValue(false);
        assets.Add<DialogueGraph>("SideTalk");
        RegisterNodeKinds(kinds, assets);
    }

    void Load(const std::string& json) {
        // The parsed document ends with this call, so whatever the loaded nodes keep must not
        // refer to it.
        const nlohmann::json doc = nlohmann::json::parse(json);
        engine::LoadGraph(engine::JsonReader(doc, "dialogues/x.json"), kinds, graph);
    }

    // Positions follow the order of the "nodes" array. A wrong kind throws because a function
    // returning a reference can't use ASSERT, and GoogleTest reports the exception as a failure;
    // at() likewise throws for a position past the end.
    template <class Kind>
    Kind& NodeAt(size_t index) {
        auto* node = dynamic_cast<Kind*>(graph.Nodes().at(index).get());
        if (node == nullptr) throw std::logic_error("unexpected node kind");
        return *node;
    }

    // Must stay the first member: the event references below are initialized from it. Members are
    // destroyed in reverse, so the graph goes before the assets its nodes point to.
    engine::AssetDatabase assets;
    DialogueNodeEvent& next = assets.Add<DialogueNodeEvent>("NextNode");
    framework::StringEvent& text = assets.Add<framework::StringEvent>("ShowText");
    AudioClipEvent& audio = assets.Add<AudioClipEvent>("PlayAudio");
    DialogueOptionArrayEvent& options = assets.Add<DialogueOptionArrayEvent>("ShowOptions");
    DialogueGraphEvent& start = assets.Add<DialogueGraphEvent>("StartDialogue");
    // Listens to the database's events, not to the recorder's own, because loaded nodes raise the
    // ones they found by name.
    DialogueRecorder recorder{next, text, audio, options, start};
    engine::NodeKinds kinds;
    DialogueGraph graph;
};

TEST_F(DialogueNodeKindsTest, LoadedNodesHoldTheirFieldsAndOwnPorts) {
    Load(kGraph);
    ASSERT_EQ(graph.Nodes().size(), 6u);
    const auto& hello = NodeAt<TextNode>(0);
    // Comparing addresses proves that the field refers to the very asset in the database and not
    // to an equal copy.
    EXPECT_EQ(hello.nextDialogueNode, &next);
    EXPECT_EQ(hello.Character(), assets.Find<Character>("Ann"));
    EXPECT_EQ(hello.audioClip, assets.Find<AudioClip>("beep"));
    // The node "bye" leaves out its audio members, which are optional and stay null.
    EXPECT_EQ(NodeAt<TextNode>(3).playAudioEvent, nullptr);
    const auto& ask = NodeAt<OptionsNode>(1);
    ASSERT_EQ(ask.Options().size(), 2u);
    // The first answer names GoShown, whose value is false, so it is hidden. The second names no
    // variable and is therefore shown.
    EXPECT_TRUE(ask.Options()[0]->IsHidden());
    EXPECT_FALSE(ask.Options()[1]->IsHidden());
    EXPECT_EQ(NodeAt<StartDialogueNode>(4).nextDialogue, assets.Find<DialogueGraph>("SideTalk"));
    EXPECT_EQ(NodeAt<Dialogue_System::Nodes::TriggerAudioNode>(5).startDialogueEvent, &audio);
    for (const auto& node : graph.Nodes()) {
        SCOPED_TRACE(node->Id());
        // The JSON lists no ports, so this input comes from the node kind itself. The assertion is
        // fatal because the next line reads element 0.
        ASSERT_EQ(node->Inputs().size(), 1u);
        EXPECT_EQ(node->Inputs()[0]->Name(), "input");
    }
}

TEST_F(DialogueNodeKindsTest, LoadedGraphPlaysThroughEachBranch) {
    Load(kGraph);
    // Each announced node is now triggered from inside the announcement, so one call below can add
    // several log entries.
    recorder.follow = true;
    auto& hello = NodeAt<TextNode>(0);
    auto& ask = NodeAt<OptionsNode>(1);

    hello.Trigger();
    hello.Read();
    // Answer 0 leads to the event node "go", which passes on at once: this single call logs
    // next:go, next:bye and text:Bye. Being hidden doesn't stop the answer from being selected.
    ask.SelectOption(0);
    NodeAt<TextNode>(3).Read();
    // The same node is asked again after the first branch has ended, and its second port leads to
    // "side". The JSON lists that connection first, so ports are matched by name and not by
    // connection order.
    ask.SelectOption(1);
    EXPECT_THAT(recorder.log, ElementsAre("text:Ready?", "audio:beep", "next:ask",
                                          "options:Go(hidden)|Later", "next:go", "next:bye",
                                          "text:Bye", "next:none", "next:side", "graph:SideTalk"));
}

TEST_F(DialogueNodeKindsTest, BadFieldsFailNamingTheMemberAndLeaveTheGraphEmpty) {
    struct Case {
        const char* what;
        const char* node;
        // Matched as a substring, so a case may give just the start of the message, such as its
        // path.
        const char* message;
    };
    // "ShowText" in the third case does exist, but as a text event, so a lookup must match both
    // name and type. The last case lists a port that an event node already creates.
    const Case cases[] = {
        {"required event left out",
         R"({"id": "a", "kind": "TextNode", "fields": {"nextDialogueNode": "NextNode"}})",
         "$.nodes[0].fields.showText: missing member"},
        {"unknown asset",
         R"({"id": "a", "kind": "TextNode",
             "fields": {"nextDialogueNode": "NextNode", "showText": "Nope"}})",
         "$.nodes[0].fields.showText: no asset of the right kind is named \"Nope\""},
        {"asset of another kind",
         R"({"id": "a", "kind": "EventNode", "fields": {"nextDialogueNode": "ShowText"}})",
         "$.nodes[0].fields.nextDialogueNode: no asset of the right kind"},
        {"mistyped text",
         R"({"id": "a", "kind": "TextNode",
             "fields": {"nextDialogueNode": "NextNode", "showText": "ShowText", "text": 3}})",
         "$.nodes[0].fields.text"},
        {"unknown answer type",
         R"({"id": "a", "kind": "OptionsNode",
             "fields": {"nextDialogueNode": "NextNode", "showDialogueOptions": "ShowOptions",
                        "options": [{"text": "Go", "type": "Costs Gold"}]}})",
         "$.nodes[0].fields.options[0].type: unknown answer type \"Costs Gold\""},
        {"port the kind makes itself",
         R"({"id": "a", "kind": "EventNode", "fields": {"nextDialogueNode": "NextNode"},
             "outputs": ["output"]})",
         "$.nodes[0].outputs[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wraps the node as the sole element, which is why the expected paths begin with
        // $.nodes[0].
        std::string json = R"({"nodes": [)";
        json.append(c.node);
        json.append("]}");
        try {
            Load(json);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        // All cases load into one graph, so a node left behind by a failed load would also reach
        // the next case.
        EXPECT_TRUE(graph.Nodes().empty());
    }
}

}  // namespace
}  // namespace dialogue::testing

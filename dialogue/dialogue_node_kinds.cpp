/*
 * Builds dialogue nodes from JSON for the graph loader. RegisterNodeKinds stores one factory per
 * kind name; each refuses unknown members, makes its node and then fills in the assets the node
 * names. Names are resolved when a factory runs, not when it is registered, so assets added in
 * between are found. The factories hold the database by reference, so it has to outlive the
 * registered kinds.
 */
#include "dialogue/dialogue_node_kinds.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/audio_clip.h"
#include "dialogue/audio_clip_event.h"
#include "dialogue/branch_node.h"
#include "dialogue/character.h"
#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_graph_event.h"
#include "dialogue/dialogue_node_types.h"
#include "dialogue/dialogue_option_array_event.h"
#include "dialogue/event_node.h"
#include "dialogue/options_node.h"
#include "dialogue/start_dialogue_node.h"
#include "dialogue/text_node.h"
#include "dialogue/trigger_audio_node.h"
#include "framework/bool_variable.h"
#include "framework/string_event.h"

namespace dialogue {
namespace {

using Dialogue_System::Nodes::DialogueNodeTypes;
using engine::AssetDatabase;
using engine::JsonReader;

// The asset named by the member; nullptr when an optional member is left out.
template <class T>
T* NamedAsset(const JsonReader& fields, std::string_view member, const AssetDatabase& assets,
              bool required) {
    std::optional<JsonReader> value = fields.OptionalMember(member);
    if (!value) {
        if (required) fields.Member(member);  // throws, naming the member
        return nullptr;
    }
    // Optional covers only a member left out: one that is present has to name an existing asset.
    // The lookup is by type, so a name belonging to an asset of another type fails as well.
    const std::string name = value->String();
    T* asset = assets.Find<T>(name);
    if (asset == nullptr) {
        std::string what = "no asset of the right kind is named ";
        value->Fail(what.append(engine::Quoted(name)));
    }
    return asset;
}

// A member left out and an empty string give the same result.
std::string OptionalString(const JsonReader& fields, std::string_view member) {
    const std::optional<JsonReader> value = fields.OptionalMember(member);
    return value ? value->String() : std::string();
}

// Makes a node with the one field the kinds share. It is required because TryRaiseNextDialogueNode
// raises that event without a null check.
template <class Kind>
std::unique_ptr<Kind> MakeNode(const JsonReader& fields, const AssetDatabase& assets) {
    auto node = std::make_unique<Kind>();
    node->nextDialogueNode =
        NamedAsset<DialogueNodeEvent>(fields, "nextDialogueNode", assets, true);
    return node;
}

std::unique_ptr<DialogueOption> ReadOption(const JsonReader& entry, const AssetDatabase& assets) {
    entry.ExpectOnly({"text", "hidden", "type"});
    const auto& types = DialogueNodeTypes::GetAllTypesOfRequirements();
    // An answer without a "type" gets the first type of the list, so the list's order matters and
    // it must not be empty.
    const DialogueNodeTypes::RequirementType* type = &types.front();
    if (const std::optional<JsonReader> label = entry.OptionalMember("type")) {
        const std::string wanted = label->String();
        type = nullptr;
        // The loop runs to the end, so of two types with the same label the later one would win.
        for (const auto& candidate : types)
            if (candidate.label == wanted) type = &candidate;
        if (type == nullptr) {
            std::string what = "unknown answer type ";
            what.append(engine::Quoted(wanted)).append(" (known: ");
            for (size_t i = 0; i < types.size(); ++i)
                what.append(i ? ", " : "").append(engine::Quoted(types[i].label));
            label->Fail(what.append(")"));
        }
    }
    // The chosen type decides which class of option is made; the text and the hidden variable are
    // filled in here for whichever it is.
    std::unique_ptr<DialogueOption> option = type->make();
    option->text = OptionalString(entry, "text");
    // Null when left out, so an option need not have a variable that hides it.
    option->hidden = NamedAsset<framework::BoolVariable>(entry, "hidden", assets, false);
    return option;
}

}  // namespace

void RegisterNodeKinds(engine::NodeKinds& kinds, const AssetDatabase& assets) {
    kinds.Register("TextNode", [&assets](const JsonReader& fields) {
        fields.ExpectOnly(
            {"nextDialogueNode", "text", "character", "showText", "playAudioEvent", "audioClip"});
        auto node = MakeNode<TextNode>(fields, assets);
        node->character = NamedAsset<Character>(fields, "character", assets, false);
        node->text = OptionalString(fields, "text");
        // Required, while the speaker, the text, the audio event and the clip may each be left
        // out.
        node->showText = NamedAsset<framework::StringEvent>(fields, "showText", assets, true);
        node->playAudioEvent = NamedAsset<AudioClipEvent>(fields, "playAudioEvent", assets, false);
        node->audioClip = NamedAsset<AudioClip>(fields, "audioClip", assets, false);
        return node;
    });
    kinds.Register("OptionsNode", [&assets](const JsonReader& fields) {
        fields.ExpectOnly({"nextDialogueNode", "showDialogueOptions", "options"});
        auto node = MakeNode<OptionsNode>(fields, assets);
        node->showDialogueOptions =
            NamedAsset<DialogueOptionArrayEvent>(fields, "showDialogueOptions", assets, true);
        // Options are added in file order; a missing list and an empty one both add none.
        if (const std::optional<JsonReader> options = fields.OptionalMember("options"))
            for (size_t i = 0; i < options->Size(); ++i)
                node->AddOption(ReadOption(options->At(i), assets));
        return node;
    });
    // Has no members of its own: where it leads is set by the graph's connections.
    kinds.Register("EventNode", [&assets](const JsonReader& fields) {
        fields.ExpectOnly({"nextDialogueNode"});
        return MakeNode<EventNode>(fields, assets);
    });
    kinds.Register("BranchNode", [&assets](const JsonReader& fields) {
        fields.ExpectOnly({"nextDialogueNode", "condition"});
        auto node = MakeNode<BranchNode>(fields, assets);
        // Required because BranchNode::Trigger reads the condition without a null check.
        node->condition = NamedAsset<framework::BoolVariable>(fields, "condition", assets, true);
        return node;
    });
    kinds.Register("StartDialogueNode", [&assets](const JsonReader& fields) {
        fields.ExpectOnly({"nextDialogueNode", "startDialogueEvent", "nextDialogue"});
        auto node = MakeNode<StartDialogueNode>(fields, assets);
        node->startDialogueEvent =
            NamedAsset<DialogueGraphEvent>(fields, "startDialogueEvent", assets, true);
        // The graph has to be in the database when this node is read. LoadDialogueGraphs goes in
        // name order, so a node in "a.json" cannot name graph "b", while one in "b.json" can name
        // "a".
        node->nextDialogue = NamedAsset<DialogueGraph>(fields, "nextDialogue", assets, false);
        return node;
    });
    kinds.Register("TriggerAudioNode", [&assets](const JsonReader& fields) {
        fields.ExpectOnly({"nextDialogueNode", "startDialogueEvent", "clip"});
        auto node = MakeNode<Dialogue_System::Nodes::TriggerAudioNode>(fields, assets);
        // This member takes an AudioClipEvent here, though StartDialogueNode has one of the same
        // name that takes a DialogueGraphEvent; naming the wrong kind fails the load.
        node->startDialogueEvent =
            NamedAsset<AudioClipEvent>(fields, "startDialogueEvent", assets, true);
        // May be left out, which leaves the clip null.
        node->clip = NamedAsset<AudioClip>(fields, "clip", assets, false);
        return node;
    });
}

}  // namespace dialogue

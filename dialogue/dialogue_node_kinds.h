#pragma once

#include "engine/assets/asset_database.h"
#include "engine/graph/node_kinds.h"

namespace dialogue {

/// Registers "TextNode", "OptionsNode", "EventNode", "BranchNode", "StartDialogueNode" and
/// "TriggerAudioNode".
/// Fields name their assets, which must be in `assets` when a graph loads; `assets` must outlive
/// `kinds`. Every kind takes "nextDialogueNode" (a DialogueNodeEvent, required) and adds:
///     TextNode: "text", "character", "showText" (required), "playAudioEvent", "audioClip"
///     OptionsNode: "showDialogueOptions" (required), "options": [{"text", "hidden", "type"}],
///         "type" being a label of DialogueNodeTypes, the first one when left out
///     BranchNode: "condition" (a BoolVariable, required)
///     StartDialogueNode: "startDialogueEvent" (required), "nextDialogue"
///     TriggerAudioNode: "startDialogueEvent" (required), "clip"
/// Each kind makes its own ports ("input", and "output", one "output I" per answer, or "true" and
/// "false"), so a graph file lists none for them. A missing, mistyped or unknown value, or a field
/// the kind does not have, throws AssetError.
void RegisterNodeKinds(engine::NodeKinds& kinds, const engine::AssetDatabase& assets);

}  // namespace dialogue

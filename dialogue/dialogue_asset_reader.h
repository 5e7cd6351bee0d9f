#pragma once

// The dialogue's authored data: one file of shared dialogue assets and one file per graph.
//
// The shared file names the events the nodes and the presenter share, and the speakers:
//   {
//     "events": {"_nextDialogueNode": "DialogueNodeEvent",
//                "_showDialogueText": "StringEvent",
//                "_showDialogueOptions": "DialogueOptionArrayEvent"},
//     "characters": {"character_mechanic": {"characterName": "Mara",
//                                           "color": {"r": 1, "g": 0.6, "b": 0.2, "a": 1},
//                                           "sprite": "mechanic"}}
//   }
// Event kinds are DialogueNodeEvent, DialogueOptionArrayEvent, DialogueGraphEvent, AudioClipEvent
// and StringEvent; a character's colour and sprite may be left out; other members are refused.
// A graph file holds the nodes and connections of one DialogueGraph, named after the file (see
// engine/graph/graph_loader.h and dialogue_node_kinds.h).

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"

namespace dialogue {

/// Adds the events and characters of a shared dialogue file; throws AssetError naming the member.
void ReadDialogueAssets(const engine::JsonReader& json, engine::AssetDatabase& db);

/// Loads every graph file of the folder, in name order, as DialogueGraphs named after the files;
/// the assets their nodes name must be in db already. Throws AssetError naming file and member,
/// also for event nodes that pass the dialogue on to each other in a loop (nothing would stop it).
void LoadDialogueGraphs(const std::string& folder, engine::AssetDatabase& db);

}  // namespace dialogue

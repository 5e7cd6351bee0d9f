#pragma once

#include <string>

#include "engine/assets/json_reader.h"
#include "engine/graph/node_graph.h"
#include "engine/graph/node_kinds.h"

namespace engine {

/// Fills a graph from a document of the form
///     {"nodes": [{"id": "start", "kind": "Start", "fields": {...},
///                 "inputs": ["in"], "outputs": ["exit"]}, ...],
///      "connections": [{"from": {"node": "start", "port": "exit"},
///                       "to": {"node": "text1", "port": "in"}}, ...]}
/// Ids are unique; "fields" (handed to the kind's factory), "inputs", "outputs" and
/// "connections" may be left out. Nodes and connections keep the file's order. Replaces what
/// the graph held; throws AssetError naming the member for an unknown kind or member, a duplicate
/// id or port, a connection to a missing node or port or against the ports' direction, a repeated
/// connection, or a missing or mistyped member, and leaves the graph empty then.
void LoadGraph(const JsonReader& json, const NodeKinds& kinds, NodeGraph& out);

/// Reads the file and fills the graph from it as LoadGraph does; throws AssetError.
void LoadGraphFile(const std::string& path, const NodeKinds& kinds, NodeGraph& out);

}  // namespace engine

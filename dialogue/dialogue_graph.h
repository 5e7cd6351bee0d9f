#pragma once

#include "engine/graph/node_graph.h"

namespace dialogue {

/// A dialogue: a graph whose nodes are dialogue nodes, played from its first node without
/// incoming connections.
class DialogueGraph final : public engine::NodeGraph {
public:
    using engine::NodeGraph::NodeGraph;
};

}  // namespace dialogue

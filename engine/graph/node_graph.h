#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/graph/node.h"

namespace engine {

/// An asset holding an ordered list of nodes and the connections between their ports.
class NodeGraph : public Asset {
public:
    using Asset::Asset;

    /// Nodes in the order they were added.
    const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes_; }

    /// Takes the node in under that id and returns it. Throws std::invalid_argument for an
    /// empty or taken id, or a node that is in a graph already.
    Node& AddNode(std::string id, std::unique_ptr<Node> node);

    /// Takes the node out and hands it back with its ports unconnected. Ports that were connected
    /// to it keep a dead entry (nullptr) in its place, so connection indices keep their meaning and
    /// a follower can tell a link that leads nowhere from no link. Throws std::invalid_argument
    /// when the node is not in this graph.
    std::unique_ptr<Node> RemoveNode(Node& node);

    /// Connects an output to an input of nodes in this graph, after the ports' earlier
    /// connections. Throws std::invalid_argument for ports the other way round, nodes outside
    /// this graph, or a pair already connected.
    void Connect(NodePort& output, NodePort& input);

    /// Removes every node.
    void Clear() { nodes_.clear(); }

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

}  // namespace engine

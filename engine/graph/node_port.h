#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Node;

/// A named input or output of a node. Connections always run from an output to an input and
/// are kept on both ends in the order they were made.
class NodePort {
public:
    enum class Direction { Input, Output };

    NodePort(Node& node, std::string name, Direction direction)
        : node_(&node), name_(std::move(name)), direction_(direction) {}
    NodePort(const NodePort&) = delete;
    NodePort& operator=(const NodePort&) = delete;

    const std::string& Name() const { return name_; }
    bool IsInput() const { return direction_ == Direction::Input; }
    bool IsOutput() const { return direction_ == Direction::Output; }
    /// The node the port belongs to.
    Node& GetNode() const { return *node_; }

    /// The connected ports in connection order; an entry is nullptr where the node at the other
    /// end has been removed from the graph.
    const std::vector<NodePort*>& Connections() const { return connections_; }
    size_t ConnectionCount() const { return connections_.size(); }
    /// True when the port has any connection, even one whose far node has been removed.
    bool IsConnected() const { return !connections_.empty(); }
    /// The i-th connected port; nullptr when there is no such connection or its node is gone.
    NodePort* GetConnection(size_t index) const;

    /// An output's value as its node gives it; an input's is that of its first connected output,
    /// empty when it leads nowhere.
    std::any Value() const;

private:
    friend class NodeGraph;

    Node* node_;
    std::string name_;
    Direction direction_;
    std::vector<NodePort*> connections_;
};

}  // namespace engine

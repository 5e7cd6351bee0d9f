#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graph/node_port.h"

namespace engine {

class NodeGraph;

/// A node of a graph: an id unique in its graph and named ports. Kinds derive from it and
/// hold their own fields; ports carry only connections unless a kind answers GetValue.
class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// The id given when the node was added to its graph; empty before.
    const std::string& Id() const { return id_; }
    /// The graph the node belongs to, or nullptr when it is in none.
    NodeGraph* Graph() const { return graph_; }

    /// Adds a port; throws std::invalid_argument when the node has a port of that name already.
    NodePort& AddInput(std::string name);
    /// Adds a port; throws std::invalid_argument when the node has a port of that name already.
    NodePort& AddOutput(std::string name);

    /// The input of that name, or nullptr.
    NodePort* GetInputPort(std::string_view name) const;
    /// The output of that name, or nullptr.
    NodePort* GetOutputPort(std::string_view name) const;
    /// The input or output of that name, or nullptr.
    NodePort* GetPort(std::string_view name) const;

    /// Ports in the order they were added.
    const std::vector<std::unique_ptr<NodePort>>& Inputs() const { return inputs_; }
    const std::vector<std::unique_ptr<NodePort>>& Outputs() const { return outputs_; }

    /// The value of one of this node's outputs; none unless a kind says otherwise.
    virtual std::any GetValue(const NodePort& output) const;

private:
    friend class NodeGraph;

    NodePort& AddPort(std::string name, NodePort::Direction direction);

    std::string id_;
    NodeGraph* graph_ = nullptr;
    std::vector<std::unique_ptr<NodePort>> inputs_;
    std::vector<std::unique_ptr<NodePort>> outputs_;
};

}  // namespace engine

/*
 * Owns the nodes and is the place where links between ports are made and undone. A link is stored
 * twice, as a pointer in each port's list, so connecting and removing must update both ends.
 * Removal leaves different marks on the two sides: the departing node's lists are emptied, while
 * the remaining ports keep a blank entry.
 */
#include "engine/graph/node_graph.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Node& NodeGraph::AddNode(std::string id, std::unique_ptr<Node> node) {
    if (!node) throw std::invalid_argument("no node to add");
    if (id.empty()) throw std::invalid_argument("a node needs an id");
    if (node->graph_) throw std::invalid_argument("the node is in a graph already");
    // A linear search keeps ids unique; nothing changes until it passes, so a throw leaves the
    // graph as it was.
    for (const auto& n : nodes_) {
        if (n->Id() == id) {
            std::string what = "the graph has a node \"";
            what.append(id).append("\" already");
            throw std::invalid_argument(what);
        }
    }
    node->id_ = std::move(id);
    node->graph_ = this;
    nodes_.push_back(std::move(node));
    return *nodes_.back();
}

std::unique_ptr<Node> NodeGraph::RemoveNode(Node& node) {
    auto it = std::find_if(nodes_.begin(), nodes_.end(),
                           [&](const std::unique_ptr<Node>& n) { return n.get() == &node; });
    if (it == nodes_.end()) throw std::invalid_argument("the node is not in this graph");
    for (auto* ports : {&node.inputs_, &node.outputs_}) {
        for (auto& port : *ports) {
            for (NodePort* other : port->connections_) {
                // The entry is already null if its node was removed earlier, or if both ends
                // belong to this node and the other end was handled first.
                if (!other) continue;
                auto& back = other->connections_;
                // Blanking instead of erasing keeps positions: a list of A, B, C becomes A, null,
                // C when B's node goes.
                std::replace(back.begin(), back.end(), port.get(), static_cast<NodePort*>(nullptr));
            }
            port->connections_.clear();
        }
    }
    // Ownership moves out before the erase, which would otherwise destroy the node.
    std::unique_ptr<Node> out = std::move(*it);
    nodes_.erase(it);
    out->graph_ = nullptr;
    return out;
}

void NodeGraph::Connect(NodePort& output, NodePort& input) {
    if (!output.IsOutput() || !input.IsInput())
        throw std::invalid_argument("a connection runs from an output to an input");
    if (output.GetNode().Graph() != this || input.GetNode().Graph() != this)
        throw std::invalid_argument("both nodes must be in this graph");
    const auto& links = output.Connections();
    if (std::find(links.begin(), links.end(), &input) != links.end())
        throw std::invalid_argument("the ports are connected already");
    output.connections_.push_back(&input);
    input.connections_.push_back(&output);
}

}  // namespace engine

/*
 * Keeps a node's ports in two lists, inputs and outputs, that share one set of names. Both public
 * ways of adding a port go through AddPort, which refuses a name found in either list.
 */
#include "engine/graph/node.h"

#include <stdexcept>

namespace engine {
namespace {

NodePort* Find(const std::vector<std::unique_ptr<NodePort>>& ports, std::string_view name) {
    for (const auto& port : ports)
        if (port->Name() == name) return port.get();
    return nullptr;
}

}  // namespace

NodePort& Node::AddInput(std::string name) {
    return AddPort(std::move(name), NodePort::Direction::Input);
}

NodePort& Node::AddOutput(std::string name) {
    return AddPort(std::move(name), NodePort::Direction::Output);
}

NodePort* Node::GetInputPort(std::string_view name) const {
    return Find(inputs_, name);
}

NodePort* Node::GetOutputPort(std::string_view name) const {
    return Find(outputs_, name);
}

NodePort* Node::GetPort(std::string_view name) const {
    NodePort* input = GetInputPort(name);
    // The order of the two searches can't change the result, because AddPort keeps names unique
    // across both lists.
    return input ? input : GetOutputPort(name);
}

std::any Node::GetValue(const NodePort&) const {
    return {};
}

NodePort& Node::AddPort(std::string name, NodePort::Direction direction) {
    if (GetPort(name)) {
        std::string what = "the node has a port named \"";
        what.append(name).append("\" already");
        throw std::invalid_argument(what);
    }
    auto& ports = direction == NodePort::Direction::Input ? inputs_ : outputs_;
    // Each port is allocated on its own, so references and connection pointers to it stay valid
    // when the list grows.
    ports.push_back(std::make_unique<NodePort>(*this, std::move(name), direction));
    return *ports.back();
}

}  // namespace engine

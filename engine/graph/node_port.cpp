/*
 * Resolves a port's value by walking from an input back to its output and asking that output's
 * node.
 */
#include "engine/graph/node_port.h"

#include "engine/graph/node.h"

namespace engine {

NodePort* NodePort::GetConnection(size_t index) const {
    return index < connections_.size() ? connections_[index] : nullptr;
}

std::any NodePort::Value() const {
    if (IsOutput()) return node_->GetValue(*this);
    // Only entry 0 counts; if it is null, later connections are not tried.
    NodePort* source = GetConnection(0);
    return source ? source->Value() : std::any{};
}

}  // namespace engine

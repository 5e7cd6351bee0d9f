#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/json_reader.h"
#include "engine/graph/node.h"

namespace engine {

/// The node kinds a graph file may name: each kind makes its node from the node's "fields".
/// The systems that own the kinds register them; the graph package knows none. A kind may add
/// ports of its own; the ports the file lists come after them.
class NodeKinds {
public:
    /// Makes a node of the kind from its fields; throws AssetError for a bad field.
    using Factory = std::function<std::unique_ptr<Node>(const JsonReader& fields)>;

    /// Adds a kind; throws std::invalid_argument when the name is taken.
    void Register(std::string kind, Factory factory);
    /// The factory of that kind, or nullptr.
    const Factory* Find(std::string_view kind) const;
    /// The kind names in registration order, comma-separated, for messages.
    std::string Names() const;

private:
    std::vector<std::pair<std::string, Factory>> kinds_;
};

}  // namespace engine

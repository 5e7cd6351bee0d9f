/*
 * Keeps kinds in a plain list searched from the front, which preserves registration order for the
 * names shown in messages.
 */
#include "engine/graph/node_kinds.h"

#include <stdexcept>

namespace engine {

void NodeKinds::Register(std::string kind, Factory factory) {
    if (Find(kind)) {
        std::string what = "a node kind \"";
        what.append(kind).append("\" is registered already");
        throw std::invalid_argument(what);
    }
    kinds_.emplace_back(std::move(kind), std::move(factory));
}

const NodeKinds::Factory* NodeKinds::Find(std::string_view kind) const {
    for (const auto& [name, factory] : kinds_)
        if (name == kind) return &factory;
    // The pointer Find returns points into the list, so a later Register may invalidate it when
    // the list grows.
    return nullptr;
}

std::string NodeKinds::Names() const {
    std::string out;
    for (const auto& [name, factory] : kinds_) {
        if (!out.empty()) out.append(", ");
        out.append(name);
    }
    return out;
}

}  // namespace engine

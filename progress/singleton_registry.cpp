/*
 * Hands out one shared state per type, made under the map's lock on first request, and builds the
 * short type name that Singleton puts in its messages and object names.
 */
#include "progress/singleton_registry.h"

#include "engine/core/type_name.h"

namespace progress {

std::shared_ptr<SingletonState> SingletonRegistry::StateOf(const std::type_info& type) {
    std::lock_guard lock(mapLock_);
    // For a new type operator[] inserts an empty pointer, which the next line fills; later calls
    // find it set.
    std::shared_ptr<SingletonState>& state = states_[std::type_index(type)];
    if (!state) state = std::make_shared<SingletonState>();
    return state;
}

std::string SingletonTypeName(const std::type_info& type) {
    // The class's name without its namespaces or template arguments.
    std::string name = engine::ShortTypeName(type);
    if (const size_t templateStart = name.find('<'); templateStart != std::string::npos)
        name.erase(templateStart);
    return name;
}

}  // namespace progress

#include "progress/singleton_registry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace progress {

std::shared_ptr<SingletonState> SingletonRegistry::StateOf(const std::type_info& type) {
    std::lock_guard lock(mapLock_);
    std::shared_ptr<SingletonState>& state = states_[std::type_index(type)];
    if (!state) state = std::make_shared<SingletonState>();
    return state;
}

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t templateStart = name.find('<');
    const size_t lastScope = name.rfind("::", templateStart);
    if (templateStart != std::string::npos) name.erase(templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

}  // namespace progress

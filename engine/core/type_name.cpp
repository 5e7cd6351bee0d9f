/*
 * Demangles a type's runtime name and drops the scopes in front of it, falling back to the raw
 * name when demangling fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t templateStart = name.find('<');
    // Searching backwards from the '<' skips scopes inside template arguments:
    // "engine::A<engine::B>" gives "A<engine::B>".
    const size_t lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

}  // namespace engine

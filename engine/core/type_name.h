#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A type's own name without its namespaces, for log lines: "FloatEventListener",
/// "TypeEventListener<float>".
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine

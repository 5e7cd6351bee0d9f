#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace framework {

/// A list private to one scene object; reading and writing it raises nothing.
template <class T>
class ListInstance : public engine::Component {
public:
    /// A label for the editor; nothing reads it.
    std::string listName;
    /// The list, authored by the scene builder.
    std::vector<T> value;

    /// The list itself.
    std::vector<T>& Value() { return value; }
    /// Replaces the list.
    void SetValue(std::vector<T> list) { value = std::move(list); }

protected:
    ListInstance() = default;
};

}  // namespace framework

#pragma once

#include <type_traits>
#include <typeinfo>

namespace engine {

/// dynamic_cast for components, fast for final classes: their exact type is compared by the
/// address of its type_info, which is unique in one program, where a failing dynamic_cast
/// compares type names character by character.
template <class T, class C>
T* ComponentCast(C* component) {
    using Target = std::remove_const_t<T>;
    if constexpr (std::is_final_v<Target>) {
        return component && &typeid(*component) == &typeid(Target) ? static_cast<T*>(component)
                                                                   : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine

#pragma once

#include <type_traits>

namespace framework {

/// How an event argument of type T is passed: small trivially copyable values by value, anything
/// else by const reference, so a float raise passes a register and a string raise copies nothing.
template <class T>
using Param = std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*),
                                 T, const T&>;

}  // namespace framework

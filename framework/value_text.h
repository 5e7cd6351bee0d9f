#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// The text forms of variable values. A value type of another subsystem adds its own ValueText
// overload in its own namespace, where Variable<T> finds it by argument-dependent lookup.
namespace framework {

/// "True" or "False".
std::string ValueText(bool value);
/// Decimal digits, with a leading minus sign when negative.
std::string ValueText(int32_t value);
/// The shortest text that reads back as the same float; "NaN", "Infinity", "-Infinity".
std::string ValueText(float value);
/// "RGBA(1.000, 0.000, 0.500, 1.000)": each channel with three decimals.
std::string ValueText(engine::Color value);
/// "(1.00, 2.00)": each component with two decimals.
std::string ValueText(engine::Vector2 value);
/// "(1, 2)".
std::string ValueText(engine::Vector2Int value);
/// "(1.00, 2.00, 3.00)": each component with two decimals.
std::string ValueText(engine::Vector3 value);
/// The object's name followed by " (Transform)", or "null".
std::string ValueText(const engine::Transform* value);
/// The object's name followed by " (Camera)", or "null".
std::string ValueText(const engine::Camera* value);

// A pointer without its own overload would otherwise convert to bool and print "True".
template <class T>
std::string ValueText(const T* value) = delete;

}  // namespace framework

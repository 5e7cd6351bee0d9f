/*
 * Turns values into display text, one overload per type. Single values are converted directly,
 * while vectors, colors and object names are assembled from pieces by Concat.
 */
#include "framework/value_text.h"

#include <initializer_list>
#include <string_view>

#include "engine/camera/camera.h"
#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace framework {
namespace {

// One allocation for the whole text (and no operator+ chains, which GCC 12 misreports at -O3).
std::string Concat(std::initializer_list<std::string_view> parts) {
    // The first pass only adds up lengths, so the appends never reallocate: for "(1, 2)" the parts
    // measure 1 + 1 + 2 + 1 + 1 = 6 characters.
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts) text.append(part);
    return text;
}

}  // namespace

std::string ValueText(bool value) {
    return value ? "True" : "False";
}

std::string ValueText(int32_t value) {
    return std::to_string(value);
}

std::string ValueText(float value) {
    return engine::FormatShortest(value);
}

std::string ValueText(engine::Color value) {
    using engine::FormatFixed;
    return Concat({"RGBA(", FormatFixed(value.r, 3), ", ", FormatFixed(value.g, 3), ", ",
                   FormatFixed(value.b, 3), ", ", FormatFixed(value.a, 3), ")"});
}

std::string ValueText(engine::Vector2 value) {
    using engine::FormatFixed;
    return Concat({"(", FormatFixed(value.x, 2), ", ", FormatFixed(value.y, 2), ")"});
}

std::string ValueText(engine::Vector2Int value) {
    // The to_string temporaries live until the end of the full expression, so the views in the
    // list stay valid while Concat copies from them.
    return Concat({"(", std::to_string(value.x), ", ", std::to_string(value.y), ")"});
}

std::string ValueText(engine::Vector3 value) {
    using engine::FormatFixed;
    return Concat({"(", FormatFixed(value.x, 2), ", ", FormatFixed(value.y, 2), ", ",
                   FormatFixed(value.z, 2), ")"});
}

std::string ValueText(const engine::Transform* value) {
    // The null test must come before the name is read through the pointer; an owner named Door
    // gives "Door (Transform)".
    return value ? Concat({value->Owner().Name(), " (Transform)"}) : "null";
}

std::string ValueText(const engine::Camera* value) {
    return value ? Concat({value->Object().Name(), " (Camera)"}) : "null";
}

}  // namespace framework

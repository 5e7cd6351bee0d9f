#include "engine/assets/json_reader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

std::string TypeName(const nlohmann::json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
    if (v.is_number_float()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

}  // namespace

nlohmann::json ReadJsonFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw AssetError(path, "$", "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(path, "$", std::string("cannot read the file: ") + std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(path, "$", "cannot read the file");
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." minus the tag
        std::string what = e.what();
        if (const size_t end = what.find("] "); end != std::string::npos)
            what = what.substr(end + 2);
        throw AssetError(path, "$", "not valid JSON: " + what);
    }
}

void JsonReader::Fail(const std::string& what) const {
    throw AssetError(file_, path_, what);
}

void JsonReader::Expect(bool ok, const char* kind) const {
    if (!ok) Fail(std::string("must be ") + kind + ", not " + TypeName(*value_));
}

JsonReader JsonReader::Member(std::string_view name) const {
    Expect(value_->is_object(), "an object");
    auto it = value_->find(name);
    if (it == value_->end())
        throw AssetError(file_, path_ + "." + std::string(name), "missing member");
    return JsonReader(*it, file_, path_ + "." + std::string(name));
}

std::optional<JsonReader> JsonReader::OptionalMember(std::string_view name) const {
    if (!Has(name)) return std::nullopt;
    return Member(name);
}

bool JsonReader::Has(std::string_view name) const {
    Expect(value_->is_object(), "an object");
    return value_->find(name) != value_->end();
}

size_t JsonReader::Size() const {
    Expect(value_->is_array(), "an array");
    return value_->size();
}

JsonReader JsonReader::At(size_t index) const {
    Expect(value_->is_array(), "an array");
    if (index >= value_->size()) Fail("has no element " + std::to_string(index));
    return JsonReader((*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

int32_t JsonReader::Int() const {
    if (value_->is_number_float()) {
        const double d = value_->get<double>();
        if (d != std::floor(d)) Fail("must be a whole number, not " + value_->dump());
    }
    Expect(value_->is_number(), "an integer");
    const double d = value_->get<double>();
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        Fail("must fit in a 32-bit integer, not " + value_->dump());
    return static_cast<int32_t>(d);
}

float JsonReader::Float() const {
    Expect(value_->is_number(), "a number");
    const double d = value_->get<double>();
    if (!std::isfinite(static_cast<float>(d)))
        Fail("must be a finite 32-bit number, not " + value_->dump());
    return static_cast<float>(d);
}

bool JsonReader::Bool() const {
    Expect(value_->is_boolean(), "a boolean");
    return value_->get<bool>();
}

std::string JsonReader::String() const {
    Expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

Vector2 JsonReader::Vec2() const {
    return {Member("x").Float(), Member("y").Float()};
}

Vector3 JsonReader::Vec3() const {
    return {Member("x").Float(), Member("y").Float(), Member("z").Float()};
}

Color JsonReader::Rgba() const {
    const auto alpha = OptionalMember("a");
    return {Member("r").Float(), Member("g").Float(), Member("b").Float(),
            alpha ? alpha->Float() : 1.0f};
}

}  // namespace engine

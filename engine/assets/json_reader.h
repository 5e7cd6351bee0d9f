#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

/// An authored string as a message shows it: in double quotes, with quotes, backslashes, control
/// characters and everything outside printable ASCII escaped the way JSON writes them, so that no
/// text from a file can break a log line or reach the terminal as a control sequence.
std::string Quoted(std::string_view text);

/// The JSON path of a member: $.gears for a plain name, $.assets["two words"] for any other.
std::string MemberPath(std::string_view parent, std::string_view name);

/// A fault in an authored file. The message is one line: "FILE: PATH: WHAT", the path written
/// as a JSON path such as $.gears[2].maxSpeed. Authored strings in WHAT go through Quoted; a part
/// that still holds anything but printable ASCII (a file name, the parser's echo of a bad byte) is
/// quoted as a whole.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& path, const std::string& what)
        : std::runtime_error(Line(file, path, what)) {}

private:
    static std::string Line(const std::string& file, const std::string& path,
                            const std::string& what);
};

/// The JSON library's message without its bracketed id: "[json.exception.parse_error.101] parse
/// error at line 3, column 5: ..." reads "parse error at line 3, column 5: ...".
std::string WithoutJsonExceptionId(std::string_view what);

/// Reads and parses a whole JSON file; throws AssetError when it cannot be read or is not JSON.
nlohmann::json ReadJsonFile(const std::string& path);

/// A value inside a JSON document that knows its file and path, so every read that fails says
/// exactly where: missing members, wrong types and out-of-range numbers throw AssetError.
class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string file, std::string path = "$")
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const nlohmann::json& Json() const { return *value_; }

    /// A member that must be there (the value must be an object).
    JsonReader Member(std::string_view name) const;
    /// A member that may be absent.
    std::optional<JsonReader> OptionalMember(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// Every member of an object, in name order, with its name.
    std::vector<std::pair<std::string, JsonReader>> Members() const;
    /// Refuses a member whose name is not among `known`, naming it and listing the known ones: a
    /// misspelt optional member would otherwise be dropped without a word. The value must be an
    /// object.
    void ExpectOnly(std::span<const std::string_view> known) const;
    void ExpectOnly(std::initializer_list<std::string_view> known) const {
        ExpectOnly(std::span<const std::string_view>(known.begin(), known.size()));
    }

    /// The array's length (the value must be an array) and its elements.
    size_t Size() const;
    JsonReader At(size_t index) const;

    int32_t Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    /// {"x": 1, "y": 2}, nothing else.
    Vector2 Vec2() const;
    /// {"x": 1, "y": 2, "z": 3}, nothing else.
    Vector3 Vec3() const;
    /// {"r": 1, "g": 0.5, "b": 0, "a": 1}; a defaults to 1.
    Color Rgba() const;

    /// The value as JSON writes it, escaped as Quoted escapes strings, for messages: 0.3, "fast".
    std::string Written() const;

    /// Throws an AssetError at this value.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void Expect(bool ok, const char* kind) const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

}  // namespace engine

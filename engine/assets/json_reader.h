#pragma once

#include <cstddef>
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

/// The most levels of arrays and objects inside one another that the game reads in a JSON text
/// from outside. The JSON library writes, copies and compares a value level by level on the
/// stack, so a text nested thousands of levels deep would overflow it; what the game writes or
/// authors is a few levels deep.
inline constexpr int kMaxJsonDepth = 64;

/// The largest authored JSON file read: the largest in assets/ is a few kilobytes.
inline constexpr std::size_t kMaxJsonFileBytes = std::size_t{1} << 20;

/// The JSON library's id of its refusal of a number beyond the range of a double ("1e999").
inline constexpr int kJsonNumberOverflow = 406;

/// A JSON text nested deeper than kMaxJsonDepth. The message says where the level too many
/// opens: "nested deeper than 64 levels at line 1, column 65".
class JsonTooDeep : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws JsonTooDeep when the text is nested deeper than kMaxJsonDepth before it stops being
/// JSON; a text that breaks off earlier is left to the JSON library to refuse.
void RefuseTooDeepJson(std::string_view text);

/// Parses text as the JSON library does, throwing what it throws, but first refuses a text nested
/// too deep with JsonTooDeep. Json is nlohmann::json or nlohmann::ordered_json.
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text) {
    RefuseTooDeepJson(text);
    return Json::parse(text);
}

/// Where the JSON library stops reading a text, found by walking the text again: for a number
/// too large for a double it names the number but not the place where it stood.
struct JsonStop {
    /// As the save and records files name a value: "gameProgress.levelsData[0].state"; empty
    /// when it is the whole text.
    std::string memberPath;
    /// As authored files name it: $.gears[2]["odd key"].
    std::string jsonPath;
    /// The value's text as read: "1e999".
    std::string token;
};
JsonStop FindJsonStop(std::string_view text);

/// For a text the JSON library refused with kJsonNumberOverflow: "gameProgress.levelsData[1].
/// state is -1e999, a number too large to read" ("the text is 1e999, ..." for a lone number).
std::string NumberTooLargeToRead(std::string_view text);

/// Thrown by the reader of a data file the game writes (the save, the records, the career) for
/// JSON of another shape than the file's: the text says what is wrong.
struct DataShapeError {
    std::string text;
};

/// The member of an object in a data file's text, or a DataShapeError naming it by its path: at is
/// the object's own path ("races[2]"), empty for the whole text. Json is nlohmann::json or
/// nlohmann::ordered_json.
template <class Json>
const Json& DataMember(const Json& object, const char* name, const std::string& at) {
    auto it = object.find(name);
    if (it == object.end())
        throw DataShapeError{(at.empty() ? std::string() : at + ".") + name + " is missing"};
    return *it;
}

/// Runs read, which parses a data file's text (ParseJson) and reads it, and turns what it throws
/// into the reason the file's one line gives: "not valid JSON: ..." for a text that is not JSON,
/// "not a KIND file: ..." for JSON of another shape (a DataShapeError, a type or range refused
/// by the JSON library). True when read returned; otherwise error, when given, holds the reason.
template <class Read>
bool ReadDataText(std::string_view text, std::string_view kind, std::string* error, Read&& read) {
    const std::string notA = std::string("not a ").append(kind).append(" file: ");
    std::string reason;
    // The JSON reader takes a NUL byte for the end of the text and would accept what precedes it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "not valid JSON: a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    try {
        read();
        return true;
    } catch (const JsonTooDeep& e) {
        reason = std::string("not valid JSON: ") + e.what();
    } catch (const nlohmann::json::parse_error& e) {
        reason = "not valid JSON: " + WithoutJsonExceptionId(e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        reason = notA + (e.id == kJsonNumberOverflow ? NumberTooLargeToRead(text)
                                                     : WithoutJsonExceptionId(e.what()));
    } catch (const nlohmann::json::exception& e) {
        reason = notA + WithoutJsonExceptionId(e.what());
    } catch (const DataShapeError& e) {
        reason = notA + e.text;
    }
    if (error) *error = std::move(reason);
    return false;
}

/// Reads and parses a whole JSON file of at most kMaxJsonFileBytes; throws AssetError when it
/// cannot be read, is larger, is nested deeper than kMaxJsonDepth or is not JSON.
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

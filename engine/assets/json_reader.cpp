/*
 * Reads authored JSON and turns each fault into an AssetError that names the file and the place in
 * it. ReadJsonFile yields the parsed document; a JsonReader then walks it, with Member and At
 * handing out child readers whose path is the parent's plus one step. Typed reads check the value
 * through Expect and end in Fail when it does not fit. Readers only point into the document, so it
 * must outlive them and stay unchanged while they are used.
 */
#include "engine/assets/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// Each name carries its article, so that it fits Expect's sentence: "must be an array, not a
// string".
std::string TypeName(const nlohmann::json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
    if (v.is_number_float()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

// Escaped as JSON, with every byte outside printable ASCII written as \uXXXX, and bytes that are
// not UTF-8 replaced instead of throwing.
std::string Dump(const nlohmann::json& value) {
    // An indent of -1 keeps the whole value on one line, even an object or array.
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Decides between the two path forms: `maxSpeed` and `_id` are plain, while `2nd`, `two words` and
// the empty name need brackets. The cast matters because the character functions are undefined for
// negative char values.
bool IsPlainName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return c == '_' || std::isalnum(static_cast<unsigned char>(c));
    });
}

// Text that is not plain printable ASCII (a file name with control characters, the parser's
// echo of a broken byte) is quoted, so that nothing reaches the terminal raw.
std::string Printable(const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return 0x20 <= byte && byte < 0x7f;
    });
    return plain ? text : Quoted(text);
}

std::string IndexPath(std::string_view parent, size_t index) {
    std::string path(parent);
    return path.append("[").append(std::to_string(index)).append("]");
}

// The parser stops at a number too large for a double without saying where it was. Parsing the
// text again with a callback that follows objects and arrays gives the JSON path of that number.
std::string PathOfOverflow(const std::string& text) {
    // One object or array still open at the current point: an array counts its finished elements
    // in `index`, an object holds the last key read.
    struct Level {
        bool array = false;
        size_t index = 0;
        std::string key;
    };
    std::vector<Level> levels;
    const nlohmann::json::parser_callback_t follow =
        [&levels](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            using Event = nlohmann::json::parse_event_t;
            switch (event) {
                case Event::object_start:
                    levels.push_back({});
                    break;
                case Event::array_start:
                    levels.push_back({true, 0, {}});
                    break;
                case Event::key:
                    if (!levels.empty()) levels.back().key = parsed.get<std::string>();
                    break;
                case Event::object_end:
                case Event::array_end:
                    if (!levels.empty()) levels.pop_back();
                    // A closed container is itself an element of the array around it, so it is
                    // popped first and then counted there like a plain value.
                    [[fallthrough]];
                case Event::value:
                    if (!levels.empty() && levels.back().array) ++levels.back().index;
                    break;
            }
            // True keeps every value; the callback only watches.
            return true;
        };
    try {
        [[maybe_unused]] const nlohmann::json again = nlohmann::json::parse(text, follow);
    } catch (const nlohmann::json::exception&) {
        // Expected: it stops where the first parse did.
    }
    // The levels still open lead to the number. For {"gears": [1, {"maxSpeed": 1e400}]} they are
    // an object at `gears`, an array with one finished element and an object at `maxSpeed`, which
    // gives $.gears[1].maxSpeed.
    std::string path = "$";
    for (const Level& level : levels)
        path = level.array ? IndexPath(path, level.index) : MemberPath(path, level.key);
    return path;
}

}  // namespace

std::string Quoted(std::string_view text) {
    return Dump(nlohmann::json(std::string(text)));
}

std::string MemberPath(std::string_view parent, std::string_view name) {
    std::string path(parent);
    if (IsPlainName(name)) return path.append(".").append(name);
    return path.append("[").append(Quoted(name)).append("]");
}

std::string AssetError::Line(const std::string& file, const std::string& path,
                             const std::string& what) {
    // The parts are checked one by one, so an odd file name is quoted without quoting the message
    // too. Text from Quoted is already printable ASCII and passes unchanged.
    return Printable(file)
        .append(": ")
        .append(Printable(path))
        .append(": ")
        .append(Printable(what));
}

// Only an id at the very start is cut; a message without one comes back as it is.
std::string WithoutJsonExceptionId(std::string_view what) {
    if (what.starts_with('[')) {
        if (const size_t end = what.find("] "); end != std::string_view::npos)
            what.remove_prefix(end + 2);
    }
    return std::string(what);
}

nlohmann::json ReadJsonFile(const std::string& path) {
    std::error_code ec;
    // Tested first because some platforms open a folder as a stream and fail only on reading. With
    // the error code the test itself does not throw; a path it cannot examine goes on to the open
    // below.
    if (std::filesystem::is_directory(path, ec))
        throw AssetError(path, "$", "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(path, "$", std::string("cannot read the file: ") + std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(path, "$", "cannot read the file");
    try {
        // An empty file leaves `text` empty, which the parser refuses, so it is reported as
        // invalid JSON as well.
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(path, "$", "not valid JSON: " + WithoutJsonExceptionId(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        // "[json.exception.out_of_range.406] number overflow parsing '1e400'"
        const std::string what = e.what();
        const size_t first = what.find('\'');
        const size_t last = what.rfind('\'');
        // Takes what stands between the outer quotes, here 1e400. With no quotes, or just one,
        // both positions are equal and the message says "it".
        std::string number = first < last ? what.substr(first + 1, last - first - 1) : "it";
        throw AssetError(path, PathOfOverflow(text.str()),
                         "must be a finite number, not " + number);
    }
}

void JsonReader::Fail(const std::string& what) const {
    throw AssetError(file_, path_, what);
}

// `kind` needs its article, as in "an object".
void JsonReader::Expect(bool ok, const char* kind) const {
    if (!ok) Fail(std::string("must be ") + kind + ", not " + TypeName(*value_));
}

std::string JsonReader::Written() const {
    return Dump(*value_);
}

JsonReader JsonReader::Member(std::string_view name) const {
    Expect(value_->is_object(), "an object");
    auto it = value_->find(name);
    // Thrown at the path the member would have, such as $.gears, and not at the object's own path.
    if (it == value_->end()) throw AssetError(file_, MemberPath(path_, name), "missing member");
    return JsonReader(*it, file_, MemberPath(path_, name));
}

// A member written as null counts as present: the caller gets a reader on null, and a typed read
// of it fails.
std::optional<JsonReader> JsonReader::OptionalMember(std::string_view name) const {
    if (!Has(name)) return std::nullopt;
    return Member(name);
}

bool JsonReader::Has(std::string_view name) const {
    Expect(value_->is_object(), "an object");
    return value_->find(name) != value_->end();
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
    Expect(value_->is_object(), "an object");
    std::vector<std::pair<std::string, JsonReader>> members;
    members.reserve(value_->size());
    for (const auto& [name, value] : value_->items())
        members.emplace_back(name, JsonReader(value, file_, MemberPath(path_, name)));
    return members;
}

// Stops at the first unknown name. With x and y known, a member z gives: unknown member "z"
// (known: x, y).
void JsonReader::ExpectOnly(std::span<const std::string_view> known) const {
    Expect(value_->is_object(), "an object");
    for (const auto& [name, value] : value_->items()) {
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string what = "unknown member ";
        what.append(Quoted(name)).append(" (known: ");
        for (size_t i = 0; i < known.size(); ++i) what.append(i ? ", " : "").append(known[i]);
        Fail(what.append(")"));
    }
}

size_t JsonReader::Size() const {
    Expect(value_->is_array(), "an array");
    return value_->size();
}

JsonReader JsonReader::At(size_t index) const {
    Expect(value_->is_array(), "an array");
    // Indexing a const array past its end is undefined, so the bound is checked first.
    if (index >= value_->size()) Fail("has no element " + std::to_string(index));
    return JsonReader((*value_)[index], file_, IndexPath(path_, index));
}

// Accepts whole numbers however they are written: 3 and 3.0 both give 3, while 3.5 is refused. A
// double holds every 32-bit integer exactly, so the range test is exact at both limits. It must
// come before the cast, which is undefined for a value out of range such as 3000000000.
int32_t JsonReader::Int() const {
    if (value_->is_number_float()) {
        const double d = value_->get<double>();
        if (d != std::floor(d)) Fail("must be a whole number, not " + Written());
    }
    Expect(value_->is_number(), "an integer");
    const double d = value_->get<double>();
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        Fail("must fit in a 32-bit integer, not " + Written());
    return static_cast<int32_t>(d);
}

float JsonReader::Float() const {
    Expect(value_->is_number(), "a number");
    const double d = value_->get<double>();
    // A double can be finite and still too large for a float: 1e39 exceeds the float maximum of
    // about 3.4e38 and is refused.
    if (!std::isfinite(static_cast<float>(d)))
        Fail("must be a finite 32-bit number, not " + Written());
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
    // Checked before the members are read, so {"x": 1, "z": 2} is reported for its unknown z and
    // not for the missing y.
    ExpectOnly({"x", "y"});
    return {Member("x").Float(), Member("y").Float()};
}

Vector3 JsonReader::Vec3() const {
    ExpectOnly({"x", "y", "z"});
    return {Member("x").Float(), Member("y").Float(), Member("z").Float()};
}

// Channels may be any finite float; nothing here clamps them to 0..1.
Color JsonReader::Rgba() const {
    ExpectOnly({"r", "g", "b", "a"});
    const auto alpha = OptionalMember("a");
    return {Member("r").Float(), Member("g").Float(), Member("b").Float(),
            alpha ? alpha->Float() : 1.0f};
}

}  // namespace engine

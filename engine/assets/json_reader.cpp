/*
 * Reads authored JSON files and hands out their values with checks, turning each fault into an
 * AssetError that names the file, the place and the problem. ReadJsonFile limits the size, parses
 * the text and translates the parser's exceptions. JsonReader then steps through the document,
 * extending its path with each member or element, so a failed check can say where it stands.
 * Walker goes over the raw text without building a document, and serves both the depth limit and
 * finding the place where parsing stopped.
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
#include <string>
#include <vector>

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

// Escaped as JSON, with every byte outside printable ASCII written as \uXXXX, and bytes that are
// not UTF-8 replaced instead of throwing.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

bool IsPlainName(std::string_view name) {
    // The casts to unsigned char matter, since the character tests are undefined for negative
    // values, which bytes above 0x7f can be.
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

// Walks a JSON text as the library reads it, following the place of the value being read, and
// stops at the library's first fault or where a level deeper than maxDepth would open.
class Walker : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Walker(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    bool TooDeep() const { return tooDeep_; }
    // Builds both paths from the levels still open. For {"cars":[{"v":1},{"v":1e400}]} the walk
    // stops with "cars" in the outer object, index 1 in the array and "v" in the inner object,
    // giving "cars[1].v" and "$.cars[1].v".
    JsonStop Stop() const {
        JsonStop stop{.memberPath = {}, .jsonPath = "$", .token = token_};
        for (const Level& level : levels_) {
            if (level.isArray) {
                stop.memberPath.append("[").append(std::to_string(level.index)).append("]");
                stop.jsonPath = IndexPath(stop.jsonPath, level.index);
            } else {
                stop.memberPath.append(stop.memberPath.empty() ? "" : ".").append(level.key);
                stop.jsonPath = MemberPath(stop.jsonPath, level.key);
            }
        }
        return stop;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        // A key is only reported inside an open object, so there is a level to write to. Each key
        // replaces the one before it.
        levels_.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string& lastToken,
                     const nlohmann::json::exception&) override {
        // The token is kept for messages, and returning false ends the walk with the open levels
        // as they were at the fault.
        token_ = lastToken;
        return false;
    }

private:
    struct Level {
        bool isArray;
        std::size_t index = 0;  // of the element being read, in an array
        std::string key;        // of the member being read, in an object
    };

    bool Value() {
        // A finished value moves an array on to its next element, so index names the element about
        // to be read. In an object the next key does that job.
        if (!levels_.empty() && levels_.back().isArray) ++levels_.back().index;
        return true;
    }
    bool Open(bool isArray) {
        // Checked before the level is added: with a limit of 2, the third nested bracket sets the
        // flag and stops the walk.
        if (levels_.size() == maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        levels_.push_back(Level{.isArray = isArray, .index = 0, .key = {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        // A closed array or object is itself a value of the level around it, so it must advance
        // that level's index as well.
        return Value();
    }

    std::size_t maxDepth_;
    std::vector<Level> levels_;
    std::string token_;
    bool tooDeep_ = false;
};

// "line 3, column 9", where the text's first array or object of that level opens. The walk got
// there, so the text before it is JSON: brackets outside strings are all there is to count.
std::string PlaceOfLevel(std::string_view text, int level) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it are not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth == level)
                return "line " + std::to_string(line) + ", column " +
                       std::to_string(i - lineStart + 1);
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "the end of the text";
}

AssetError TooLarge(const std::string& path) {
    return AssetError(path, "$",
                      "larger than " + std::to_string(kMaxJsonFileBytes) +
                          " bytes, the most an authored file may hold");
}

}  // namespace

std::string Quoted(std::string_view text) {
    return Dump(nlohmann::json(std::string(text)));
}

std::string MemberPath(std::string_view parent, std::string_view name) {
    // A plain name gives "$.speed"; a name such as "top-speed" is bracketed and quoted, as in
    // $["top-speed"], so that its characters cannot be mistaken for path syntax.
    std::string path(parent);
    if (IsPlainName(name)) return path.append(".").append(name);
    return path.append("[").append(Quoted(name)).append("]");
}

std::string AssetError::Line(const std::string& file, const std::string& path,
                             const std::string& what) {
    // Each part is checked on its own, so an odd file name is quoted without affecting the path or
    // the message.
    return Printable(file)
        .append(": ")
        .append(Printable(path))
        .append(": ")
        .append(Printable(what));
}

std::string WithoutJsonExceptionId(std::string_view what) {
    if (what.starts_with('[')) {
        if (const size_t end = what.find("] "); end != std::string_view::npos)
            what.remove_prefix(end + 2);
    }
    return std::string(what);
}

void RefuseTooDeepJson(std::string_view text) {
    Walker walker(kMaxJsonDepth);
    // The result is ignored on purpose: broken JSON that stays within the limit passes here
    // without an exception, and only excessive depth throws.
    nlohmann::json::sax_parse(text, &walker);
    if (walker.TooDeep())
        throw JsonTooDeep("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " +
                          PlaceOfLevel(text, kMaxJsonDepth + 1));
}

JsonStop FindJsonStop(std::string_view text) {
    // With no practical depth limit, the walk can only stop at a fault in the text. If there is
    // none, every level has closed and the path is just "$".
    Walker walker(std::numeric_limits<std::size_t>::max());
    nlohmann::json::sax_parse(text, &walker);
    return walker.Stop();
}

std::string NumberTooLargeToRead(std::string_view text) {
    const JsonStop stop = FindJsonStop(text);
    // The member path is empty when the number is the whole text. For {"a":{"b":1e400}} the line
    // begins "a.b is 1e400".
    std::string line = stop.memberPath.empty() ? "the text" : stop.memberPath;
    return line.append(" is ").append(stop.token).append(", a number too large to read");
}

nlohmann::json ReadJsonFile(const std::string& path) {
    // Tested first, because some platforms let a folder be opened like a file and fail only on
    // reading. With the error code nothing is thrown here, and a path that does not exist falls
    // through to the open below.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw AssetError(path, "$", "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(path, "$", std::string("cannot read the file: ") + std::strerror(errno));
    // Refused before it is read whole; the count while reading stops a file that is no regular
    // one, or grows.
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec);
        !ec && size > kMaxJsonFileBytes)
        throw TooLarge(path);
    std::string text;
    char buffer[8192];
    // The last, partial block sets the stream's fail state but still delivers bytes, hence the
    // second condition. A file of 10000 bytes arrives as 8192, then 1808, and the next read of 0
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto n = static_cast<size_t>(in.gcount());
        // Compared by subtraction before appending: the text never exceeds the limit, so the
        // difference cannot wrap around.
        if (n > kMaxJsonFileBytes - text.size()) throw TooLarge(path);
        text.append(buffer, n);
    }
    // Reaching the end also leaves the stream failed, so only bad(), a real read error, counts as
    // a fault.
    if (in.bad()) throw AssetError(path, "$", "cannot read the file");
    try {
        return ParseJson(text);
    } catch (const JsonTooDeep& e) {
        throw AssetError(path, "$", std::string("not valid JSON: ") + e.what());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(path, "$", "not valid JSON: " + WithoutJsonExceptionId(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        // "[json.exception.out_of_range.406] number overflow parsing '1e400'"
        const std::string what = e.what();
        // Takes the number between the first and last quote, here 1e400. With fewer than two
        // quotes the positions are equal, and the message says "it".
        const size_t first = what.find('\'');
        const size_t last = what.rfind('\'');
        std::string number = first < last ? what.substr(first + 1, last - first - 1) : "it";
        // The exception does not carry the place of the number, so the text is walked a second
        // time to find its path.
        throw AssetError(path, FindJsonStop(text).jsonPath,
                         "must be a finite number, not " + number);
    }
}

void JsonReader::Fail(const std::string& what) const {
    throw AssetError(file_, path_, what);
}

void JsonReader::Expect(bool ok, const char* kind) const {
    if (!ok) Fail(std::string("must be ") + kind + ", not " + TypeName(*value_));
}

std::string JsonReader::Written() const {
    return Dump(*value_);
}

JsonReader JsonReader::Member(std::string_view name) const {
    Expect(value_->is_object(), "an object");
    auto it = value_->find(name);
    // Reports the path of the absent member and not of its parent, such as "$.price: missing
    // member".
    if (it == value_->end()) throw AssetError(file_, MemberPath(path_, name), "missing member");
    return JsonReader(*it, file_, MemberPath(path_, name));
}

std::optional<JsonReader> JsonReader::OptionalMember(std::string_view name) const {
    // Only absence gives nullopt. A member written as null is present, so a later typed read of it
    // fails with "not null".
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
    // The library keeps object members sorted by name, so they come out in that order and not in
    // the order of the file.
    for (const auto& [name, value] : value_->items())
        members.emplace_back(name, JsonReader(value, file_, MemberPath(path_, name)));
    return members;
}

void JsonReader::ExpectOnly(std::span<const std::string_view> known) const {
    Expect(value_->is_object(), "an object");
    for (const auto& [name, value] : value_->items()) {
        // Only unknown names are refused here; a missing member goes unnoticed until it is read.
        // The first unknown one throws, for example: unknown member "z" (known: x, y).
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
    // Must come before the indexing below, which does no range check of its own on a constant
    // array.
    if (index >= value_->size()) Fail("has no element " + std::to_string(index));
    return JsonReader((*value_)[index], file_, IndexPath(path_, index));
}

int32_t JsonReader::Int() const {
    // Handled before the type check so that a fraction gets its own message: 3.0 is accepted as 3,
    // while 3.5 must be "a whole number".
    if (value_->is_number_float()) {
        const double d = value_->get<double>();
        if (d != std::floor(d)) Fail("must be a whole number, not " + Written());
    }
    Expect(value_->is_number(), "an integer");
    // A double holds both 32-bit limits exactly, so the comparison is reliable and the cast
    // afterwards cannot overflow. 3000000000 is refused here.
    const double d = value_->get<double>();
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        Fail("must fit in a 32-bit integer, not " + Written());
    return static_cast<int32_t>(d);
}

float JsonReader::Float() const {
    Expect(value_->is_number(), "a number");
    const double d = value_->get<double>();
    // Tested after narrowing, because 1e39 is finite as a double but exceeds the largest float,
    // about 3.4e38.
    if (!std::isfinite(static_cast<float>(d)))
        Fail("must be a finite 32-bit number, not " + Written());
    return static_cast<float>(d);
}

bool JsonReader::Bool() const {
    // Numbers do not stand in for booleans: 1 fails with "must be a boolean, not an integer".
    Expect(value_->is_boolean(), "a boolean");
    return value_->get<bool>();
}

std::string JsonReader::String() const {
    Expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

Vector2 JsonReader::Vec2() const {
    // Runs before the members are read, so a misspelt "Y" is reported as unknown, with the known
    // names, and not as a missing "y".
    ExpectOnly({"x", "y"});
    return {Member("x").Float(), Member("y").Float()};
}

Vector3 JsonReader::Vec3() const {
    ExpectOnly({"x", "y", "z"});
    return {Member("x").Float(), Member("y").Float(), Member("z").Float()};
}

Color JsonReader::Rgba() const {
    ExpectOnly({"r", "g", "b", "a"});
    // Only alpha may be left out, and then counts as 1. The channels are not limited to a range
    // here; Float only requires them to be finite.
    const auto alpha = OptionalMember("a");
    return {Member("r").Float(), Member("g").Float(), Member("b").Float(),
            alpha ? alpha->Float() : 1.0f};
}

}  // namespace engine

/*
 * Turns a JSON list of named entries into assets in the database. ReadSharedAssets reads an
 * entry's kind, finds the matching maker in the Kinds table and lets it check the remaining
 * members and add the asset. Most makers come from two templates, Plain for kinds without data and
 * WithStart for variables, so a new kind usually needs one more table row. Errors go through the
 * reader of the member at fault.
 */
#include "game/shared_assets.h"

#include <functional>
#include <string>
#include <utility>

#include "car/gear_so.h"
#include "engine/audio/audio_clip.h"
#include "framework/bool_event.h"
#include "framework/bool_variable.h"
#include "framework/color_variable.h"
#include "framework/float_event.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "framework/int_variable.h"
#include "framework/string_event.h"
#include "framework/string_string_event.h"
#include "framework/vector2_int_variable.h"
#include "framework/vector2_variable.h"
#include "framework/vector3_variable.h"
#include "race/race_results.h"
#include "race/time_slip.h"

namespace game {
namespace {

using engine::AssetDatabase;
using engine::JsonReader;
using Maker = std::function<void(const JsonReader&, const std::string&, AssetDatabase&)>;

// The longest clip, in seconds: the window backend makes every clip's samples when it first
// plays, so a clip of hours would take the memory of the game. 0 leaves the sound's own length.
constexpr float kMaxClipSeconds = 120.0f;

// Makes a maker for kinds that consist of a name alone. A startValue on a GameEvent, for instance,
// is refused instead of being ignored.
template <class T>
Maker Plain() {
    return [](const JsonReader& entry, const std::string& name, AssetDatabase& db) {
        entry.ExpectOnly({"kind"});
        db.Add<T>(name);
    };
}

// Makes a maker for variables, where read turns the JSON value into the type T starts with. The
// value is read before the asset is added, so a missing or mistyped one leaves no half-made
// variable in the database.
template <class T, class Read>
Maker WithStart(Read read) {
    return [read](const JsonReader& entry, const std::string& name, AssetDatabase& db) {
        entry.ExpectOnly({"kind", "startValue"});
        const auto start = read(entry.Member("startValue"));
        db.Add<T>(name).SetStartValue(start);
    };
}

// A clip names a sound the window backend makes; its length and looping are optional.
void AudioClipAsset(const JsonReader& entry, const std::string& name, AssetDatabase& db) {
    entry.ExpectOnly({"kind", "length", "loop"});
    float seconds = 0.0f;
    if (const auto length = entry.OptionalMember("length")) {
        seconds = length->Float();
        // Written as a negated range so that NaN is refused too, since comparisons with it are
        // false. Both ends are allowed: 0 and 120 pass, 120.5 fails.
        if (!(0.0f <= seconds && seconds <= kMaxClipSeconds)) {
            std::string what = "must be from 0 to ";
            what.append(std::to_string(static_cast<int>(kMaxClipSeconds)))
                .append(" seconds, not ")
                .append(length->Written());
            length->Fail(what);
        }
    }
    const auto loop = entry.OptionalMember("loop");
    // A missing member means no looping; one that is present must be a boolean, as "loop" is read
    // with Bool().
    const bool loops = loop && loop->Bool();
    // Added after both members are read, so a bad clip entry adds nothing.
    auto& clip = db.Add<engine::AudioClip>(name);
    clip.length = seconds;
    clip.loop = loops;
}

// Built once, on the first call, and kept for the whole run, so pointers into it stay valid. Its
// order is also the order of the kinds in the error text.
const std::vector<std::pair<std::string, Maker>>& Kinds() {
    static const std::vector<std::pair<std::string, Maker>> kinds = {
        {"GameEvent", Plain<framework::GameEvent>()},
        {"BoolEvent", Plain<framework::BoolEvent>()},
        {"FloatEvent", Plain<framework::FloatEvent>()},
        {"IntEvent", Plain<framework::IntEvent>()},
        {"StringEvent", Plain<framework::StringEvent>()},
        {"String_StringEvent", Plain<framework::String_StringEvent>()},
        {"GearSO", Plain<car::GearSO>()},
        {"RaceResults", Plain<race::RaceResults>()},
        {"RaceSlips", Plain<race::RaceSlips>()},
        {"AudioClip", AudioClipAsset},
        {"BoolVariable",
         WithStart<framework::BoolVariable>([](const JsonReader& j) { return j.Bool(); })},
        {"FloatVariable",
         WithStart<framework::FloatVariable>([](const JsonReader& j) { return j.Float(); })},
        {"IntVariable",
         WithStart<framework::IntVariable>([](const JsonReader& j) { return j.Int(); })},
        {"Vector2Variable",
         WithStart<framework::Vector2Variable>([](const JsonReader& j) { return j.Vec2(); })},
        {"Vector3Variable",
         WithStart<framework::Vector3Variable>([](const JsonReader& j) { return j.Vec3(); })},
        {"Vector2IntVariable", WithStart<framework::Vector2IntVariable>([](const JsonReader& j) {
             // This value is put together from two members by hand, so stray ones must be refused
             // here: x, y and z together fail.
             j.ExpectOnly({"x", "y"});
             return engine::Vector2Int{j.Member("x").Int(), j.Member("y").Int()};
         })},
        {"ColorVariable",
         WithStart<framework::ColorVariable>([](const JsonReader& j) { return j.Rgba(); })},
    };
    return kinds;
}

// Joins the kind names for the error text, with a comma before all but the first: "GameEvent,
// BoolEvent, ...".
std::string KindList() {
    std::string out;
    for (const auto& [kind, maker] : Kinds()) out += (out.empty() ? "" : ", ") + kind;
    return out;
}

}  // namespace

// Entries are added one by one, so when one fails, those before it are already in the database.
void ReadSharedAssets(const JsonReader& json, AssetDatabase& db) {
    json.ExpectOnly({"assets"});
    const JsonReader assets = json.Member("assets");
    if (!assets.Json().is_object()) assets.Fail("must be an object of named assets");
    for (const auto& [name, entry] : assets.Members()) {
        const JsonReader kindMember = entry.Member("kind");
        const std::string kind = kindMember.String();
        const Maker* maker = nullptr;
        for (const auto& [known, make] : Kinds())
            if (known == kind) maker = &make;
        // Fail has to throw here, because maker is dereferenced below without another check.
        if (!maker) {
            std::string what = "unknown kind ";
            kindMember.Fail(what.append(engine::Quoted(kind))
                                .append(" (known: ")
                                .append(KindList())
                                .append(")"));
        }
        // Asks for the base type, so a name counts as taken whatever the kind: a FloatVariable
        // cannot share one with a GameEvent. The check comes before the maker adds anything.
        if (db.Find<engine::Asset>(name)) entry.Fail("an asset of this name exists already");
        (*maker)(entry, name, db);
    }
}

}  // namespace game

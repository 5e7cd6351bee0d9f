/*
 * Turns parsed JSON into drivetrains, driver settings, opponent setups and player cars, and
 * refuses values the race cannot run on. Objects with a fixed set of members list them first, so a
 * misspelt one is a fault; small helpers then read a value, check it and report a fault at the
 * member that holds it. Faults leave through json.Fail, which does not return, so code after a
 * check can rely on it. The objects passed in are filled as reading goes on, so a fault midway
 * leaves them partly written. Setups and player cars find other assets by name, which fixes the
 * loading order: those assets come first.
 */
#include "car/car_asset_reader.h"

#include <map>
#include <string>
#include <vector>

namespace car {
namespace {

using engine::JsonReader;

// The result is not null, because an unknown name ends in Fail. It points at the database's own
// asset, so setups that give the same name share one object.
template <class T>
T* Named(const JsonReader& json, const engine::AssetDatabase& db, const char* kind) {
    const std::string name = json.String();
    T* asset = db.Find<T>(name);
    if (!asset)
        json.Fail(std::string("no ").append(kind).append(" named ").append(engine::Quoted(name)));
    return asset;
}

// The look of that name, or a fault listing the looks there are.
const CarLook* LookNamed(const JsonReader& json, const engine::AssetDatabase& db) {
    const std::string name = json.String();
    if (const CarLook* look = db.Find<CarLook>(name)) return look;
    std::string what = "no car look named ";
    what.append(engine::Quoted(name)).append(" (known: ");
    const char* separator = "";
    // Builds a list such as "(known: sports, coupe)"; the separator is empty before the first name
    // only.
    for (const CarLook* look : db.All<CarLook>()) {
        what.append(separator).append(look->Name());
        separator = ", ";
    }
    json.Fail(what.append(")"));
}

// What the results and the time slip show for a car.
std::string CarName(const JsonReader& json) {
    std::string name = json.String();
    if (name.empty()) json.Fail("must not be empty: the results show it");
    return name;
}

// "must be from 0 to maxEngineRPM (8000), not 9000"
[[noreturn]] void FailRange(const JsonReader& json, const std::string& range) {
    std::string what = "must be ";
    json.Fail(what.append(range).append(", not ").append(json.Written()));
}

float FloatFrom(const JsonReader& json, float min, float max, const std::string& range) {
    const float value = json.Float();
    // Both bounds are allowed. The test is negated so that a NaN, which compares false with
    // everything, would be refused too.
    if (!(min <= value && value <= max)) FailRange(json, range);
    return value;
}

// "from 0 to 5 seconds"; the bounds are whole seconds.
std::string UpToSeconds(float max) {
    std::string range = "from 0 to ";
    return range.append(std::to_string(static_cast<int>(max))).append(" seconds");
}

// "at most 10 seconds"; the bound is whole seconds.
std::string AtMostSeconds(float max) {
    std::string range = "at most ";
    return range.append(std::to_string(static_cast<int>(max))).append(" seconds");
}

// There is no lower bound, so negative values pass; the reaction delays depend on that.
float AtMost(const JsonReader& json, float max, const std::string& range) {
    const float value = json.Float();
    if (value > max) FailRange(json, range);
    return value;
}

float NotNegative(const JsonReader& json) {
    const float value = json.Float();
    if (value < 0.0f) FailRange(json, "0 or more");
    return value;
}

// A window of RPM inside 0 to the maximum, its lower bound not above its upper one.
engine::Vector2 RPMWindow(const JsonReader& json, int32_t maxEngineRPM) {
    json.ExpectOnly({"x", "y"});
    std::string range = "from 0 to maxEngineRPM (";
    range.append(std::to_string(maxEngineRPM)).append(")");
    const auto max = static_cast<float>(maxEngineRPM);
    // Braces evaluate left to right, so x is read and reported before y.
    const engine::Vector2 window{FloatFrom(json.Member("x"), 0.0f, max, range),
                                 FloatFrom(json.Member("y"), 0.0f, max, range)};
    // With a maximum of 8000, x 7000 and y 6500 each pass the range check and fail here. Equal
    // bounds pass and leave a window one value wide.
    if (window.x > window.y) {
        std::string what = "x (";
        what.append(json.Member("x").Written()).append(") must not be above y (");
        json.Fail(what.append(json.Member("y").Written()).append(")"));
    }
    return window;
}

Gear ReadGear(const JsonReader& g, int32_t maxEngineRPM) {
    g.ExpectOnly({"gearId", "minSpeed", "maxSpeed", "acceleration", "gearPerfectChangeRange"});
    Gear gear;
    gear.gearId = g.Member("gearId").Int();
    gear.minSpeed = g.Member("minSpeed").Int();
    gear.maxSpeed = g.Member("maxSpeed").Int();
    // Equal speeds are refused as well: a gear has to cover some range of speed.
    if (gear.maxSpeed <= gear.minSpeed)
        g.Member("maxSpeed")
            .Fail(std::string("must be above minSpeed (")
                      .append(std::to_string(gear.minSpeed))
                      .append(")"));
    const JsonReader acceleration = g.Member("acceleration");
    gear.acceleration = acceleration.Float();
    // Zero is refused because the opponent gains speed by acceleration times frame time: in such a
    // gear it would never get faster or reach its shift point.
    if (!(gear.acceleration > 0.0f)) FailRange(acceleration, "above 0");
    gear.gearPerfectChangeRange = RPMWindow(g.Member("gearPerfectChangeRange"), maxEngineRPM);
    return gear;
}

// The race engages gear 1 and then steps up one id at a time: the ids must be exactly 1 to the
// number of gears, each once, though the table may list them in any order.
void CheckGearIds(const JsonReader& gears, const std::vector<Gear>& table) {
    if (table.empty()) gears.Fail("must hold at least one gear");
    const auto count = static_cast<int32_t>(table.size());
    std::map<int32_t, size_t> seen;
    for (size_t i = 0; i < table.size(); ++i) {
        const int32_t id = table[i].gearId;
        const JsonReader idMember = gears.At(i).Member("gearId");
        // Ids within 1 to count and without repeats must cover every number, so no separate search
        // for gaps is needed. Three gears with ids 1, 2, 4 fail here on the 4; ids 1, 3, 3 fail
        // below on the second 3.
        if (id < 1 || id > count) {
            std::string range = "from 1 to ";
            range.append(std::to_string(count))
                .append(" (gear ids count from 1 and run on without a gap over the ")
                .append(std::to_string(count))
                .append(count == 1 ? " gear)" : " gears)");
            FailRange(idMember, range);
        }
        // emplace leaves an existing entry alone, so it->second is still the index of the first
        // gear with this id, and the message can point there.
        if (const auto [it, fresh] = seen.emplace(id, i); !fresh) {
            std::string what = "gear ";
            what.append(std::to_string(id)).append(" is listed already at ");
            idMember.Fail(what.append(gears.At(it->second).Path()));
        }
    }
}

}  // namespace

void ReadDrivetrain(const JsonReader& json, DrivetrainSettings& out) {
    json.ExpectOnly({"maxEngineRPM", "neutralRPMIncreaseRate", "neutralRPMDecreaseRate",
                     "perfectStartRPMRate", "gears", "gearChangeTimeRange"});
    // Read and checked before the rest, because the perfect start window and the windows of all
    // gears are measured against it.
    out.maxEngineRPM = json.Member("maxEngineRPM").Int();
    if (out.maxEngineRPM <= 0) FailRange(json.Member("maxEngineRPM"), "above 0");
    out.neutralRPMIncreaseRate = NotNegative(json.Member("neutralRPMIncreaseRate"));
    out.neutralRPMDecreaseRate = NotNegative(json.Member("neutralRPMDecreaseRate"));
    out.perfectStartRPMRate = RPMWindow(json.Member("perfectStartRPMRate"), out.maxEngineRPM);
    const JsonReader changeTime = json.Member("gearChangeTimeRange");
    changeTime.ExpectOnly({"x", "y"});
    // Only x is held to a range; y may have any value but must be present and a number.
    out.gearChangeTimeRange = {FloatFrom(changeTime.Member("x"), 0.0f, kMaxGearChangeSeconds,
                                         UpToSeconds(kMaxGearChangeSeconds)),
                               changeTime.Member("y").Float()};
    const JsonReader gears = json.Member("gears");
    // Emptied first, so reading into a drivetrain that already has gears replaces them.
    out.gears.clear();
    out.gears.reserve(gears.Size());
    for (size_t i = 0; i < gears.Size(); ++i)
        out.gears.push_back(ReadGear(gears.At(i), out.maxEngineRPM));
    // Has to wait until the whole table is read, since the highest id allowed is the number of
    // gears.
    CheckGearIds(gears, out.gears);
}

void ReadAISettings(const JsonReader& json, AISettings& out) {
    json.ExpectOnly({"startReactionDelay_min", "startReactionDelay_max", "perfectGearChance_min",
                     "perfectGearChance_max"});
    // A delay of 0 or less has a meaning, setting off at once; only one beyond the race has none.
    const std::string seconds = AtMostSeconds(kMaxStartReactionSeconds);
    out.startReactionDelay_min =
        AtMost(json.Member("startReactionDelay_min"), kMaxStartReactionSeconds, seconds);
    const JsonReader delayMax = json.Member("startReactionDelay_max");
    out.startReactionDelay_max = AtMost(delayMax, kMaxStartReactionSeconds, seconds);
    out.perfectGearChance_min = NotNegative(json.Member("perfectGearChance_min"));
    const JsonReader chanceMax = json.Member("perfectGearChance_max");
    // Needs no check against 0: it may not be below the minimum, which is 0 or more. Values above
    // 100 are allowed and put the shift point past the window: 110 percent of 7000 RPM is 7700.
    out.perfectGearChance_max = chanceMax.Float();
    // Gives the range part of a message such as "must be at least startReactionDelay_min (0.5),
    // not 0.2".
    const auto atLeast = [&json](const char* minName) {
        std::string range = "at least ";
        return range.append(minName)
            .append(" (")
            .append(json.Member(minName).Written())
            .append(")");
    };
    // Equal bounds pass and fix the draw to a single value. The fault is reported at the maximum,
    // though either member could be the one to change.
    if (out.startReactionDelay_max < out.startReactionDelay_min)
        FailRange(delayMax, atLeast("startReactionDelay_min"));
    if (out.perfectGearChance_max < out.perfectGearChance_min)
        FailRange(chanceMax, atLeast("perfectGearChance_min"));
}

void ReadAISetups(const JsonReader& json, const engine::AssetDatabase& db, int32_t raceCount,
                  ListOfAISetups& out) {
    json.ExpectOnly({"aiSetups"});
    const JsonReader setups = json.Member("aiSetups");
    out.aiSetups.clear();
    for (size_t i = 0; i < setups.Size(); ++i) {
        const JsonReader s = setups.At(i);
        s.ExpectOnly({"raceId", "aiSettings", "drivertrainSettings", "name", "look"});
        AISetup setup;
        setup.raceId = s.Member("raceId").Int();
        setup.aiSettings = Named<AISettings>(s.Member("aiSettings"), db, "AISettings");
        setup.drivertrainSettings =
            Named<DrivetrainSettings>(s.Member("drivertrainSettings"), db, "DrivetrainSettings");
        setup.name = CarName(s.Member("name"));
        setup.look = LookNamed(s.Member("look"), db);
        out.aiSetups.push_back(setup);
    }
    // The opponent looks its setup up by the race being played: a race without one would have
    // no driver.
    for (int32_t race = 1; race <= raceCount; ++race) {
        // Uses the same lookup as AICarController::Awake, so a race that passes here finds its
        // setup there. With five races and setups for 1, 2, 4 and 5, the loop stops at 3. A
        // raceCount of 0 asks for nothing.
        if (out.GetSetup(race)) continue;
        std::string what = "has no setup with raceId ";
        what.append(std::to_string(race)).append(" (every race from 1 to ");
        setups.Fail(what.append(std::to_string(raceCount)).append(" needs one)"));
    }
}

void ReadPlayerCars(const JsonReader& json, engine::AssetDatabase& db) {
    for (const auto& [slot, car] : json.Members()) {
        // Asks for the base type, so the name is taken whatever kind of asset holds it, including
        // a car added by an earlier turn of this loop.
        if (db.Find<engine::Asset>(slot)) {
            std::string what = "an asset named ";
            car.Fail(what.append(engine::Quoted(slot)).append(" exists already"));
        }
        car.ExpectOnly({"name", "drivetrain", "look"});
        const std::string name = CarName(car.Member("name"));
        const DrivetrainSettings* drivetrain =
            Named<DrivetrainSettings>(car.Member("drivetrain"), db, "DrivetrainSettings");
        const CarLook* look = LookNamed(car.Member("look"), db);
        // Added only after every member has been read and checked, so a faulty car leaves no
        // half-filled entry behind. Cars added before it stay in the database.
        auto& out = db.Add<PlayerCar>(slot);
        out.name = name;
        out.drivetrain = drivetrain;
        // drivetrain and stock start as the same pointer, not as two copies.
        out.stock = drivetrain;
        out.look = look;
    }
}

}  // namespace car

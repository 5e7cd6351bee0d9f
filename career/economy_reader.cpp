/*
 * Turns a JSON object into the numbers the pay and upgrade rules run on, refusing a value that
 * breaks a limit before it is stored. ReadEconomy first checks the member names, then passes each
 * member to a small reader that takes the number, tests its range and returns it. Per-level arrays
 * go through PerLevel, which applies such a reader to each element and also compares neighbouring
 * levels. Range failures end in FailRange, which reports through the JsonReader of the value at
 * fault and does not return.
 */
#include "career/economy_reader.h"

#include <array>
#include <cstddef>
#include <string>

#include "car/car_asset_reader.h"

namespace career {
namespace {

using engine::JsonReader;

// The bounds of every growth factor: a stage of ten races stays within a few million.
constexpr float kMaxGrowth = 10.0f;
// The range text given with this limit in ReadEconomy is written by hand, so the two must change
// together.
constexpr float kMaxEngineFactor = 2.0f;

[[noreturn]] void FailRange(const JsonReader& json, const std::string& range) {
    std::string what = "must be ";
    json.Fail(what.append(range).append(", not ").append(json.Written()));
}

// The number is read as 32 bits and only then widened, so an authored amount cannot exceed
// 2,147,483,647 although Economy's fields are 64-bit.
std::int64_t AboveZero(const JsonReader& json) {
    const std::int32_t value = json.Int();
    if (value <= 0) FailRange(json, "above 0");
    return value;
}

std::int64_t NotNegative(const JsonReader& json) {
    const std::int32_t value = json.Int();
    if (value < 0) FailRange(json, "0 or more");
    return value;
}

float FloatFrom(const JsonReader& json, float min, float max, const std::string& range) {
    const float value = json.Float();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(min <= value && value <= max)) FailRange(json, range);
    return value;
}

// Above 0 and at most 1: a share or a factor that shortens.
float Fraction(const JsonReader& json) {
    const float value = json.Float();
    if (!(value > 0.0f && value <= 1.0f)) FailRange(json, "above 0 and at most 1");
    return value;
}

// Whether a level's value does at least as much as the level below it does.
enum class Better { Higher, Lower };

// Three levels read by read, each doing at least what the one below does.
template <class T, class Read>
std::array<T, kMaxUpgradeLevel> PerLevel(const JsonReader& json, Better better, Read read) {
    // The count is checked before any element is read, so At(i) below stays within the array and
    // no level is left at its initial zero.
    if (json.Size() != kMaxUpgradeLevel)
        json.Fail("must hold " + std::to_string(kMaxUpgradeLevel) + " levels (1 to " +
                  std::to_string(kMaxUpgradeLevel) + "), not " + std::to_string(json.Size()));
    std::array<T, kMaxUpgradeLevel> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const JsonReader level = json.At(i);
        levels[i] = read(level);
        // Level 1 has no level before it to compare with; only the range check in read keeps it
        // from being worse than the stock car.
        if (i == 0) continue;
        // Equal neighbours pass. With Higher, prices 1500, 1500, 7000 are accepted, while 1500,
        // 1400, 7000 fail at i = 1, where i is also the number of the level below.
        const bool worse =
            better == Better::Higher ? levels[i] < levels[i - 1] : levels[i] > levels[i - 1];
        if (worse)
            FailRange(level, std::string(better == Better::Higher ? "at least" : "at most")
                                 .append(" level ")
                                 .append(std::to_string(i))
                                 .append("'s (")
                                 .append(json.At(i - 1).Written())
                                 .append(")"));
    }
    return levels;
}

std::array<std::int64_t, kMaxUpgradeLevel> Prices(const JsonReader& json) {
    return PerLevel<std::int64_t>(json, Better::Higher, NotNegative);
}

}  // namespace

// Members are assigned as they are read, so when a later one throws, out already holds the earlier
// ones.
void ReadEconomy(const JsonReader& json, Economy& out) {
    json.ExpectOnly({"winBase", "raceGrowth", "stageGrowth", "payStep", "perfectStartBonus",
                     "perfectShiftBonus", "marginBonusPerTenth", "marginBonusCap", "lossShare",
                     "enginePrices", "gearboxPrices", "launchPrices", "engineAcceleration",
                     "gearboxEngagement", "minEngagementSeconds", "launchWidening"});
    // The cast makes the message say "10", where std::to_string of a float would give "10.000000".
    const std::string growth = "from 1 to " + std::to_string(static_cast<int>(kMaxGrowth));
    out.winBase = AboveZero(json.Member("winBase"));
    out.raceGrowth = FloatFrom(json.Member("raceGrowth"), 1.0f, kMaxGrowth, growth);
    out.stageGrowth = FloatFrom(json.Member("stageGrowth"), 1.0f, kMaxGrowth, growth);
    out.payStep = AboveZero(json.Member("payStep"));
    out.perfectStartBonus = NotNegative(json.Member("perfectStartBonus"));
    out.perfectShiftBonus = NotNegative(json.Member("perfectShiftBonus"));
    out.marginBonusPerTenth = NotNegative(json.Member("marginBonusPerTenth"));
    out.marginBonusCap = NotNegative(json.Member("marginBonusCap"));
    out.lossShare = Fraction(json.Member("lossShare"));
    out.enginePrices = Prices(json.Member("enginePrices"));
    out.gearboxPrices = Prices(json.Member("gearboxPrices"));
    out.launchPrices = Prices(json.Member("launchPrices"));
    out.engineAcceleration = PerLevel<float>(
        json.Member("engineAcceleration"), Better::Higher,
        [](const JsonReader& j) { return FloatFrom(j, 1.0f, kMaxEngineFactor, "from 1 to 2"); });
    // Lower is better here because the factor multiplies the engagement time: 0.85, 0.7, 0.55
    // passes, but 0.6 after 0.55 would not.
    out.gearboxEngagement =
        PerLevel<float>(json.Member("gearboxEngagement"), Better::Lower, Fraction);
    out.minEngagementSeconds = FloatFrom(
        json.Member("minEngagementSeconds"), 0.0f, car::kMaxGearChangeSeconds,
        "from 0 to " + std::to_string(static_cast<int>(car::kMaxGearChangeSeconds)) + " seconds");
    out.launchWidening =
        PerLevel<float>(json.Member("launchWidening"), Better::Higher, [](const JsonReader& j) {
            const float value = j.Float();
            if (value < 0.0f) FailRange(j, "0 or more");
            return value;
        });
}

}  // namespace career

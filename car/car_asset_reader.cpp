#include "car/car_asset_reader.h"

#include <string>

namespace car {
namespace {

template <class T>
T* Named(const engine::JsonReader& json, const engine::AssetDatabase& db, const char* kind) {
    const std::string name = json.String();
    T* asset = db.Find<T>(name);
    if (!asset) json.Fail(std::string("no ") + kind + " named \"" + name + "\"");
    return asset;
}

}  // namespace

void ReadDrivetrain(const engine::JsonReader& json, DrivetrainSettings& out) {
    out.maxEngineRPM = json.Member("maxEngineRPM").Int();
    if (out.maxEngineRPM <= 0) json.Member("maxEngineRPM").Fail("must be above 0");
    out.neutralRPMIncreaseRate = json.Member("neutralRPMIncreaseRate").Float();
    out.neutralRPMDecreaseRate = json.Member("neutralRPMDecreaseRate").Float();
    out.perfectStartRPMRate = json.Member("perfectStartRPMRate").Vec2();
    out.gearChangeTimeRange = json.Member("gearChangeTimeRange").Vec2();
    const engine::JsonReader gears = json.Member("gears");
    out.gears.clear();
    out.gears.reserve(gears.Size());
    for (size_t i = 0; i < gears.Size(); ++i) {
        const engine::JsonReader g = gears.At(i);
        Gear gear;
        gear.gearId = g.Member("gearId").Int();
        gear.minSpeed = g.Member("minSpeed").Int();
        gear.maxSpeed = g.Member("maxSpeed").Int();
        if (gear.maxSpeed <= gear.minSpeed)
            g.Member("maxSpeed")
                .Fail("must be above minSpeed (" + std::to_string(gear.minSpeed) + ")");
        gear.acceleration = g.Member("acceleration").Float();
        gear.gearPerfectChangeRange = g.Member("gearPerfectChangeRange").Vec2();
        out.gears.push_back(gear);
    }
}

void ReadAISettings(const engine::JsonReader& json, AISettings& out) {
    out.startReactionDelay_min = json.Member("startReactionDelay_min").Float();
    out.startReactionDelay_max = json.Member("startReactionDelay_max").Float();
    out.perfectGearChance_min = json.Member("perfectGearChance_min").Float();
    out.perfectGearChance_max = json.Member("perfectGearChance_max").Float();
}

void ReadAISetups(const engine::JsonReader& json, const engine::AssetDatabase& db,
                  ListOfAISetups& out) {
    const engine::JsonReader setups = json.Member("aiSetups");
    out.aiSetups.clear();
    for (size_t i = 0; i < setups.Size(); ++i) {
        const engine::JsonReader s = setups.At(i);
        AISetup setup;
        setup.raceId = s.Member("raceId").Int();
        setup.aiSettings = Named<AISettings>(s.Member("aiSettings"), db, "AISettings");
        setup.drivertrainSettings =
            Named<DrivetrainSettings>(s.Member("drivertrainSettings"), db, "DrivetrainSettings");
        out.aiSetups.push_back(setup);
    }
}

}  // namespace car

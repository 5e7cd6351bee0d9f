/*
 * Samples both cars and writes a JSON line for each frame. While a RaceTrace lives, raises arrive
 * through OnRaised and OnRaisedValue and collect in raised_. EndFrame joins them with the two car
 * samples, writes the line and empties the list. It has to be called after the frame's raises,
 * since one that comes later lands on the next frame's line.
 */
#include "game/sim/race_trace.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "car/ai_car_controller.h"
#include "car/engine_controller.h"
#include "engine/core/scene_object.h"
#include "framework/game_event.h"

namespace game {

CarSample PlayerSample(const engine::SceneObject& car) {
    const auto* engine = car.GetComponent<car::EngineController>();
    // Only the position is filled in here; speed, revs and gear keep their defaults of 0.
    if (!engine || engine->Withheld()) return {car.GetTransform().Position().z};
    const car::Gear* gear = engine->_currentGear->gear;
    return {car.GetTransform().Position().z, engine->_carSpeed->Value(),
            engine->_engineRPM->Value(), gear ? gear->gearId : 0};
}

CarSample OpponentSample(const engine::SceneObject& car) {
    const auto* driver = car.GetComponent<car::AICarController>();
    // A car without a driver is still traced, with its position and zeros for the rest.
    const car::Gear* gear = driver ? driver->CurrentGear() : nullptr;
    return {car.GetTransform().Position().z, driver ? driver->CarSpeed() : 0.0f,
            driver ? driver->EngineRPM() : 0.0f, gear ? gear->gearId : 0};
}

namespace {

nlohmann::ordered_json Number(float v) {
    // JSON has no NaN or infinity; a trace should still be readable if one slips through.
    if (!std::isfinite(v)) return nullptr;
    // The JSON library stores a double, so the digits are those of the widened float: 0.1f is
    // written as 0.10000000149011612.
    return v;
}

nlohmann::ordered_json Car(const CarSample& car) {
    nlohmann::ordered_json j;
    j["z"] = Number(car.z);
    j["speed"] = Number(car.speed);
    j["rpm"] = Number(car.rpm);
    j["gear"] = car.gear;
    return j;
}

}  // namespace

struct RaceTrace::Raised {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
};

RaceTrace::RaceTrace(const std::string& path)
    : out_(path, std::ios::trunc), path_(path), raised_(std::make_unique<Raised>()) {
    if (!out_) throw std::runtime_error("cannot write the trace file \"" + path + "\"");
    // Done last: when the check above throws, the destructor does not run, and an observer already
    // set would be left pointing at a dead object.
    framework::RaiseObserver::Set(this);
}

RaceTrace::~RaceTrace() {
    // Clears the observer and does not put an earlier one back, so the lifetimes of two traces
    // must not overlap.
    framework::RaiseObserver::Set(nullptr);
}

void RaceTrace::OnRaised(const framework::GameEvent& event) {
    nlohmann::ordered_json entry;
    entry["name"] = event.Name();
    raised_->list.push_back(std::move(entry));
}

void RaceTrace::OnRaisedValue(const framework::GameEvent& event,
                              const framework::RaisedValue& value) {
    using Kind = framework::RaisedValue::Kind;
    nlohmann::ordered_json entry;
    entry["name"] = event.Name();
    switch (value.kind) {
        // The entry then carries a name and no "value" key, just as one from OnRaised.
        case Kind::None:
            break;
        case Kind::Bool:
            entry["value"] = value.boolValue;
            break;
        case Kind::Int:
            entry["value"] = value.intValue;
            break;
        case Kind::Float:
            entry["value"] = Number(value.floatValue);
            break;
        case Kind::Text:
            entry["value"] = value.text;
            break;
    }
    raised_->list.push_back(std::move(entry));
}

void RaceTrace::EndFrame(int64_t frame, double seconds, const CarSample& player,
                         const CarSample& opponent) {
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["t"] = seconds;
    line["player"] = Car(player);
    line["opponent"] = Car(opponent);
    line["raised"] = std::move(raised_->list);
    // The list has just been moved from. A new array makes a frame without raises write [] and not
    // null.
    raised_->list = nlohmann::ordered_json::array();
    out_ << line.dump() << '\n';
    // Lines are buffered and not flushed one by one, so a full disk may show up some frames after
    // the line that did not fit.
    if (!out_) throw std::runtime_error("cannot write the trace file \"" + path_ + "\"");
}

}  // namespace game

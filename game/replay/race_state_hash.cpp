#include "game/replay/race_state_hash.h"

#include <bit>

#include "engine/core/scene.h"
#include "framework/game_event.h"
#include "game/scenes/scene_names.h"
#include "game/sim/race_trace.h"

namespace game {

RaceStateHash::RaceStateHash() : previous_(Current()) {
    Set(this);
}

RaceStateHash::~RaceStateHash() {
    if (Current() == this) Set(previous_);
}

void RaceStateHash::Follow(const engine::Scene& scene) {
    player_ = scene.Find(kPlayerCar);
    opponent_ = scene.Find(kOpponentCar);
}

void RaceStateHash::Bits(uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        hash_ ^= static_cast<uint8_t>(bits >> (8 * i));
        hash_ *= 0x100000001b3ull;
    }
}

void RaceStateHash::Text(std::string_view text) {
    Bits(text.size(), 4);
    for (char c : text) Bits(static_cast<uint8_t>(c), 1);
}

void RaceStateHash::Car(const engine::SceneObject* car, bool player) {
    if (!car) return;
    const CarSample s = player ? PlayerSample(*car) : OpponentSample(*car);
    Bits(std::bit_cast<uint32_t>(s.z), 4);
    Bits(std::bit_cast<uint32_t>(s.speed), 4);
    Bits(std::bit_cast<uint32_t>(s.rpm), 4);
    Bits(static_cast<uint32_t>(s.gear), 4);
}

uint32_t RaceStateHash::EndFrame() {
    Car(player_, true);
    Car(opponent_, false);
    Bits(0xff, 1);  // where a frame ends, so raises cannot slide from one frame to the next
    return static_cast<uint32_t>(hash_ ^ (hash_ >> 32));
}

void RaceStateHash::OnRaised(const framework::GameEvent& event) {
    Text(event.Name());
    if (previous_) previous_->OnRaised(event);
}

void RaceStateHash::OnRaisedValue(const framework::GameEvent& event,
                                  const framework::RaisedValue& value) {
    using Kind = framework::RaisedValue::Kind;
    Text(event.Name());
    Bits(static_cast<uint8_t>(value.kind), 1);
    switch (value.kind) {
        case Kind::None:
            break;
        case Kind::Bool:
            Bits(value.boolValue ? 1 : 0, 1);
            break;
        case Kind::Int:
            Bits(static_cast<uint64_t>(value.intValue), 8);
            break;
        case Kind::Float:
            Bits(std::bit_cast<uint32_t>(value.floatValue), 4);
            break;
        case Kind::Text:
            Text(value.text);
            break;
    }
    if (previous_) previous_->OnRaisedValue(event, value);
}

}  // namespace game

#include "game/replay/race_state_hash.h"

#include <bit>

#include "engine/core/scene.h"
#include "framework/game_event.h"
#include "game/scenes/scene_names.h"
#include "game/sim/race_trace.h"

namespace game {

namespace {

constexpr uint64_t kPrime = 0x100000001b3ull;

}  // namespace

RaceStateHash::RaceStateHash() : previous_(Current()), tables_(new NameTable[kTables]) {
    static_assert((kTables & (kTables - 1)) == 0, "slots are found by masking");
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

void RaceStateHash::Name(const framework::GameEvent& event) {
    // The shared events are the game's data and keep their names while they live: an event's
    // table is found by its address and its name's text, without reading the name.
    const std::string_view name = event.Name();
    NameTable* table = nullptr;
    for (size_t slot = (reinterpret_cast<uintptr_t>(&event) >> 4) & (kTables - 1);;
         slot = (slot + 1) & (kTables - 1)) {
        NameTable& t = tables_[slot];
        if (!t.event) {
            Text(name);
            // Half the slots at most, so that a probe ends soon; other names go byte by byte.
            if (tablesUsed_ >= kTables / 2) return;
            ++tablesUsed_;
            t.event = &event;
            t.text = name.data();
            t.size = name.size();
            t.raises = 0;
            return;
        }
        if (t.event == &event && t.text == name.data() && t.size == name.size()) {
            table = &t;
            break;
        }
    }
    if (!table->built) {
        // A table costs about as much as hashing the name thirty times over, so only names
        // raised often get one.
        if (++table->raises < kRaisesForTable) return Text(name);
        // The 256 hashes go on side by side, byte after byte, rather than one after another.
        uint64_t* fromLow = table->fromLowByte;
        for (uint64_t low = 0; low < 256; ++low) fromLow[low] = low;
        const auto add = [fromLow](uint8_t byte) {
            for (size_t low = 0; low < 256; ++low) fromLow[low] = (fromLow[low] ^ byte) * kPrime;
        };
        for (int i = 0; i < 4; ++i) add(static_cast<uint8_t>(name.size() >> (8 * i)));
        for (char c : name) add(static_cast<uint8_t>(c));
        uint64_t power = 1;
        for (size_t i = 0; i < name.size() + 4; ++i) power *= kPrime;
        table->power = power;
        table->built = true;
    }
    hash_ = table->fromLowByte[hash_ & 0xff] + (hash_ & ~uint64_t{0xff}) * table->power;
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
    Name(event);
    if (previous_) previous_->OnRaised(event);
}

void RaceStateHash::OnRaisedValue(const framework::GameEvent& event,
                                  const framework::RaisedValue& value) {
    using Kind = framework::RaisedValue::Kind;
    Name(event);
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

#include "game/replay/race_state_hash.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_event.h"

namespace game::testing {
namespace {

using framework::RaisedValue;

// The hash as documented, one byte at a time: a raise is its name (four bytes of length, then
// the characters), then for a raise with a value its kind and the value's bytes; a frame ends
// with 0xff and folds the 64 bits to 32.
class PlainFnv {
public:
    void Bits(uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= static_cast<uint8_t>(bits >> (8 * i));
            hash_ *= 0x100000001b3ull;
        }
    }
    void Text(const std::string& text) {
        Bits(text.size(), 4);
        for (char c : text) Bits(static_cast<uint8_t>(c), 1);
    }
    void Raise(const std::string& name, const RaisedValue* value) {
        Text(name);
        if (!value) return;
        Bits(static_cast<uint8_t>(value->kind), 1);
        switch (value->kind) {
            case RaisedValue::Kind::None:
                break;
            case RaisedValue::Kind::Bool:
                Bits(value->boolValue ? 1 : 0, 1);
                break;
            case RaisedValue::Kind::Int:
                Bits(static_cast<uint64_t>(value->intValue), 8);
                break;
            case RaisedValue::Kind::Float:
                Bits(std::bit_cast<uint32_t>(value->floatValue), 4);
                break;
            case RaisedValue::Kind::Text:
                Text(value->text);
                break;
        }
    }
    uint32_t EndFrame() {
        Bits(0xff, 1);
        return static_cast<uint32_t>(hash_ ^ (hash_ >> 32));
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Names a race might raise and ones it never would: empty, one letter, long past any short
// cut, some sharing their first and last bytes, and more of them than a race has.
std::vector<std::unique_ptr<framework::GameEvent>> Events() {
    std::vector<std::string> names = {"",
                                      "x",
                                      "_carSpeed",
                                      "_engineRPM",
                                      "_playerCarProgressInRace",
                                      "_opponentCarProgressInRace",
                                      "_onThrottleButtonPressed",
                                      "_onThrottleButtonReleased",
                                      std::string(56, 'a'),
                                      std::string(57, 'a'),
                                      std::string(200, 'q'),
                                      "_abcdefgh_12345678",
                                      "_abcdefgh__12345678",
                                      "_abcdefgh___12345678"};
    for (int i = 0; names.size() < 60; ++i) names.push_back("_event" + std::to_string(i * 7919));
    std::vector<std::unique_ptr<framework::GameEvent>> events;
    for (const std::string& name : names)
        events.push_back(std::make_unique<framework::GameEvent>(name));
    return events;
}

TEST(RaceStateHashTest, EveryFrameHashesAsTheDocumentedByteStream) {
    const auto events = Events();
    RaceStateHash hash;
    PlainFnv plain;
    uint32_t dice = 12345;
    auto roll = [&dice](uint32_t n) {
        dice = dice * 1664525u + 1013904223u;
        return (dice >> 8) % n;
    };
    for (int frame = 0; frame < 400; ++frame) {
        for (uint32_t raise = roll(12); raise > 0; --raise) {
            // Mostly the first few names, as a race raises the same variables every frame.
            const auto& event = *events[roll(4) == 0 ? roll(events.size()) : roll(8)];
            RaisedValue value;
            switch (roll(6)) {
                case 0:
                    hash.OnRaised(event);
                    plain.Raise(event.Name(), nullptr);
                    continue;
                case 1:
                    value.kind = RaisedValue::Kind::Bool;
                    value.boolValue = roll(2) == 0;
                    break;
                case 2:
                    value.kind = RaisedValue::Kind::Int;
                    value.intValue = static_cast<int64_t>(roll(1000)) - 500;
                    break;
                case 3:
                    value.kind = RaisedValue::Kind::Float;
                    value.floatValue = static_cast<float>(roll(100000)) * 0.37f;
                    break;
                case 4:
                    value.kind = RaisedValue::Kind::Text;
                    value.text = events[roll(events.size())]->Name();
                    break;
                default:
                    break;
            }
            hash.OnRaisedValue(event, value);
            plain.Raise(event.Name(), &value);
        }
        ASSERT_EQ(hash.EndFrame(), plain.EndFrame()) << "frame " << frame;
    }
}

}  // namespace
}  // namespace game::testing

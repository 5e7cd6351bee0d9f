/*
 * Checks what a globally installed raise observer is told when events and variables are raised.
 * One observer writes names, with the current value where the event can show it, and proves that
 * an outer raise is reported before the raises its listeners trigger. A second observer records
 * the argument passed with a raise. Only one observer is installed at a time, and each test has to
 * detach its own before that object dies.
 */
#include "framework/raise_observer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "framework/string_string_event.h"
#include "framework/vector3_variable.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;

// Writes "name" per raise, or "name=value" for anything that shows its value.
class Trace : public RaiseObserver {
public:
    std::vector<std::string> lines;
    void OnRaised(const GameEvent& event) override {
        // Cross-casts from the event to the interface: a FloatVariable gives "_carSpeed=3.5",
        // while an IntEvent raised with 2 shows its name alone.
        const auto* shown = dynamic_cast<const IValueToString*>(&event);
        std::string line = event.Name();
        if (shown) line.append("=").append(shown->ValueToString());
        lines.push_back(line);
    }
};

class RaiseObserverTest : public ::testing::Test {
protected:
    RaiseObserverTest() { RaiseObserver::Set(&trace_); }
    // The destructor body runs before trace_ is destroyed, so the installed pointer does not
    // outlive its object or reach the next test.
    ~RaiseObserverTest() override { RaiseObserver::Set(nullptr); }
    Trace trace_;
};

// Start sets the speed, whose typed subscriber changes gear: three nested raises.
struct Relay {
    FloatVariable* speed;
    IntEvent* gear;
    void OnStart() { speed->SetValue(3.5f); }
    void OnSpeed(float) { gear->Raise(2); }
};

TEST_F(RaiseObserverTest, SeesEveryRaiseOnceOuterBeforeNested) {
    GameEvent start("_onStart");
    FloatVariable speed;
    speed.SetName("_carSpeed");
    IntEvent gear;
    gear.SetName("_onGearChanged");
    Relay relay{&speed, &gear};
    start.AddListener(engine::Action<>::Of<&Relay::OnStart>(&relay));
    speed.AddListener(engine::Action<float>::Of<&Relay::OnSpeed>(&relay));

    // Reports start, then its listener sets speed, which is reported before its own listener
    // raises gear: the first three lines. The separate raise below adds the fourth.
    start.Raise();
    gear.Raise();
    EXPECT_THAT(trace_.lines,
                ElementsAre("_onStart", "_carSpeed=3.5", "_onGearChanged", "_onGearChanged"));
}

TEST_F(RaiseObserverTest, RemovedObserverSeesNothing) {
    GameEvent event("_onUpshift");
    RaiseObserver::Set(nullptr);
    event.Raise();
    EXPECT_TRUE(trace_.lines.empty());
}

// Records the argument a one-argument raise carries, as a trace line would show it.
class ValueTrace : public RaiseObserver {
public:
    std::vector<std::string> lines;
    // Receives the raises that carry no single argument, such as the two-argument pair, and writes
    // no colon.
    void OnRaised(const GameEvent& event) override { lines.push_back(event.Name()); }
    void OnRaisedValue(const GameEvent& event, const RaisedValue& v) override {
        std::string line = event.Name() + ":";
        switch (v.kind) {
            case RaisedValue::Kind::None:
                line += "none";
                break;
            case RaisedValue::Kind::Bool:
                line += v.boolValue ? "true" : "false";
                break;
            case RaisedValue::Kind::Int:
                line += std::to_string(v.intValue);
                break;
            case RaisedValue::Kind::Float:
                // std::to_string prints six decimals, so 2.5 becomes "2.500000".
                line += std::to_string(v.floatValue);
                break;
            case RaisedValue::Kind::Text:
                line += "'" + v.text + "'";
                break;
        }
        lines.push_back(line);
    }
};

TEST(RaiseObserverValueTest, OneArgumentRaisesCarryTheirValue) {
    ValueTrace trace;
    RaiseObserver::Set(&trace);
    FloatVariable speed;
    speed.SetName("speed");
    IntEvent segment;
    segment.SetName("segment");
    BoolVariable flag;
    flag.SetName("flag");
    Vector3Variable where;
    where.SetName("where");
    String_StringEvent pair;
    pair.SetName("pair");
    speed.SetValue(2.5f);
    segment.Raise(-3);
    flag.SetValue(true);
    where.SetValue({1, 2, 3});
    pair.Raise("a", "b");
    // Names the base's parameterless raise, so the last line is "segment" without a value.
    segment.GameEvent::Raise();
    // No fixture detaches this local observer, so it must be removed before the test returns.
    RaiseObserver::Set(nullptr);
    EXPECT_THAT(trace.lines, ElementsAre("speed:2.500000", "segment:-3", "flag:true",
                                         "where:'(1.00, 2.00, 3.00)'", "pair", "segment"));
}

}  // namespace
}  // namespace framework::testing

#include "framework/raise_observer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "framework/int_event.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;

// Writes "name" per raise, or "name=value" for anything that shows its value.
class Trace : public RaiseObserver {
public:
    std::vector<std::string> lines;
    void OnRaised(const GameEvent& event) override {
        const auto* shown = dynamic_cast<const IValueToString*>(&event);
        std::string line = event.Name();
        if (shown) line.append("=").append(shown->ValueToString());
        lines.push_back(line);
    }
};

class RaiseObserverTest : public ::testing::Test {
protected:
    RaiseObserverTest() { RaiseObserver::Set(&trace_); }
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
    start.AddListener(Action<>::Of<&Relay::OnStart>(&relay));
    speed.AddListener(Action<float>::Of<&Relay::OnSpeed>(&relay));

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

}  // namespace
}  // namespace framework::testing

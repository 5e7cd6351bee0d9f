/*
 * Checks which part of a game event each entry of a component's subscription table joins, and when
 * it leaves. One component subscribes to a float variable through two entries, beside two ordinary
 * listener components on the same variable, and all of them write to one shared call list. Setting
 * the value shows the order of the calls, and the subscriber count shows the entries leaving on
 * disable and joining again with a newly loaded scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "framework/float_event_listener.h"
#include "framework/float_variable.h"
#include "framework/game_event_listener.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using Calls = std::vector<std::string>;

// Follows one variable twice: with its value and without.
class Gauge final : public engine::Component {
public:
    FloatVariable* speed = nullptr;
    Calls* calls = nullptr;

    std::span<const engine::Subscription> Subscriptions() const override {
        // Static, because the returned span only points at the array and must stay valid after the
        // call. The entries name members, not an instance, so one table serves every Gauge.
        static constexpr engine::Subscription subscriptions[] = {
            engine::On<&Gauge::speed, &Gauge::Moved>(),
            engine::On<&Gauge::speed, &Gauge::Read>(),
        };
        return subscriptions;
    }

private:
    void Moved() { calls->push_back("moved"); }
    void Read(float value) { calls->push_back("read " + std::to_string(static_cast<int>(value))); }
};

// A raise calls typed listener objects, typed actions, then the parameterless listener objects
// and actions: where each table entry lands shows which part of the event it joined.
TEST(EventSubscriptionTest, EachEntryJoinsThePartOfTheEventItsFunctionAndKindAskFor) {
    // The list and the variable are declared before the app, so they are destroyed after it: the
    // scene's components hold plain pointers to both.
    Calls calls;
    FloatVariable speed;
    engine::App app;
    app.RegisterScene("Test", [&](engine::Scene& s) {
        auto& gauge = s.CreateObject("Gauge").AddComponent<Gauge>();
        gauge.speed = &speed;
        gauge.calls = &calls;
        auto& any = s.CreateObject("Any").AddComponent<GameEventListener>();
        any.gameEvent = &speed;
        any.response.AddListener([&] { calls.push_back("any listener"); });
        auto& typed = s.CreateObject("Typed").AddComponent<FloatEventListener>();
        typed.gameEvent = &speed;
        typed.response.AddListener([&](float) { calls.push_back("float listener"); });
    });
    app.LoadSceneNow("Test");
    ASSERT_EQ(speed.SubscriberCount(), 4u);

    speed.SetValue(3.0f);
    EXPECT_THAT(calls, ElementsAre("float listener", "read 3", "any listener", "moved"));

    app.ActiveScene()->Find("Gauge")->GetComponent<Gauge>()->SetEnabled(false);
    EXPECT_EQ(speed.SubscriberCount(), 2u) << "both parts let go";
    app.LoadSceneNow("Test");
    EXPECT_EQ(speed.SubscriberCount(), 4u) << "the old scene's gone, the new one's in";
}

}  // namespace
}  // namespace framework::testing

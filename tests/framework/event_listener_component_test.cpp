/*
 * Checks the components that connect an event asset to a response on a scene object. Each test
 * passes a build function to Load, which creates the objects, assigns their events and adds
 * responses; after that the events are raised from outside the scene and the calls are compared.
 * The fixture owns the events, the app and the list of calls, so the order of its members decides
 * what is still alive at shutdown.
 */
#include "framework/event_listener_component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/log_capture.h"
#include "framework/float_event_listener.h"
#include "framework/float_variable.h"
#include "framework/game_event_listener.h"
#include "framework/int_event.h"
#include "framework/int_event_listener.h"
#include "framework/string_string_event.h"
#include "framework/string_string_event_listener.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

class ScoreEvent final : public ThreeTypeGameEvent<std::string, int32_t, float> {};
// A listener for several arguments needs no code of its own; its type arguments match those of
// ScoreEvent, so that event can be assigned to its gameEvent.
class ScoreEventListener final : public ThreeTypesEventListener<std::string, int32_t, float> {};

// The assets outlive the app, whose shutdown disables (and so unsubscribes) the listeners.
class EventListenerComponentTest : public ::testing::Test {
protected:
    EventListenerComponentTest() {
        // The lambda reads build_ when the scene loads, not when it is registered, so Load can put
        // in the function of the current test first.
        app_.RegisterScene("Test", [this](engine::Scene& s) { build_(s); });
    }

    /// Loads a scene in which build creates the objects; their listeners enable afterwards.
    void Load(std::function<void(engine::Scene&)> build) {
        build_ = std::move(build);
        app_.LoadSceneNow("Test");
    }

    Calls calls_;
    FloatVariable speed_;
    IntEvent lap_;
    String_StringEvent dialogue_;
    ScoreEvent score_;
    engine::LogCapture logs_;
    std::function<void(engine::Scene&)> build_;
    // Members are destroyed in reverse order, so the app, being last, goes first, while the
    // events, the log capture and build_ still exist. Moving it up would leave listeners
    // unsubscribing from destroyed events.
    engine::App app_;
};

TEST_F(EventListenerComponentTest, ResponsesGetTheArgumentsOfEachRaise) {
    Load([this](engine::Scene& s) {
        auto& dial = s.CreateObject("Dial").AddComponent<FloatEventListener>();
        // Assigned while the scene is being built, because the listener is enabled afterwards and
        // needs its event by then.
        dial.gameEvent = &speed_;
        dial.response.AddListener(
            [this](float v) { calls_.push_back("speed " + std::to_string(v)); });
        auto& banner = s.CreateObject("Banner").AddComponent<String_StringEventListener>();
        banner.gameEvent = &dialogue_;
        banner.response.AddListener(
            [this](const std::string& a, const std::string& b) { calls_.push_back(a + "/" + b); });
        auto& counter = s.CreateObject("Counter").AddComponent<IntEventListener>();
        counter.gameEvent = &lap_;
        counter.response.AddListener(
            [this](int32_t v) { calls_.push_back("lap " + std::to_string(v)); });
        auto& board = s.CreateObject("Board").AddComponent<ScoreEventListener>();
        board.gameEvent = &score_;
        board.response.AddListener([this](const std::string& who, int32_t rank, float time) {
            calls_.push_back(who + std::to_string(rank) + " " + std::to_string(time));
        });
    });
    // std::to_string prints six decimals, which is why 2.5 is expected as "speed 2.500000".
    speed_.SetValue(2.5f);  // a variable write is a typed raise
    dialogue_.Raise("Ada", "Go!");
    lap_.Raise(3);
    score_.Raise("Cy", 2, 9.5f);
    EXPECT_THAT(calls_, ElementsAre("speed 2.500000", "Ada/Go!", "lap 3", "Cy2 9.500000"));
}

TEST_F(EventListenerComponentTest, GameEventListenerFollowsATypedEventThroughItsParameterlessPart) {
    Load([this](engine::Scene& s) {
        auto& l = s.CreateObject("Flash").AddComponent<GameEventListener>();
        l.gameEvent = &speed_;
        l.response.AddListener([this] { calls_.push_back("fired"); });
    });
    // Both forms of raise must reach a listener without parameters: the write with its value and
    // the bare Raise, hence "fired" twice.
    speed_.SetValue(1.0f);
    speed_.Raise();
    EXPECT_THAT(calls_, ElementsAre("fired", "fired"));
}

TEST_F(EventListenerComponentTest, OnlyAnEnabledListenerIsCalledAndOnlyOncePerRaise) {
    FloatEventListener* listener = nullptr;
    engine::SceneObject* object = nullptr;
    Load([&](engine::Scene& s) {
        object = &s.CreateObject("Dial");
        listener = &object->AddComponent<FloatEventListener>();
        listener->gameEvent = &speed_;
        listener->response.AddListener([this](float) { calls_.push_back("call"); });
    });
    // Clearing first makes the result the count of a single raise. The same 1.0f is written each
    // time, so the counts also show that writing an equal value still raises.
    const auto callsPerRaise = [&] {
        calls_.clear();
        speed_.SetValue(1.0f);
        return calls_.size();
    };
    EXPECT_EQ(callsPerRaise(), 1u);
    listener->SetEnabled(false);
    EXPECT_EQ(callsPerRaise(), 0u);
    listener->SetEnabled(true);
    EXPECT_EQ(callsPerRaise(), 1u);
    // Switching the object off must silence the listener just as disabling the component did,
    // although the component itself stays enabled.
    object->SetActive(false);
    EXPECT_EQ(callsPerRaise(), 0u);
    object->SetActive(true);
    EXPECT_EQ(callsPerRaise(), 1u);
    // The object and its listener are gone after this, so neither pointer may be used again; the
    // raise that follows shows that the event no longer calls them.
    app_.DestroyImmediate(*object);
    EXPECT_EQ(callsPerRaise(), 0u);
}

TEST_F(EventListenerComponentTest, AnUnassignedEventIsReportedOnceAndIgnored) {
    FloatEventListener* listener = nullptr;
    Load([&](engine::Scene& s) {
        listener = &s.CreateObject("Dial").AddComponent<FloatEventListener>();
    });
    // Loading has already enabled the listener without an event. Disabling it passes the missing
    // event a second time and must add neither another warning nor an error.
    listener->SetEnabled(false);
    EXPECT_THAT(logs_.Texts(engine::LogLevel::Warning),
                ElementsAre("Dial (FloatEventListener) has no gameEvent assigned and listens to "
                            "nothing"));
    EXPECT_THAT(logs_.Texts(engine::LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace framework::testing

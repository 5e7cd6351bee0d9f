/*
 * Pins down whom a raise of a typed event calls, in what order and with which arguments. Probes
 * subscribe as listener objects or as actions and write their calls into a shared CallLog, marked
 * "L:" or "A:", which the tests compare with the expected sequence. Typed subscribers run before
 * parameterless ones, and listener objects before actions within both kinds. Hooks on the probes
 * change the event, raise it again or throw in the middle of a raise.
 */
#include "framework/typed_game_event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/float_event.h"
#include "framework/string_string_event.h"
#include "probe.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using Calls = std::vector<std::string>;

// Typed probes (ta, tb) and parameterless probes (a, b) on one FloatEvent.
struct FloatEventFixture {
    // The probes write into log, so it is declared before them: built first and destroyed last.
    CallLog log;
    FloatEvent event;
    Probe<float> ta{log, "ta"};
    Probe<float> tb{log, "tb"};
    Probe<> a{log, "a"};
    Probe<> b{log, "b"};

    // Clears the log first, so earlier raises leave no trace in the result. When a subscriber
    // throws, nothing is returned, but the calls made up to then stay in log.
    Calls RaiseAndTake(float value) {
        log.calls.clear();
        event.Raise(value);
        return log.calls;
    }
};

struct TypedCase {
    const char* what;
    std::function<void(FloatEventFixture&)> wire;
    // Calls expected from two raises in a row on the same wiring; second shows what a hook changed
    // for good during the first.
    Calls first;
    Calls second;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.what;
}

class TypedRaiseTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedRaiseTest, CallsTheFourGroupsInOrder) {
    FloatEventFixture f;
    GetParam().wire(f);
    EXPECT_EQ(f.RaiseAndTake(1.5f), GetParam().first) << "first raise";
    EXPECT_EQ(f.RaiseAndTake(1.5f), GetParam().second) << "second raise";
}

const TypedCase kTypedCases[] = {
    {"typed listener objects, typed actions, listener objects, actions",
     [](FloatEventFixture& f) {
         // Added against the call order: the action of b goes in first yet is called last. Within
         // a group the order of adding counts, so tb comes before ta.
         f.event.AddListener(f.b.AsAction());
         f.event.AddListener(f.a.AsListener());
         f.event.AddListener(f.tb.AsAction());
         f.event.AddListener(f.tb.AsListener());
         f.event.AddListener(f.ta.AsListener());
         f.event.AddListener(f.ta.AsAction());
     },
     {"L:tb(1.5)", "L:ta(1.5)", "A:tb(1.5)", "A:ta(1.5)", "L:a", "A:b"},
     {"L:tb(1.5)", "L:ta(1.5)", "A:tb(1.5)", "A:ta(1.5)", "L:a", "A:b"}},
    {"a parameterless subscriber added in the typed phase is called by the same raise",
     [](FloatEventFixture& f) {
         f.event.AddListener(f.ta.AsListener());
         // The hook runs after wire has returned, but f still refers to the fixture, which the
         // test body keeps alive.
         f.ta.then = Once([&f] { f.event.AddListener(f.a.AsAction()); });
     },
     {"L:ta(1.5)", "A:a"},
     {"L:ta(1.5)", "A:a"}},
    {"a typed subscriber added in the typed phase waits for the next raise",
     [](FloatEventFixture& f) {
         f.event.AddListener(f.ta.AsListener());
         f.ta.then = Once([&f] { f.event.AddListener(f.tb.AsAction()); });
     },
     {"L:ta(1.5)"},
     {"L:ta(1.5)", "A:tb(1.5)"}},
    {"a typed subscriber that removes and adds typed subscribers leaves the raise's snapshot alone",
     [](FloatEventFixture& f) {
         f.event.AddListener(f.ta.AsListener());
         f.event.AddListener(f.tb.AsListener());
         f.event.AddListener(f.ta.AsAction());
         f.event.AddListener(f.tb.AsAction());
         // Both typed groups are fixed before the first call, so tb is still called twice in this
         // raise. The next raise has ta twice as a listener, since duplicates are kept, and no tb.
         f.ta.then = Once([&f] {
             f.event.RemoveListener(f.tb.AsListener());
             f.event.RemoveListener(f.tb.AsAction());
             f.event.AddListener(f.ta.AsListener());
         });
     },
     {"L:ta(1.5)", "L:tb(1.5)", "A:ta(1.5)", "A:tb(1.5)"},
     {"L:ta(1.5)", "L:ta(1.5)", "A:ta(1.5)"}},
    {"a nested typed raise: the outer raise goes on with its own value in the new snapshot",
     [](FloatEventFixture& f) {
         f.event.AddListener(f.ta.AsListener());
         f.event.AddListener(f.tb.AsListener());
         f.event.AddListener(f.a.AsAction());
         // Once is needed: the nested raise calls ta again, and a lasting hook would raise without
         // end. The nested raise reaches a before the outer one goes on to tb(1.5), so a is called
         // twice.
         f.ta.then = Once([&f] { f.event.Raise(7.0f); });
     },
     {"L:ta(1.5)", "L:ta(7)", "L:tb(7)", "A:a", "L:tb(1.5)", "A:a"},
     {"L:ta(1.5)", "L:tb(1.5)", "A:a"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedRaiseTest, ::testing::ValuesIn(kTypedCases));

TEST(TypedGameEventTest, ParameterlessRaiseCallsOnlyParameterlessSubscribers) {
    FloatEventFixture f;
    f.event.AddListener(f.ta.AsListener());
    f.event.AddListener(f.ta.AsAction());
    f.event.AddListener(f.a.AsListener());
    f.event.AddListener(f.b.AsAction());
    f.log.calls.clear();
    f.event.Raise();
    EXPECT_THAT(f.log.calls, ElementsAre("L:a", "A:b"));
}

TEST(TypedGameEventTest, TypedAndParameterlessRemovalAreSeparate) {
    FloatEventFixture f;
    f.event.AddListener(f.ta.AsAction());
    f.event.AddListener(f.a.AsAction());
    f.event.RemoveListener(f.ta.AsListener());  // absent: the action of ta stays
    f.event.RemoveListener(f.a.AsListener());
    EXPECT_THAT(f.RaiseAndTake(2.0f), ElementsAre("A:ta(2)", "A:a"));
    // This fresh AsAction() must match the one added earlier, or nothing would be removed.
    f.event.RemoveListener(f.ta.AsAction());
    EXPECT_THAT(f.RaiseAndTake(2.0f), ElementsAre("A:a"));
}

TEST(TypedGameEventTest, AFailingTypedSubscriberStopsEveryLaterGroup) {
    FloatEventFixture f;
    f.event.AddListener(f.ta.AsListener());
    f.event.AddListener(f.tb.AsAction());
    f.event.AddListener(f.a.AsListener());
    f.ta.then = Once([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(f.RaiseAndTake(1.0f), std::runtime_error);
    // The throw left RaiseAndTake before its return, so the log is read directly.
    EXPECT_THAT(f.log.calls, ElementsAre("L:ta(1)"));
    // The hook is spent, so the same event now runs through to the parameterless group.
    EXPECT_THAT(f.RaiseAndTake(1.0f), ElementsAre("L:ta(1)", "A:tb(1)", "L:a"));
}

TEST(TypedGameEventTest, TwoArgumentsReachEverySubscriberUnchanged) {
    CallLog log;
    String_StringEvent event;
    Probe<std::string, std::string> p{log, "p"};
    event.AddListener(p.AsListener());
    event.AddListener(p.AsAction());
    event.Raise("quest", "done");
    EXPECT_THAT(log.calls, ElementsAre("L:p(quest,done)", "A:p(quest,done)"));
}

TEST(TypedGameEventTest, ThreeArgumentsReachEverySubscriberUnchanged) {
    class ScoreEvent final : public ThreeTypeGameEvent<std::string, int32_t, float> {};
    CallLog log;
    ScoreEvent event;
    Probe<std::string, int32_t, float> p{log, "p"};
    Probe<> q{log, "q"};
    event.AddListener(p.AsAction());
    event.AddListener(p.AsListener());
    event.AddListener(q.AsAction());
    event.Raise("lap", -3, 0.25f);
    EXPECT_THAT(log.calls, ElementsAre("L:p(lap,-3,0.25)", "A:p(lap,-3,0.25)", "A:q"));
}

}  // namespace
}  // namespace framework::testing

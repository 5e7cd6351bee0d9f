/*
 * Checks the order and the reach of a parameterless event's raise, above all when subscribers
 * change the event while it is being raised. A fixture holds one event and several probes that
 * write to a shared log, "L:" for a call as listener object and "A:" for a call as action. Table
 * cases subscribe the probes and may give one a hook that runs during the raise, then the test
 * compares the calls of two raises. Separate tests cover removal, duplicates and a subscriber that
 * throws.
 */
#include "framework/game_event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "probe.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

// Four parameterless probes on one event; each case wires them and states what the first and
// the second raise call.
struct GameEventFixture {
    // Declared before the probes, which are constructed with it.
    CallLog log;
    GameEvent event;
    Probe<> a{log, "a"};
    Probe<> b{log, "b"};
    Probe<> c{log, "c"};
    Probe<> d{log, "d"};

    // Gives the calls of one raise alone. If a subscriber throws, nothing is returned, but
    // log.calls keeps what was written up to then, and the failure test reads it there.
    Calls RaiseAndTake() {
        log.calls.clear();
        event.Raise();
        return log.calls;
    }
};

struct RaiseCase {
    const char* what;
    // Runs once, before the first raise, so whatever it subscribes or hooks up is still in effect
    // for the second.
    std::function<void(GameEventFixture&)> wire;
    Calls first;
    Calls second;
};

void PrintTo(const RaiseCase& c, std::ostream* os) {
    *os << c.what;
}

class GameEventRaiseTest : public ::testing::TestWithParam<RaiseCase> {};

// A fresh fixture keeps the cases apart, while both raises use the same event: the first shows
// what the snapshot held, the second what the subscriber list had become.
TEST_P(GameEventRaiseTest, CallsSubscribersInSnapshotOrder) {
    GameEventFixture f;
    GetParam().wire(f);
    EXPECT_EQ(f.RaiseAndTake(), GetParam().first) << "first raise";
    EXPECT_EQ(f.RaiseAndTake(), GetParam().second) << "second raise";
}

const RaiseCase kRaiseCases[] = {
    {"no subscribers", [](GameEventFixture&) {}, {}, {}},
    {"listener objects before actions, each in subscription order",
     [](GameEventFixture& f) {
         // The two kinds are added in turns, yet the listener objects b and a are expected before
         // the actions c and a.
         f.event.AddListener(f.c.AsAction());
         f.event.AddListener(f.b.AsListener());
         f.event.AddListener(f.a.AsAction());
         f.event.AddListener(f.a.AsListener());
     },
     {"L:b", "L:a", "A:c", "A:a"},
     {"L:b", "L:a", "A:c", "A:a"}},
    {"a duplicate is called twice",
     [](GameEventFixture& f) {
         f.event.AddListener(f.a.AsAction());
         f.event.AddListener(f.a.AsAction());
         f.event.AddListener(f.b.AsListener());
         f.event.AddListener(f.b.AsListener());
     },
     {"L:b", "L:b", "A:a", "A:a"},
     {"L:b", "L:b", "A:a", "A:a"}},
    {"one removed during the raise is still called by it, not by the next",
     [](GameEventFixture& f) {
         f.event.AddListener(f.a.AsListener());
         f.event.AddListener(f.b.AsListener());
         f.event.AddListener(f.c.AsAction());
         // Once lets the hook act on a's first call only, so the second raise runs over the edited
         // list without editing it again.
         f.a.then = Once([&f] {
             f.event.RemoveListener(f.b.AsListener());
             f.event.RemoveListener(f.c.AsAction());
         });
     },
     {"L:a", "L:b", "A:c"},
     {"L:a"}},
    {"the snapshot keeps its entries when the list is edited in place under it",
     [](GameEventFixture& f) {
         f.event.AddListener(f.a.AsListener());
         f.event.AddListener(f.b.AsListener());
         // The list keeps its length of two, with c at index 1 where b was. A snapshot that merely
         // looked into the list would call c here instead of b.
         f.a.then = Once([&f] {
             f.event.RemoveListener(f.b.AsListener());
             f.event.AddListener(f.c.AsListener());  // takes the place b had
         });
     },
     {"L:a", "L:b"},
     {"L:a", "L:c"}},
    {"one added during the raise is first called by the next",
     [](GameEventFixture& f) {
         f.event.AddListener(f.a.AsListener());
         f.a.then = Once([&f] {
             f.event.AddListener(f.b.AsListener());
             f.event.AddListener(f.c.AsAction());  // both snapshots predate the first call
         });
     },
     {"L:a"},
     {"L:a", "L:b", "A:c"}},
    {"a nested raise replaces the snapshot; the outer raise goes on in the nested one",
     [](GameEventFixture& f) {
         f.event.AddListener(f.a.AsListener());
         f.event.AddListener(f.b.AsListener());
         f.event.AddListener(f.c.AsListener());
         f.event.AddListener(f.d.AsAction());
         // The first "L:a" is the outer raise. Its hook removes c and raises again, giving "L:a",
         // "L:b", "A:d"; the outer raise then finishes with "L:b", "A:d". Without Once the nested
         // call of a would raise again without end.
         f.a.then = Once([&f] {
             f.event.RemoveListener(f.c.AsListener());
             f.event.Raise();
         });
     },
     // The outer raise resumes at index 1 of [a, b]: c, though in its own snapshot, is skipped.
     {"L:a", "L:a", "L:b", "A:d", "L:b", "A:d"},
     {"L:a", "L:b", "A:d"}},
    {"the outer raise also reaches entries the nested snapshot gained",
     [](GameEventFixture& f) {
         f.event.AddListener(f.a.AsListener());
         f.event.AddListener(f.b.AsListener());
         // The outer raise began with [a, b], but the nested one leaves [a, b, c]. Going on from
         // index 1, the outer raise calls b and then c, so c appears twice in the first raise.
         f.a.then = Once([&f] {
             f.event.AddListener(f.c.AsListener());
             f.event.Raise();
         });
     },
     {"L:a", "L:a", "L:b", "L:c", "L:b", "L:c"},
     {"L:a", "L:b", "L:c"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GameEventRaiseTest, ::testing::ValuesIn(kRaiseCases));

TEST(GameEventSubscriptionTest, RemoveTakesTheFirstEqualEntryBuiltAnew) {
    GameEventFixture f;
    // Subscribes a, b, a in both kinds. Taking out the first a leaves b, a; taking out the last
    // would leave a, b, so the order of the calls tells which entry went.
    for (Probe<>* p : {&f.a, &f.b, &f.a}) {
        f.event.AddListener(p->AsListener());
        f.event.AddListener(p->AsAction());
    }
    // The subscriber is asked for anew here, so removal has to find the stored entry by equality.
    f.event.RemoveListener(f.a.AsListener());
    f.event.RemoveListener(f.a.AsAction());
    EXPECT_THAT(f.RaiseAndTake(), ElementsAre("L:b", "L:a", "A:b", "A:a"));
}

TEST(GameEventSubscriptionTest, RemovingAnAbsentSubscriberChangesNothing) {
    GameEventFixture f;
    f.event.AddListener(f.a.AsListener());
    f.event.AddListener(f.a.AsAction());
    f.event.RemoveListener(f.b.AsListener());
    f.event.RemoveListener(f.b.AsAction());
    // Removing a as listener must leave its action subscribed, because the two kinds are kept
    // apart; the final "A:a" shows it.
    f.event.RemoveListener(f.a.AsListener());
    f.event.RemoveListener(f.a.AsListener());  // already gone
    EXPECT_THAT(f.RaiseAndTake(), ElementsAre("A:a"));
}

TEST(GameEventSubscriptionTest, ADuplicateNeedsTwoRemovals) {
    GameEventFixture f;
    f.event.AddListener(f.a.AsAction());
    f.event.AddListener(f.a.AsAction());
    // One removal takes one of the two equal entries, so a is still called once until the second
    // removal.
    f.event.RemoveListener(f.a.AsAction());
    EXPECT_THAT(f.RaiseAndTake(), ElementsAre("A:a"));
    f.event.RemoveListener(f.a.AsAction());
    EXPECT_THAT(f.RaiseAndTake(), IsEmpty());
}

TEST(GameEventFailureTest, AFailingSubscriberStopsTheRaiseAndTheNextRaiseCallsEveryone) {
    GameEventFixture f;
    f.event.AddListener(f.a.AsListener());
    f.event.AddListener(f.b.AsListener());
    f.event.AddListener(f.c.AsAction());
    f.a.then = Once([] { throw std::runtime_error("boom"); });
    // The exception leaves Raise, so b and c are not reached and the log holds a alone. The hook
    // throws once, and the next raise must start from the beginning and call all three.
    EXPECT_THROW(f.RaiseAndTake(), std::runtime_error);
    EXPECT_THAT(f.log.calls, ElementsAre("L:a"));
    EXPECT_THAT(f.RaiseAndTake(), ElementsAre("L:a", "L:b", "A:c"));
}

}  // namespace
}  // namespace framework::testing

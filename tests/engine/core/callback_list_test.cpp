/*
 * Pins what a CallbackList does when it is changed while it runs. The entries write to a shared
 * calls list, which the tests compare and clear between invokes. Adds and removals made inside an
 * entry wait until the outermost Invoke ends, by return or by exception, and are then applied in
 * the order they were made; outside an invoke they apply at once. The entries hold references to
 * locals, so calls is declared before the list.
 */
#include "engine/core/callback_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/delegate.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

TEST(CallbackListTest, InvokeCallsEachEntryInConfiguredOrderWithTheArguments) {
    Calls calls;
    CallbackList<std::string, int> list;
    list.AddListener(
        [&](const std::string& s, int i) { calls.push_back("b" + s + std::to_string(i)); });
    // Added after "b", so the result shows the order of adding, not of names. It takes the string
    // by value next to an entry that takes it by reference.
    list.AddListener([&](std::string s, int i) { calls.push_back("a" + s + std::to_string(i)); });
    list.Invoke("x", 1);
    list.Invoke("y", 2);
    EXPECT_THAT(calls, ElementsAre("bx1", "ax1", "by2", "ay2"));

    list.RemoveAllListeners();
    list.Invoke("z", 3);
    EXPECT_EQ(calls.size(), 4u);
}

TEST(CallbackListTest, EntriesAddedDuringInvokeRunFromTheNextInvoke) {
    Calls calls;
    CallbackList<> list;
    // Enough additions to reallocate the list if they went in at once; the running entry's own
    // captured state must survive that (the sanitizers see it if it does not).
    const std::string name = "grower";
    list.AddListener([&, name] {
        calls.push_back(name);
        for (int i = 0; i < 8; ++i)
            list.AddListener([&calls, i] { calls.push_back(std::to_string(i)); });
        // Reads the entry's own captured copy after the adds.
        calls.push_back(name);
    });
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre("grower", "grower"));
    calls.clear();
    list.Invoke();
    // The second invoke queues eight more entries, which again wait, so each number appears once.
    EXPECT_THAT(calls, ElementsAre("grower", "grower", "0", "1", "2", "3", "4", "5", "6", "7"));
}

TEST(CallbackListTest, RemoveAllDuringInvokeLetsTheInvokeFinishThenEmptiesTheList) {
    Calls calls;
    CallbackList<> list;
    list.AddListener([&] {
        calls.push_back("first");
        // Wiped by the removal that follows it, while "kept" is added after the removal and
        // survives.
        list.AddListener([&] { calls.push_back("dropped"); });
        list.RemoveAllListeners();
        list.AddListener([&] { calls.push_back("kept"); });
    });
    list.AddListener([&] { calls.push_back("second"); });
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre("kept"));
}

TEST(CallbackListTest, NestedInvokeDefersChangesUntilTheOutermostReturns) {
    Calls calls;
    CallbackList<int> list;
    list.AddListener([&](int depth) {
        calls.push_back("entry" + std::to_string(depth));
        if (depth == 0) {
            list.AddListener([&](int d) { calls.push_back("late" + std::to_string(d)); });
            // The inner invoke must not apply the pending add before it starts or when it returns,
            // or a "late" call would show up. Depth 1 adds and nests nothing, which ends the
            // recursion.
            list.Invoke(1);
        }
    });
    list.Invoke(0);
    EXPECT_THAT(calls, ElementsAre("entry0", "entry1"));
    calls.clear();
    list.Invoke(5);
    EXPECT_THAT(calls, ElementsAre("entry5", "late5"));
}

TEST(CallbackListTest, AFailingEntryStopsTheInvokeAndLeavesTheListWorking) {
    Calls calls;
    CallbackList<> list;
    bool fail = true;
    list.AddListener([&] {
        calls.push_back("thrower");
        list.AddListener([&] { calls.push_back("added"); });
        // Thrown after the add: "added" is still in the list for the next invoke, though "after"
        // is not reached in this one.
        if (fail) throw std::runtime_error("boom");
    });
    list.AddListener([&] { calls.push_back("after"); });
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("thrower"));

    fail = false;
    calls.clear();
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre("thrower", "after", "added"));
    list.RemoveAllListeners();  // outside any invoke: at once
    calls.clear();
    list.Invoke();
    EXPECT_THAT(calls, IsEmpty());
}

// Records its calls as "name(value)".
struct Recorder {
    std::string name;
    Calls* calls;
    void On(int value) {
        std::string call = name;
        call.append("(").append(std::to_string(value)).append(")");
        calls->push_back(call);
    }
    // Built anew each time; two actions from one recorder compare equal, which is what
    // RemoveListener goes by. The recorder must outlive its use in a list.
    Action<int> AsAction() { return Action<int>::Of<&Recorder::On>(this); }
};

TEST(CallbackListTest, RemoveListenerTakesOutTheFirstEqualActionAndDefersDuringInvoke) {
    Calls calls;
    CallbackList<int> list;
    Recorder a{"a", &calls};
    Recorder b{"b", &calls};
    list.AddListener(a.AsAction());
    list.AddListener([&](int) { calls.push_back("lambda"); });
    list.AddListener(b.AsAction());
    list.AddListener(a.AsAction());
    // Leaves lambda, b, a: of the two equal entries only the first goes.
    list.RemoveListener(a.AsAction());
    // No entry equals this one, so nothing changes.
    list.RemoveListener(Recorder{"absent", &calls}.AsAction());
    list.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("lambda", "b(1)", "a(1)"));

    // Removed while the list runs, from before the running entry: the invoke goes on over the
    // list as it began, and a is gone from the next one.
    list.RemoveAllListeners();
    list.AddListener(a.AsAction());
    list.AddListener([&](int) { list.RemoveListener(a.AsAction()); });
    list.AddListener(b.AsAction());
    calls.clear();
    list.Invoke(2);
    list.Invoke(3);
    EXPECT_THAT(calls, ElementsAre("a(2)", "b(2)", "b(3)"));

    // Changes made while the list runs apply in the order they were made: the removal finds
    // nothing, then b is added.
    list.RemoveAllListeners();
    list.AddListener([&](int) {
        // Invoke(4) adds b, so Invoke(5) runs it, then takes it out and adds it again. Applied the
        // other way round, the add would be undone and b would never run.
        list.RemoveListener(b.AsAction());
        list.AddListener(b.AsAction());
    });
    calls.clear();
    list.Invoke(4);
    list.Invoke(5);
    EXPECT_THAT(calls, ElementsAre("b(5)"));
}

}  // namespace
}  // namespace engine::testing

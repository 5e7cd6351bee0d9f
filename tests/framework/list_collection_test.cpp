/*
 * Checks a list asset that keeps an authored baseCollection and works on a copy of it, telling
 * add, remove and change handlers about edits. A recorder writes each notification together with
 * the list as it stood then, so the expected logs show whether handlers are told before or after
 * the elements change. Tables run the single operations, positions out of range and handlers that
 * throw. The later tests let handlers edit the subscriptions or the elements from inside a
 * notification, where the order of snapshots, nested calls and the outer operation matters most.
 */
#include "framework/list_collection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "tests/param_name.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = std::vector<std::string>;

// Strings stand for plain records: the working copy holds copies of them.
class NameList final : public ListCollection<std::string> {};

// A data asset element: the working copy shares the authored objects.
class Part final : public engine::Asset {
public:
    using engine::Asset::Asset;
    // Written through the list in one test to show that the object itself is reached.
    int wear = 0;
};
class PartList final : public ListCollection<Part*> {};

// Puts a space before every name but the first, so a, b, c gives "a b c" and an empty list gives
// "".
std::string Joined(const NameList& list) {
    std::string out;
    for (const std::string& name : list) out.append(out.empty() ? "" : " ").append(name);
    return out;
}

// Writes every notification of a list in order, with the list as the handler sees it:
// "remove b | a b c" is a removal of b told while the list held a, b and c.
class ListRecorder {
public:
    // The actions hold the address of this recorder, so it must stay where it is; a copy would not
    // be subscribed. Subscribing to all three notifications puts them into one log, in the order
    // they were told.
    explicit ListRecorder(NameList& list) : list_(list) {
        list_.AddOnAddListener(engine::Action<std::string>::Of<&ListRecorder::OnAdd>(this));
        list_.AddOnRemoveListener(engine::Action<std::string>::Of<&ListRecorder::OnRemove>(this));
        list_.AddOnChangeListener(engine::Action<>::Of<&ListRecorder::OnChange>(this));
    }

    void OnAdd(const std::string& item) { Write(std::string("add ").append(item)); }
    void OnRemove(const std::string& item) { Write(std::string("remove ").append(item)); }
    void OnChange() { Write("change"); }

    Names log;
    // Optional hook run after each entry is written; tests use it to throw or to edit the list
    // from inside a handler.
    std::function<void()> then;

private:
    // The entry is written before the hook runs. Entries caused by the hook therefore follow the
    // one that triggered them, and an entry is kept even if the hook throws.
    void Write(std::string what) {
        log.push_back(what.append(" | ").append(Joined(list_)));
        if (then) then();
    }

    NameList& list_;
};

// A list authored as a, b, c with a recorder subscribed.
struct ListFixture {
    // Must come before the recorder, whose constructor already subscribes to it.
    NameList list;
    ListRecorder recorder{list};

    // Runs after the recorder has subscribed. That works because subscribing does not make the
    // working copy; if it did, the copy would be taken from a still empty baseCollection.
    ListFixture() { list.baseCollection = {"a", "b", "c"}; }
};

struct OperationCase {
    const char* what;
    std::function<void(NameList&)> operation;
    // Expected recorder entries in order; an empty list means that the operation must tell
    // nothing.
    Names notifications;
    const char* after;
};

void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.what;
}

class ListCollectionOperationTest : public ::testing::TestWithParam<OperationCase> {};

// Compares the whole log, then the final elements, since the two can differ: RemoveAt still shows
// b in its entries but ends with "a c". The last check holds for every case, because no operation
// may reach the authored list.
TEST_P(ListCollectionOperationTest, NotifiesInOrderAroundTheChange) {
    ListFixture f;
    GetParam().operation(f.list);
    EXPECT_EQ(f.recorder.log, GetParam().notifications);
    EXPECT_EQ(Joined(f.list), GetParam().after);
    EXPECT_THAT(f.list.baseCollection, ElementsAre("a", "b", "c"));
}

const OperationCase kOperationCases[] = {
    {"Add appends before telling",
     [](NameList& l) { l.Add("d"); },
     {"add d | a b c d", "change | a b c d"},
     "a b c d"},
    {"Insert places before telling",
     [](NameList& l) { l.Insert(1, "x"); },
     {"add x | a x b c", "change | a x b c"},
     "a x b c"},
    {"Insert at the end",
     [](NameList& l) { l.Insert(3, "x"); },
     {"add x | a b c x", "change | a b c x"},
     "a b c x"},
    {"Remove takes the element out before telling",
     [](NameList& l) { l.Remove("b"); },
     {"remove b | a c", "change | a c"},
     "a c"},
    {"Remove takes the first equal element",
     [](NameList& l) {
         // Makes the list a b c a without a notification. Removing "a" must then take index 0 and
         // leave "b c a"; taking the last one would leave "a b c".
         l.Value().push_back("a");
         l.Remove("a");
     },
     {"remove a | b c a", "change | b c a"},
     "b c a"},
    {"Remove of an absent element raises nothing", [](NameList& l) { l.Remove("z"); }, {}, "a b c"},
    {"RemoveAt tells while the element is still there",
     [](NameList& l) { l.RemoveAt(1); },
     {"remove b | a b c", "change | a b c"},
     "a c"},
    {"Clear tells each removal with every element present",
     [](NameList& l) { l.Clear(); },
     {"remove a | a b c", "change | a b c", "remove b | a b c", "change | a b c",
      "remove c | a b c", "change | a b c"},
     ""},
    {"Clear of an empty list raises nothing",
     [](NameList& l) {
         // Emptied through Value, which tells nothing, so that an entry in the log could come from
         // Clear alone.
         l.Value().clear();
         l.Clear();
     },
     {},
     ""},
    {"SetAt tells a change only",
     [](NameList& l) { l.SetAt(1, "y"); },
     {"change | a y c"},
     "a y c"},
    {"SetValue tells the old elements' removal, not the new ones",
     [](NameList& l) {
         // The read makes the working copy. Without it SetValue would find no old elements and
         // tell nothing, as a later test shows.
         l.Count();
         l.SetValue({"p", "q"});
     },
     {"remove a | a b c", "change | a b c", "remove b | a b c", "change | a b c",
      "remove c | a b c", "change | a b c"},
     "p q"},
    {"AddIfNotContain of a present element",
     [](NameList& l) { l.AddIfNotContain("b"); },
     {},
     "a b c"},
    {"AddIfNotContain of a new element",
     [](NameList& l) { l.AddIfNotContain("d"); },
     {"add d | a b c d", "change | a b c d"},
     "a b c d"},
    {"RemoveIfContains of an absent element",
     [](NameList& l) { l.RemoveIfContains("z"); },
     {},
     "a b c"},
    {"RemoveIfContains of a present element",
     [](NameList& l) { l.RemoveIfContains("a"); },
     {"remove a | b c", "change | b c"},
     "b c"},
    {"changes made on Value raise nothing",
     [](NameList& l) {
         // Value gives the working list itself: d is appended and a erased, leaving "b c d" with
         // no handler told.
         l.Value().push_back("d");
         l.Value().erase(l.Value().begin());
     },
     {},
     "b c d"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListCollectionOperationTest, ::testing::ValuesIn(kOperationCases));

TEST(ListCollectionTest, RemoveAnswersWhetherItRemovedAndQueriesReadTheWorkingCopy) {
    ListFixture f;
    EXPECT_TRUE(f.list.Remove("a"));
    // The list is now b, c, so a second removal of "a" finds nothing and answers false.
    EXPECT_FALSE(f.list.Remove("a"));
    EXPECT_EQ(f.list.Count(), 2);
    EXPECT_FALSE(f.list.IsReadOnly());
    EXPECT_FALSE(f.list.Contains("a"));
    EXPECT_TRUE(f.list.Contains("c"));
    // Positions closed up after the removal: c moved from 2 to 1 and b to 0. An absent element
    // gives -1.
    EXPECT_EQ(f.list.IndexOf("c"), 1);
    EXPECT_EQ(f.list.IndexOf("a"), -1);
    EXPECT_EQ(f.list.At(0), "b");
}

TEST(ListCollectionTest, CopyToWritesFromTheGivenIndexAndRefusesWhatDoesNotFit) {
    ListFixture f;
    // Five slots for three elements: from index 1 they fill slots 1 to 3 and leave both ends
    // alone. From index 3 they would need slots 3 to 5, and slot 5 does not exist.
    std::array<std::string, 5> out{"-", "-", "-", "-", "-"};
    f.list.CopyTo(out, 1);
    EXPECT_THAT(out, ElementsAre("-", "a", "b", "c", "-"));
    EXPECT_THROW(f.list.CopyTo(out, 3), std::out_of_range);
    EXPECT_THROW(f.list.CopyTo(out, -1), std::out_of_range);
    // A refused copy must not have written a part of the elements, so the array is compared again.
    EXPECT_THAT(out, ElementsAre("-", "a", "b", "c", "-"));
}

// --- The working copy ---

TEST(ListCollectionCopyTest, RecordsAreCopiedSoTheAuthoredListStaysAsItWas) {
    NameList list;
    list.baseCollection = {"a", "b"};
    // An element replaced in place and an element added are both changes to the copy, so the
    // authored a, b must remain.
    list.Value()[0] = "changed";
    list.Add("c");
    EXPECT_THAT(list.Value(), ElementsAre("changed", "b", "c"));
    EXPECT_THAT(list.baseCollection, ElementsAre("a", "b"));
}

TEST(ListCollectionCopyTest, AssetsAreSharedWithTheAuthoredList) {
    Part wheel("wheel");
    Part gear("gear");
    PartList list;
    list.baseCollection = {&wheel, &gear};
    // At makes the working copy and returns the pointer to gear, so the write lands in the one
    // object that both lists point to.
    list.At(1)->wear = 3;
    EXPECT_THAT(list.Value(), ElementsAre(&wheel, &gear));
    EXPECT_EQ(gear.wear, 3);
}

TEST(ListCollectionCopyTest, TheCopyIsMadeOnFirstUseAndSubscribingIsNoUse) {
    NameList list;
    // Subscribed while baseCollection is still empty. Had this made the working copy, the count
    // below would be 0 instead of 2.
    ListRecorder recorder(list);
    list.baseCollection = {"authored", "late"};
    EXPECT_EQ(list.Count(), 2);
    // Emptying the authored list after the first use must not reach the working copy.
    list.baseCollection.clear();
    EXPECT_EQ(list.Count(), 2) << "the working copy is made once";
}

TEST(ListCollectionCopyTest, SetValueBeforeFirstUseAdoptsTheListSilently) {
    ListFixture f;
    // No use came before this, so there are no old elements to tell as removed, although
    // baseCollection holds a, b, c. Compare the table case that calls Count first.
    f.list.SetValue({"p"});
    EXPECT_THAT(f.recorder.log, IsEmpty());
    EXPECT_THAT(f.list.Value(), ElementsAre("p"));
}

TEST(ListCollectionCopyTest, SetValueAdoptsTheGivenListAsTheWorkingList) {
    ListFixture f;
    f.list.SetValue({"p"});
    // Appending through Value and then through Add must build on the same list, giving p, q, r; a
    // list still tied to baseCollection would show a, b, c.
    f.list.Value().push_back("q");
    EXPECT_EQ(Joined(f.list), "p q");
    f.list.Add("r");
    EXPECT_EQ(f.recorder.log.back(), "change | p q r");
}

// --- Failures ---

struct FailureCase {
    const char* what;
    std::function<void(NameList&)> operation;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class ListCollectionRangeTest : public ::testing::TestWithParam<FailureCase> {};

// With three elements, At, SetAt and RemoveAt accept 0 to 2, while Insert also accepts 3, the end.
// The empty log and the unchanged elements show that the range is checked before any handler is
// told or any element moved.
TEST_P(ListCollectionRangeTest, APositionOutOfRangeFailsBeforeAnythingChanges) {
    ListFixture f;
    EXPECT_THROW(GetParam().operation(f.list), std::out_of_range);
    EXPECT_THAT(f.recorder.log, IsEmpty());
    EXPECT_EQ(Joined(f.list), "a b c");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListCollectionRangeTest,
    ::testing::Values(
        FailureCase{"At past the end", [](NameList& l) { l.At(3); }},
        FailureCase{"At before the start", [](NameList& l) { l.At(-1); }},
        FailureCase{"SetAt past the end", [](NameList& l) { l.SetAt(3, "x"); }},
        FailureCase{"Insert past the end", [](NameList& l) { l.Insert(4, "x"); }},
        FailureCase{"Insert before the start", [](NameList& l) { l.Insert(-1, "x"); }},
        FailureCase{"RemoveAt past the end", [](NameList& l) { l.RemoveAt(3); }},
        FailureCase{"RemoveAt before the start", [](NameList& l) { l.RemoveAt(-1); }}));

struct HandlerFailureCase {
    const char* what;
    std::function<void(NameList&)> operation;
    // The elements left behind when the first handler throws, which shows on which side of the
    // telling the operation changes the list.
    const char* after;
};

void PrintTo(const HandlerFailureCase& c, std::ostream* os) {
    *os << c.what;
}

class ListCollectionHandlerFailureTest : public ::testing::TestWithParam<HandlerFailureCase> {};

// The exception passes through the operation to its caller. What remains depends on the order of
// work: Add has appended d before telling, so the list reads "a b c d", while RemoveAt tells first
// and so still has all of "a b c".
TEST_P(ListCollectionHandlerFailureTest, AFailingHandlerReachesTheCallerAfterOrBeforeTheChange) {
    ListFixture f;
    // Throws on the first entry, so the change notification that would follow an add or a remove
    // is not reached.
    f.recorder.then = [] { throw std::runtime_error("handler"); };
    EXPECT_THROW(GetParam().operation(f.list), std::runtime_error);
    EXPECT_EQ(f.recorder.log.size(), 1u) << "the first handler stops the notification";
    EXPECT_EQ(Joined(f.list), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListCollectionHandlerFailureTest,
    ::testing::Values(
        HandlerFailureCase{"Add has appended", [](NameList& l) { l.Add("d"); }, "a b c d"},
        HandlerFailureCase{"Remove has removed", [](NameList& l) { l.Remove("a"); }, "b c"},
        HandlerFailureCase{"Insert has inserted", [](NameList& l) { l.Insert(0, "x"); }, "x a b c"},
        HandlerFailureCase{"SetAt has replaced", [](NameList& l) { l.SetAt(0, "x"); }, "x b c"},
        HandlerFailureCase{"RemoveAt has not removed", [](NameList& l) { l.RemoveAt(0); }, "a b c"},
        HandlerFailureCase{"Clear has not emptied", [](NameList& l) { l.Clear(); }, "a b c"}));

// --- Re-entrancy ---

// Change subscribers that write their name and can run a hook, to change subscriptions from
// inside a notification.
struct Subscriber {
    // Shared by the subscribers of a test, so the order of the names is the order of the calls
    // across them.
    Names& log;
    const char* name;
    // Left empty when the subscriber should just write its name; when set, it runs after the name
    // is written.
    std::function<void()> then;
    void Changed() {
        log.push_back(name);
        if (then) then();
    }
    void Added(const std::string&) { Changed(); }
    // Builds a new action on each call, bound to this object. Removal therefore relies on two
    // actions with the same function and object being equal, and the subscriber must not move
    // while subscribed.
    engine::Action<> OnChange() { return engine::Action<>::Of<&Subscriber::Changed>(this); }
    engine::Action<std::string> OnAdd() {
        return engine::Action<std::string>::Of<&Subscriber::Added>(this);
    }
    // Uses Added as well, since add and remove handlers take the same argument and the tests here
    // need just the name.
    engine::Action<std::string> OnRemove() {
        return engine::Action<std::string>::Of<&Subscriber::Added>(this);
    }
};

// One kind of element notification: how to subscribe to it and one operation that tells it.
struct NotificationKind {
    const char* what;
    // Plain function pointers are enough, as the helpers and the lambdas given for them capture
    // nothing.
    void (*subscribe)(NameList&, Subscriber&);
    void (*unsubscribe)(NameList&, Subscriber&);
    void (*tell)(NameList&);
};

void PrintTo(const NotificationKind& k, std::ostream* os) {
    *os << k.what;
}

// This and the next three helpers give the add and remove subscriptions one signature, so that a
// single test body can run on either.
void SubscribeAdd(NameList& l, Subscriber& s) {
    l.AddOnAddListener(s.OnAdd());
}
void UnsubscribeAdd(NameList& l, Subscriber& s) {
    l.RemoveOnAddListener(s.OnAdd());
}
void SubscribeRemove(NameList& l, Subscriber& s) {
    l.AddOnRemoveListener(s.OnRemove());
}
void UnsubscribeRemove(NameList& l, Subscriber& s) {
    l.RemoveOnRemoveListener(s.OnRemove());
}

class ListCollectionSubscriptionEditTest : public ::testing::TestWithParam<NotificationKind> {};

// An add or remove handler that unsubscribes a later handler and subscribes itself again: the
// notification under way still calls the one removed and not the one added; the next one sees
// both changes.
TEST_P(ListCollectionSubscriptionEditTest, TheNotificationUnderWayKeepsItsSnapshot) {
    const NotificationKind& kind = GetParam();
    NameList list;
    // Several elements, because the kinds that remove take one away at each of the two tells.
    list.baseCollection = {"a", "b", "c", "d"};
    Names log;
    Subscriber a{log, "a", {}}, b{log, "b", {}}, c{log, "c", {}};
    for (Subscriber* s : {&a, &b, &c}) kind.subscribe(list, *s);
    // exchange returns the old flag and sets it to true, so the edit happens on the first call
    // alone. Without the flag, later calls of a would keep adding entries for it.
    a.then = [&, done = false]() mutable {
        if (std::exchange(done, true)) return;
        kind.unsubscribe(list, c);
        kind.subscribe(list, a);
    };
    // The snapshot is a, b, c. While a runs, the list becomes a, b, a, yet c is still called and
    // the new a is not.
    kind.tell(list);
    EXPECT_THAT(log, ElementsAre("a", "b", "c"));
    log.clear();
    // Now the changed list counts: c is gone and a is called at both its places, returning early
    // each time.
    kind.tell(list);
    EXPECT_THAT(log, ElementsAre("a", "b", "a"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ListCollectionSubscriptionEditTest,
    ::testing::Values(NotificationKind{"add by Add", SubscribeAdd, UnsubscribeAdd,
                                       [](NameList& l) { l.Add("x"); }},
                      NotificationKind{"add by Insert", SubscribeAdd, UnsubscribeAdd,
                                       [](NameList& l) { l.Insert(0, "x"); }},
                      NotificationKind{"remove by Remove", SubscribeRemove, UnsubscribeRemove,
                                       [](NameList& l) { l.Remove(l.At(0)); }},
                      NotificationKind{"remove by RemoveAt", SubscribeRemove, UnsubscribeRemove,
                                       [](NameList& l) { l.RemoveAt(0); }},
                      NotificationKind{"remove by Clear", SubscribeRemove, UnsubscribeRemove,
                                       [](NameList& l) {
                                           // A single element makes Clear tell one removal, so the
                                           // handlers run once per tell. Assigning through Value
                                           // refills the list for the second tell without a
                                           // notification.
                                           l.Value() = {"x"};
                                           l.Clear();
                                       }},
                      NotificationKind{"remove by SetValue", SubscribeRemove, UnsubscribeRemove,
                                       [](NameList& l) {
                                           l.Value() = {"x"};
                                           // Replaces x by an empty list, so the removal of x is
                                           // the one thing told to remove handlers.
                                           l.SetValue({});
                                       }}),
    redline_testing::PrintedName{});

struct ElementEditCase {
    const char* what;
    std::function<void(NameList&)> operation;
    std::function<void(NameList&)> edit;  // run once, by the first handler called
    Names notifications;
    // The elements once the outer operation and the edit inside it have both finished.
    const char* after;
};

void PrintTo(const ElementEditCase& c, std::ostream* os) {
    *os << c.what;
}

class ListCollectionElementEditTest : public ::testing::TestWithParam<ElementEditCase> {};

TEST_P(ListCollectionElementEditTest, AHandlerThatChangesTheListIsToldOfItsOwnChangeInside) {
    ListFixture f;
    // The flag is set before the edit starts. The edit's own notifications call this hook again,
    // and they must find it already done or the edits would nest without end.
    f.recorder.then = [&, done = false]() mutable {
        if (!std::exchange(done, true)) GetParam().edit(f.list);
    };
    GetParam().operation(f.list);
    EXPECT_EQ(f.recorder.log, GetParam().notifications);
    EXPECT_EQ(Joined(f.list), GetParam().after);
}

// Entries of the edit stand between those of the outer operation. In the first case Add tells "add
// d", the handler removes d and tells "remove d" and "change", and last comes Add's own "change",
// by then over "a b c". For the removal case b is put back at the end, so the result is "a c b".
const ElementEditCase kElementEditCases[] = {
    {"an add handler removes what was added",
     [](NameList& l) { l.Add("d"); },
     [](NameList& l) { l.Remove("d"); },
     {"add d | a b c d", "remove d | a b c", "change | a b c", "change | a b c"},
     "a b c"},
    {"a remove handler puts the element back",
     [](NameList& l) { l.Remove("b"); },
     [](NameList& l) { l.Add("b"); },
     {"remove b | a c", "add b | a c b", "change | a c b", "change | a c b"},
     "a c b"},
    {"a remove handler of SetValue adds: the walk reads the length at every step",
     [](NameList& l) {
         // Makes the working copy, so that SetValue has a, b, c to tell. The handler adds z during
         // the first step, and z is told as removed too because the walk goes on to the new end;
         // afterwards p alone is left.
         l.Count();
         l.SetValue({"p"});
     },
     [](NameList& l) { l.Add("z"); },
     {"remove a | a b c", "add z | a b c z", "change | a b c z", "change | a b c z",
      "remove b | a b c z", "change | a b c z", "remove c | a b c z", "change | a b c z",
      "remove z | a b c z", "change | a b c z"},
     "p"},
    {"a remove handler of Clear replaces a later element, which is told as it is then",
     [](NameList& l) { l.Clear(); },
     [](NameList& l) { l.SetAt(1, "x"); },
     {"remove a | a b c", "change | a x c", "change | a x c", "remove x | a x c", "change | a x c",
      "remove c | a x c", "change | a x c"},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListCollectionElementEditTest,
                         ::testing::ValuesIn(kElementEditCases));

// Reuses the case type but leaves its operation empty, since the test calls Clear itself.
class ListCollectionClearEditTest : public ::testing::TestWithParam<ElementEditCase> {};

// Clear promises every remove handler all elements: a handler that adds or removes one breaks
// that promise, and the walk stops with an error naming the collection instead of running on
// over storage the change may have moved.
TEST_P(ListCollectionClearEditTest, AddingOrRemovingDuringClearFailsClearly) {
    ListFixture f;
    // The name is set so that the error text can be checked for it.
    f.list.SetName("names");
    f.recorder.then = [&, done = false]() mutable {
        if (!std::exchange(done, true)) GetParam().edit(f.list);
    };
    // Caught by hand instead of with EXPECT_THROW because the text of the error is compared as
    // well; reaching the line after Clear is a failure of its own.
    try {
        f.list.Clear();
        ADD_FAILURE() << "Clear went on";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Clear of the collection \"names\": a remove handler added or removed "
                     "elements, so the rest was not told");
    }
    // Clear finishes the step under way before it stops: after a handler adds d, the log reads
    // "remove a", "add d", the inner "change" and then Clear's "change". No removal of b follows,
    // and the list keeps its elements, including d.
    EXPECT_EQ(f.recorder.log, GetParam().notifications);
    EXPECT_EQ(Joined(f.list), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListCollectionClearEditTest,
    ::testing::Values(
        // The fourth element moves the storage of a list copied with room for three.
        ElementEditCase{
            "a handler adds",
            {},
            [](NameList& l) { l.Add("d"); },
            {"remove a | a b c", "add d | a b c d", "change | a b c d", "change | a b c d"},
            "a b c d"},
        ElementEditCase{"a handler removes a later element",
                        {},
                        [](NameList& l) { l.Remove("c"); },
                        {"remove a | a b c", "remove c | a b", "change | a b", "change | a b"},
                        "a b"},
        ElementEditCase{"a handler removes by position",
                        {},
                        [](NameList& l) { l.RemoveAt(0); },
                        {"remove a | a b c", "remove a | a b c", "change | a b c", "change | b c"},
                        "b c"}),
    redline_testing::PrintedName{});

TEST(ListCollectionReentrancyTest, AChangeActionRemovedDuringTheChangeIsStillCalledByIt) {
    NameList list;
    Names log;
    Subscriber a{log, "a", {}}, b{log, "b", {}}, c{log, "c", {}};
    list.AddOnChangeListener(a.OnChange());
    list.AddOnChangeListener(b.OnChange());
    list.AddOnChangeListener(c.OnChange());
    // Needs no flag: a is called once during the first Add, because the entry added here is not
    // part of the snapshot in use.
    a.then = [&] {
        list.RemoveOnChangeListener(c.OnChange());
        list.AddOnChangeListener(a.OnChange());
    };
    list.Add("x");
    EXPECT_THAT(log, ElementsAre("a", "b", "c"));
    log.clear();
    // Drops the hook before the second Add, where a is called twice and would otherwise edit the
    // subscriptions again.
    a.then = nullptr;
    list.Add("y");
    EXPECT_THAT(log, ElementsAre("a", "b", "a"));
}

TEST(ListCollectionReentrancyTest, TheChangeAfterAnAddSeesWhatTheAddHandlersSubscribed) {
    // The change snapshot is taken after the add actions ran.
    NameList list;
    Names log;
    Subscriber adder{log, "add", {}}, kept{log, "kept", {}}, dropped{log, "dropped", {}},
        late{log, "late", {}};
    list.AddOnAddListener(adder.OnAdd());
    list.AddOnChangeListener(kept.OnChange());
    list.AddOnChangeListener(dropped.OnChange());
    // Runs while the add handlers are being told, before the change handlers are. The change that
    // follows must leave out dropped and include late, unlike an edit made from inside the change
    // notification itself.
    adder.then = [&] {
        list.RemoveOnChangeListener(dropped.OnChange());
        list.AddOnChangeListener(late.OnChange());
    };
    list.Add("x");
    EXPECT_THAT(log, ElementsAre("add", "kept", "late"));
}

TEST(ListCollectionReentrancyTest, AnAddFromAnAddHandlerNotifiesInsideTheOuterAdd) {
    ListFixture f;
    f.recorder.then = [&, done = false]() mutable {
        if (done) return;
        // Set before the inner Add, whose notification calls this hook again; setting it
        // afterwards would add elements without end.
        done = true;
        f.list.Add("e");
    };
    // The inner Add of e runs completely, with its add and change entries, before the outer Add
    // tells its change. Both change entries therefore show "a b c d e".
    f.list.Add("d");
    EXPECT_THAT(f.recorder.log, ElementsAre("add d | a b c d", "add e | a b c d e",
                                            "change | a b c d e", "change | a b c d e"));
}

TEST(ListCollectionReentrancyTest, DuplicateSubscriptionsAreCalledTwiceAndRemovedOneAtATime) {
    NameList list;
    Names log;
    Subscriber a{log, "a", {}};
    list.AddOnChangeListener(a.OnChange());
    list.AddOnChangeListener(a.OnChange());
    // Calls a twice. After one removal the next Add calls it once, and after the following
    // removals the last Add calls it not at all, which makes three entries.
    list.Add("x");
    list.RemoveOnChangeListener(a.OnChange());
    list.Add("y");
    list.RemoveOnChangeListener(a.OnChange());
    // One removal more than there are subscriptions left, which must pass without effect.
    list.RemoveOnChangeListener(a.OnChange());
    list.Add("z");
    EXPECT_THAT(log, ElementsAre("a", "a", "a"));
}

}  // namespace
}  // namespace framework::testing

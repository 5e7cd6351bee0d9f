/*
 * Checks that the table a component returns from Subscriptions() is applied when it is enabled and
 * undone when it is disabled or destroyed. Listener declares an entry of each kind and logs what
 * it hears, while the fixture owns the events it points to. Tests wire a listener while its object
 * is inactive, activate it, raise the events, and compare the log and the subscriber counts.
 * FakeEvent also counts removals that found nothing, which exposes a subscription taken off twice.
 * The later tests turn listeners off from inside a raise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/app.h"
#include "engine/core/app_service.h"
#include "engine/core/callback_list.h"
#include "engine/core/delegate.h"
#include "engine/core/subscription.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A shared event as the framework's behave: subscribers in order, and each raise walks the list
// as it was when the raise began. It also counts the removals that found nothing to remove.
template <class... Args>
class FakeEvent {
public:
    // Duplicates are kept, so a component subscribed twice shows up as a count that is too high.
    void AddListener(Action<Args...> action) { subscribers.push_back(action); }
    void RemoveListener(Action<Args...> action) {
        ++removals;
        // Takes off the first equal action only, so each subscription needs a removal of its own.
        const auto it = std::find(subscribers.begin(), subscribers.end(), action);
        if (it == subscribers.end()) {
            ++strayRemovals;
            return;
        }
        subscribers.erase(it);
    }
    void Raise(Param<Args>... args) {
        // The copy keeps the loop valid when a handler adds or removes subscribers, and means that
        // an action removed halfway is still called this time.
        const std::vector<Action<Args...>> snapshot = subscribers;
        for (const Action<Args...>& action : snapshot) action(args...);
    }

    std::vector<Action<Args...>> subscribers;
    // Counts every call, including those that found nothing; zero therefore means that no removal
    // was even tried.
    int removals = 0;
    int strayRemovals = 0;
};

// Something a component points at that holds a callback list, as a button holds onClick.
struct Gadget {
    CallbackList<> clicked;
};

// Listener has no pointer to this service: its table entry names just the service's list and the
// handler, and the tests reach the same list through the app.
struct Resizes final : AppService {
    explicit Resizes(App&) {}
    CallbackList<> changed;
};

// One component with six table entries, two of them on the same event with different handlers. The
// pointers may stay null, in which case their entries are skipped, but log must be set before the
// component is first enabled because the hooks use it unchecked.
class Listener final : public Component {
public:
    FakeEvent<>* started = nullptr;
    FakeEvent<int>* scored = nullptr;
    FakeEvent<> own;  // held by value
    Gadget* gadget = nullptr;
    CallLog* log = nullptr;
    // What hearing `started` does besides logging.
    std::function<void(Listener&)> onStarted;
    // Raised by the component's own OnEnable and OnDisable.
    FakeEvent<>* raisedInHooks = nullptr;

    std::span<const Subscription> Subscriptions() const override {
        // Static, so the returned span stays valid after the call. The entries name members, not
        // objects, so all listeners share one table and each pointer is looked up in the component
        // concerned.
        static constexpr Subscription subscriptions[] = {
            On<&Listener::started, &Listener::OnStarted>(),
            On<&Listener::scored, &Listener::OnScored>(),
            On<&Listener::started, &Listener::OnStartedAgain>(),
            On<&Listener::own, &Listener::OnOwn>(),
            On<&Listener::gadget, &Gadget::clicked, &Listener::OnClicked>(),
            OnService<&Resizes::changed, &Listener::OnResized>(),
        };
        return subscriptions;
    }

protected:
    void OnEnable() override {
        log->Add("OnEnable");
        // Raising from within the hook shows whether the component is subscribed at that very
        // moment.
        if (raisedInHooks) raisedInHooks->Raise();
    }
    void OnDisable() override {
        log->Add("OnDisable");
        if (raisedInHooks) raisedInHooks->Raise();
    }

private:
    void OnStarted() {
        // Handler entries contain a dot and hook entries do not, which is what Heard() sorts them
        // by. Logging comes before onStarted so that the call is recorded even if the callback
        // turns this component off.
        log->Add(Object().Name() + ".started");
        if (onStarted) onStarted(*this);
    }
    void OnStartedAgain() { log->Add(Object().Name() + ".startedAgain"); }
    void OnScored(int points) { log->Add(Object().Name() + ".scored " + std::to_string(points)); }
    void OnOwn() { log->Add(Object().Name() + ".own"); }
    void OnClicked() { log->Add(Object().Name() + ".clicked"); }
    void OnResized() { log->Add(Object().Name() + ".resized"); }
};

class SubscriptionTableTest : public ::testing::Test {
protected:
    SubscriptionTableTest() : driver_(0.1f) {
        // scene() dereferences the active scene, so an empty one is loaded before any test body
        // runs.
        app().RegisterScene("Test", [](Scene&) {});
        app().LoadSceneNow("Test");
    }
    App& app() { return driver_.GetApp(); }
    Scene& scene() { return *app().ActiveScene(); }

    // A listener on a fresh object (under parent when given), with every member set.
    Listener& MakeListener(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = scene().CreateObject(name, parent);
        // Kept inactive while the fields are filled in, because enabling subscribes through these
        // pointers and OnEnable writes to log.
        o.SetActive(false);
        Listener& l = o.AddComponent<Listener>();
        l.started = &started_;
        l.scored = &scored_;
        l.gadget = &gadget_;
        l.log = &log_;
        o.SetActive(true);
        return l;
    }

    // Subscribers on everything outside the listeners, in table order.
    std::vector<size_t> Counts() const {
        // Each enabled listener adds two subscribers to started_ and one to scored_, so one
        // listener gives {2, 1} and two give {4, 2}.
        return {started_.subscribers.size(), scored_.subscribers.size()};
    }
    void RaiseAll(Listener& l) {
        started_.Raise();
        scored_.Raise(3);
        // This event belongs to l alone, so l must still exist; the other raises reach every
        // subscribed listener.
        l.own.Raise();
        gadget_.clicked.Invoke();
        app().Service<Resizes>().changed.Invoke();
    }
    // The calls the listeners heard, without their hooks.
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (const std::string& call : log_.calls)
            if (call.find('.') != std::string::npos) heard.push_back(call);
        return heard;
    }
    bool NothingStray() const { return started_.strayRemovals == 0 && scored_.strayRemovals == 0; }

    CallLog log_;
    FakeEvent<> started_;
    FakeEvent<int> scored_;
    Gadget gadget_;
    // Declared last and so destroyed first, while the log, events and gadget that the listeners
    // point to still exist.
    HeadlessDriver driver_;
};

TEST_F(SubscriptionTableTest, EveryKindOfEntryHearsItsRaisesInTableOrder) {
    Listener& l = MakeListener("a");
    // Drops the OnEnable entry that MakeListener caused.
    log_.calls.clear();
    RaiseAll(l);
    // The two started calls come together although the table has scored between them, since a
    // single raise calls all of that event's subscribers.
    EXPECT_THAT(log_.calls, ElementsAre("a.started", "a.startedAgain", "a.scored 3", "a.own",
                                        "a.clicked", "a.resized"));
}

// Every way a component stops listening, and whether it can come back.
struct Ending {
    const char* name;
    std::function<void(App&, Listener&)> end;
    // Empty when the component is gone for good.
    std::function<void(Listener&)> comeBack;
};

class SubscriptionEndingTest : public SubscriptionTableTest,
                               public ::testing::WithParamInterface<Ending> {};

TEST_P(SubscriptionEndingTest, RemovesEachSubscriptionOnceAndAComebackAddsItOnce) {
    const Ending& ending = GetParam();
    SceneObject& parent = scene().CreateObject("parent");
    // Only this listener sits under the parent, so the endings that act on the parent leave b
    // alone.
    Listener& l = MakeListener("a", &parent);
    Listener& other = MakeListener("b");
    ASSERT_THAT(Counts(), ElementsAre(4, 2));

    ending.end(app(), l);
    driver_.RunFrames(1);  // a deferred destruction happens now
    EXPECT_THAT(Counts(), ElementsAre(2, 1)) << "only b is left";
    EXPECT_TRUE(NothingStray());
    log_.calls.clear();
    // RaiseAll would touch l.own, and l may have been destroyed by now, so the shared events are
    // raised one by one.
    started_.Raise();
    gadget_.clicked.Invoke();
    app().Service<Resizes>().changed.Invoke();
    EXPECT_THAT(log_.calls, ElementsAre("b.started", "b.startedAgain", "b.clicked", "b.resized"));

    // For these endings l refers to a destroyed component and must not be used below.
    if (!ending.comeBack) return;
    ending.comeBack(l);
    ending.comeBack(l);  // coming back twice is one subscription
    EXPECT_THAT(Counts(), ElementsAre(4, 2));
    log_.calls.clear();
    RaiseAll(l);
    // b hears the shared raises too, so the log is narrowed to a's entries, which also leaves out
    // the hooks.
    EXPECT_THAT(log_.With("a."), ElementsAre("a.started", "a.startedAgain", "a.scored 3", "a.own",
                                             "a.clicked", "a.resized"));
    app().DestroyImmediate(other.Object());
    app().DestroyImmediate(l.Object());
    EXPECT_THAT(Counts(), ElementsAre(0, 0));
    EXPECT_TRUE(NothingStray());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SubscriptionEndingTest,
    ::testing::Values(
        Ending{"Disabled", [](App&, Listener& l) { l.SetEnabled(false); },
               [](Listener& l) { l.SetEnabled(true); }},
        Ending{"ObjectDeactivated", [](App&, Listener& l) { l.Object().SetActive(false); },
               [](Listener& l) { l.Object().SetActive(true); }},
        Ending{"ParentDeactivated",
               [](App&, Listener& l) { l.Object().Parent()->SetActive(false); },
               [](Listener& l) { l.Object().Parent()->SetActive(true); }},
        Ending{"ComponentDestroyedAtOnce", [](App& app, Listener& l) { app.DestroyImmediate(l); },
               nullptr},
        Ending{"ObjectDestroyedAtOnce",
               [](App& app, Listener& l) { app.DestroyImmediate(l.Object()); }, nullptr},
        Ending{"ParentDestroyedAtFrameEnd",
               [](App& app, Listener& l) { app.Destroy(*l.Object().Parent()); }, nullptr},
        Ending{"ComponentDestroyedAtFrameEnd", [](App& app, Listener& l) { app.Destroy(l); },
               nullptr},
        Ending{"DisabledThenDestroyed",
               [](App& app, Listener& l) {
                   // Disabling has already taken the subscriptions off; if destruction removed
                   // them again, the stray count would show it.
                   l.SetEnabled(false);
                   app.DestroyImmediate(l);
               },
               nullptr}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(SubscriptionTableTest, TheComponentsOwnEnableAndDisableCodeRunsSubscribed) {
    // This local event ends before the fixture's app does, so the listener has to be off its list
    // by the end of the test.
    FakeEvent<> hooks;
    SceneObject& o = scene().CreateObject("a");
    o.SetActive(false);
    Listener& l = o.AddComponent<Listener>();
    l.log = &log_;
    l.started = &hooks;
    l.raisedInHooks = &hooks;
    o.SetActive(true);
    l.SetEnabled(false);
    // Both hooks hear their own raise: subscribing comes before OnEnable, and unsubscribing comes
    // after OnDisable.
    EXPECT_THAT(log_.calls, ElementsAre("OnEnable", "a.started", "a.startedAgain", "OnDisable",
                                        "a.started", "a.startedAgain"));
    EXPECT_THAT(hooks.subscribers, IsEmpty());
}

TEST_F(SubscriptionTableTest, AMemberEmptyAtEnableIsSkippedAndNotRemoved) {
    SceneObject& o = scene().CreateObject("a");
    o.SetActive(false);
    Listener& l = o.AddComponent<Listener>();
    l.log = &log_;
    // scored and gadget are left null here, so activation subscribes to started_ twice and to
    // scored_ not at all.
    l.started = &started_;
    o.SetActive(true);
    l.scored = &scored_;  // set too late for this enabling
    l.SetEnabled(false);
    EXPECT_EQ(scored_.removals, 0);
    EXPECT_EQ(started_.removals, 2);
    l.SetEnabled(true);
    EXPECT_THAT(Counts(), ElementsAre(2, 1)) << "the next enabling takes it";
    l.scored = nullptr;  // emptied while subscribed: nothing to remove it from
    l.SetEnabled(false);
    // The action added to scored_ stays on its list, because the pointer that led there was null
    // at disabling; started_ lost its two as usual.
    EXPECT_THAT(Counts(), ElementsAre(0, 1));
    EXPECT_TRUE(NothingStray());
}

TEST_F(SubscriptionTableTest, AWithheldComponentNeverSubscribes) {
    SceneObject& o = scene().CreateObject("a");
    o.SetActive(false);
    Listener& l = o.AddComponent<Listener>();
    l.log = &log_;
    l.started = &started_;
    // Has to come before activation, which would otherwise subscribe the component. Neither
    // activation nor destruction may then touch the event, not even with a removal that finds
    // nothing.
    l.Withhold();
    o.SetActive(true);
    app().DestroyImmediate(o);
    EXPECT_THAT(Counts(), ElementsAre(0, 0));
    EXPECT_EQ(started_.removals, 0);
}

TEST_F(SubscriptionTableTest, AComponentThatTurnsItselfBackOnInOnDisableStaysSubscribedOnce) {
    struct Stubborn final : Component {
        FakeEvent<>* event = nullptr;
        std::span<const Subscription> Subscriptions() const override {
            static constexpr Subscription subscriptions[] = {
                On<&Stubborn::event, &Stubborn::Hear>()};
            return subscriptions;
        }
        void Hear() {}
        void OnDisable() override {
            // Switches off and on again while the outer disabling is still under way. Removing the
            // entry regardless afterwards would leave an enabled component that hears nothing, and
            // adding it once more would leave two subscribers; the test expects exactly one.
            SetEnabled(false);
            SetEnabled(true);
        }
    };
    SceneObject& o = scene().CreateObject("a");
    o.SetActive(false);
    Stubborn& stubborn = o.AddComponent<Stubborn>();
    stubborn.event = &started_;
    o.SetActive(true);
    stubborn.SetEnabled(false);
    EXPECT_TRUE(stubborn.Enabled());
    EXPECT_EQ(started_.subscribers.size(), 1u);
    // Destruction turns it back on too, and still takes everything off.
    app().DestroyImmediate(stubborn);
    EXPECT_THAT(started_.subscribers, IsEmpty());
    EXPECT_TRUE(NothingStray());
}

// Events hold plain pointers and a raise walks a snapshot: a listener that an earlier subscriber
// of the same raise turns off is still called by it, and by no later raise.
struct MidRaise {
    const char* name;
    std::function<void(App&, Listener&)> turnOff;
    // Destroy keeps the component running to the end of the frame.
    bool heardAgainThisFrame;
};

class SubscriptionMidRaiseTest : public SubscriptionTableTest,
                                 public ::testing::WithParamInterface<MidRaise> {};

TEST_P(SubscriptionMidRaiseTest, TheRaiseUnderWayStillCallsItAndTheNextOneDoesNot) {
    const MidRaise& mid = GetParam();
    Listener& first = MakeListener("first");
    Listener& second = MakeListener("second");
    // first was created earlier, so its handler runs ahead of both of second's in the same raise.
    first.onStarted = [&](Listener&) { mid.turnOff(app(), second); };
    started_.Raise();
    // Cleared so that the raises below do not turn second off again, when it may already be
    // destroyed.
    first.onStarted = nullptr;
    EXPECT_THAT(log_.With("second."), ElementsAre("second.started", "second.startedAgain"));
    log_.calls.clear();
    started_.Raise();
    // With a deferred destruction second is still subscribed and adds its two calls; in the other
    // cases it is already off the list.
    EXPECT_EQ(log_.With("second.").size(), mid.heardAgainThisFrame ? 2u : 0u);
    // Ending the frame carries out the deferred destruction, after which all the cases must look
    // alike.
    driver_.RunFrames(1);
    log_.calls.clear();
    started_.Raise();
    EXPECT_THAT(Heard(), ElementsAre("first.started", "first.startedAgain"));
    EXPECT_TRUE(NothingStray());
}

TEST_P(SubscriptionMidRaiseTest, AListenerTurningItselfOffInItsHandlerLeavesTheRestOfTheRaise) {
    const MidRaise& mid = GetParam();
    Listener& first = MakeListener("first");
    MakeListener("second");
    first.onStarted = [&](Listener& self) { mid.turnOff(app(), self); };
    started_.Raise();
    // All four calls of the raise are made, including first's second handler, which runs after
    // first has turned itself off.
    EXPECT_THAT(Heard(), ElementsAre("first.started", "first.startedAgain", "second.started",
                                     "second.startedAgain"));
    driver_.RunFrames(1);
    log_.calls.clear();
    started_.Raise();
    EXPECT_THAT(Heard(), ElementsAre("second.started", "second.startedAgain"));
    EXPECT_TRUE(NothingStray());
}

// Each case is run through both tests above. Only the deferred destruction sets the flag, as it
// alone leaves the listener subscribed until the frame ends.
INSTANTIATE_TEST_SUITE_P(
    TurnedOff, SubscriptionMidRaiseTest,
    ::testing::Values(
        MidRaise{"Disabled", [](App&, Listener& l) { l.SetEnabled(false); }, false},
        MidRaise{"Deactivated", [](App&, Listener& l) { l.Object().SetActive(false); }, false},
        MidRaise{"DestroyedAtOnce", [](App& app, Listener& l) { app.DestroyImmediate(l); }, false},
        MidRaise{"ObjectDestroyedAtOnce",
                 [](App& app, Listener& l) { app.DestroyImmediate(l.Object()); }, false},
        MidRaise{"DestroyedAtFrameEnd", [](App& app, Listener& l) { app.Destroy(l.Object()); },
                 true}),
    [](const ::testing::TestParamInfo<MidRaise>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing

/*
 * Checks when a tween ends early and that nothing of it runs afterwards. The parameterized part
 * starts one tween of ten frames and applies a single act to it, from outside between frames or
 * from inside one of its own handlers, then counts updates and completions and asks the Tweens
 * service whether anything is still running. The remaining tests deal with handles that outlive
 * their tween, a handler or a CancelAll stopping other tweens, and an owner deactivated before its
 * first frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/tween/tween.h"
#include "engine/tween/tween_owner.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

namespace engine::testing {
namespace {

// What ends a tween of 0.2 s (ten frames), and when.
enum class Act { Cancel, DeactivateOwner, DeactivateParent, DestroyNow, DestroyAtFrameEnd };
enum class When { AfterThreeFrames, InThirdUpdate, InFinalUpdate, InCompletion };

// One way to end the tween, with the updates it must deliver in all and whether its completion
// runs.
struct LifetimeCase {
    const char* name;
    Act act;
    When when;
    int updates;
    bool completed;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LifetimeCase.
void PrintTo(const LifetimeCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenLifetimeTest : public TweenTest, public ::testing::WithParamInterface<LifetimeCase> {
protected:
    void Do(Act act) {
        switch (act) {
            case Act::Cancel:
                handle_.Cancel();
                break;
            case Act::DeactivateOwner:
                owner_->SetActive(false);
                break;
            case Act::DeactivateParent:
                parent_->SetActive(false);
                break;
            case Act::DestroyNow:
                app().DestroyImmediate(*owner_);
                break;
            case Act::DestroyAtFrameEnd:
                app().Destroy(*owner_);
                break;
        }
    }

    // The base constructor has loaded the scene by the time these initializers run. They run in
    // the order of declaration, so parent_ has to stay above owner_.
    SceneObject* parent_ = &Create("parent");
    SceneObject* owner_ = &Create("owner", parent_);
    TweenHandle handle_;
    int updates_ = 0;
    bool completed_ = false;
};

TEST_P(TweenLifetimeTest, TheTweenStopsQuietly) {
    const LifetimeCase c = GetParam();
    handle_ = Tween::Value(*owner_, 0.0f, 1.0f, 0.2f);
    handle_
        .OnUpdate([this, c](float v) {
            ++updates_;
            if ((c.when == When::InThirdUpdate && updates_ == 3) ||
                (c.when == When::InFinalUpdate && v == 1.0f))
                Do(c.act);
        })
        .OnComplete([this, c] {
            completed_ = true;
            if (c.when == When::InCompletion) Do(c.act);
        });
    Frames(3);
    if (c.when == When::AfterThreeFrames) Do(c.act);
    // Three frames and these twelve make fifteen, well past the ten the tween needs, so one that
    // was not stopped would finish and give more updates.
    Frames(12);
    // Coming back does not bring the tween back.
    if (c.act == Act::DeactivateOwner || c.act == Act::DeactivateParent) {
        owner_->SetActive(true);
        parent_->SetActive(true);
        Frames(12);
    }

    EXPECT_EQ(updates_, c.updates);
    EXPECT_EQ(completed_, c.completed);
    EXPECT_FALSE(handle_.IsRunning());
    EXPECT_EQ(app().Service<Tweens>().RunningCount(), 0u);
}

// The counts follow from 0.02 s a frame. Stopping the tween at the third update leaves 3; acting
// in the final update leaves 10, but the completion is then skipped although the end value was
// delivered.
INSTANTIATE_TEST_SUITE_P(
    Endings, TweenLifetimeTest,
    ::testing::Values(
        LifetimeCase{"Cancelled", Act::Cancel, When::AfterThreeFrames, 3, false},
        LifetimeCase{"OwnerDeactivated", Act::DeactivateOwner, When::AfterThreeFrames, 3, false},
        LifetimeCase{"ParentDeactivated", Act::DeactivateParent, When::AfterThreeFrames, 3, false},
        LifetimeCase{"OwnerDestroyedAtOnce", Act::DestroyNow, When::AfterThreeFrames, 3, false},
        // A destroyed object keeps running until the end of the frame.
        LifetimeCase{"OwnerDestroyedAtFrameEnd", Act::DestroyAtFrameEnd, When::AfterThreeFrames, 4,
                     false},
        LifetimeCase{"HandlerDestroysItsOwner", Act::DestroyNow, When::InThirdUpdate, 3, false},
        LifetimeCase{"HandlerQueuesItsOwnersEnd", Act::DestroyAtFrameEnd, When::InThirdUpdate, 3,
                     false},
        LifetimeCase{"HandlerDeactivatesItsOwner", Act::DeactivateOwner, When::InThirdUpdate, 3,
                     false},
        LifetimeCase{"FinalUpdateCancels", Act::Cancel, When::InFinalUpdate, 10, false},
        LifetimeCase{"FinalUpdateDestroysItsOwner", Act::DestroyNow, When::InFinalUpdate, 10,
                     false},
        LifetimeCase{"CompletionDestroysItsOwner", Act::DestroyNow, When::InCompletion, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AnOldHandleDoesNotReachTheTweenThatReusedItsSlot) {
    SceneObject& owner = Create("owner");
    TweenHandle first = Tween::Value(owner, 0.0f, 1.0f, 0.04f);
    Frames(3);
    int secondUpdates = 0;
    TweenHandle second = Tween::Value(owner, 0.0f, 1.0f, 0.1f).OnUpdate([&secondUpdates](float) {
        ++secondUpdates;
    });
    first.Cancel();
    // Had this reached the second tween, the 5 s delay would hold back all its updates, and the
    // count of 5 below (0.1 s in 0.02 s frames) would be 0.
    first.SetDelay(5.0f).OnUpdate([](float) { FAIL() << "reached through a stale handle"; });
    EXPECT_EQ(app().Service<Tweens>().PoolSize(), 1u);  // the slot was reused
    EXPECT_TRUE(second.IsRunning());
    Frames(10);
    EXPECT_EQ(secondUpdates, 5);
}

TEST_F(TweenTest, AHandlerCancellingALaterTweenStopsItWithinTheSameFrame) {
    TweenHandle later;
    int laterUpdates = 0;
    // The handle is captured by reference because it is assigned only afterwards, before the first
    // frame runs. 'first' has its turn before 'second', so the cancelled tween gets no update at
    // all.
    Tween::Value(Create("first"), 0.0f, 1.0f, 0.1f).OnUpdate([&later](float) { later.Cancel(); });
    later = Tween::Value(Create("second"), 0.0f, 1.0f, 0.1f).OnUpdate([&laterUpdates](float) {
        ++laterUpdates;
    });
    Frames(3);
    EXPECT_EQ(laterUpdates, 0);
}

TEST_F(TweenTest, CancelAllStopsOnlyThatObjectsTweens) {
    SceneObject& panel = Create("panel");
    int panelUpdates = 0;
    int otherUpdates = 0;
    Tween::Value(panel, 0.0f, 1.0f, 0.1f).OnUpdate([&panelUpdates](float) { ++panelUpdates; });
    Tween::Move(panel, {1, 0, 0}, 0.1f).OnUpdate([&panelUpdates](float) { ++panelUpdates; });
    Tween::Value(Create("other"), 0.0f, 1.0f, 0.1f).OnUpdate([&otherUpdates](float) {
        ++otherUpdates;
    });
    Frames(1);
    Tween::CancelAll(panel);
    Frames(10);
    EXPECT_EQ(panelUpdates, 2);
    EXPECT_EQ(otherUpdates, 5);
}

TEST_F(TweenTest, AnOwnerDeactivatedWhileItsSceneIsBuiltNeverTicks) {
    int updates = 0;
    app().RegisterScene("Built", [&updates](Scene& scene) {
        SceneObject& owner = scene.CreateObject("owner");
        // The tween starts while its owner is still active and loses it before the first frame.
        Tween::Value(owner, 0.0f, 1.0f, 0.1f).OnUpdate([&updates](float) { ++updates; });
        owner.SetActive(false);
    });
    app().LoadSceneNow("Built");
    Frames(10);
    EXPECT_EQ(updates, 0);
    app().LoadSceneNow("S");  // the never-enabled owner is freed; its tween must not be touched
    Frames(2);
}

}  // namespace
}  // namespace engine::testing

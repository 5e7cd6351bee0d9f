/*
 * Loads small scenes on the headless driver and checks that the camera next to the brain shows the
 * pose and field of view of the virtual camera that should win. Load builds the scene and fills
 * vcams_, camera_ and brain_; a test then runs a frame so the brain can act, and calls ExpectView
 * with a creation index. Between frames the tests switch, reprioritise or destroy virtual cameras
 * and look at the view again.
 */
#include "engine/camera/camera_brain.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "tests/param_name.h"

namespace engine {
namespace {

/// One virtual camera of a scene: its priority, whether it starts switched on, and where it
/// sits and how wide it looks, all different per camera.
struct Shot {
    int priority;
    bool enabled = true;
};

// Virtual camera i sits at (i + 1, 2 i, 0), turned (i + 1) * 10 degrees about y, with a field of
// view of 40 + 10 i, so a copied pose says which camera it came from.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() : driver_(0.25f) {}
    App& app() { return driver_.GetApp(); }

    // The builder appends to vcams_ and nothing clears it, so a test may call this once only.
    // brainFirst sets whether the brain's object is created before or after the virtual cameras.
    // The scene is loaded on return, so the pointers are usable at once.
    void Load(std::vector<Shot> shots, bool brainFirst = false) {
        app().RegisterScene("S", [this, shots, brainFirst](Scene& s) {
            if (brainFirst) BuildBrain(s);
            for (size_t i = 0; i < shots.size(); ++i) {
                // For i = 1 this gives position (2, 2, 0), a turn of 20 degrees and a field of
                // view of 50.
                const float f = static_cast<float>(i);
                SceneObject& o = s.CreateObject("vcam");
                o.GetTransform().SetPosition({f + 1.0f, 2.0f * f, 0.0f});
                o.GetTransform().SetRotation(Quaternion::Euler(0.0f, (f + 1.0f) * 10.0f, 0.0f));
                auto& vcam = o.AddComponent<VirtualCamera>();
                vcam.priority = shots[i].priority;
                vcam.fieldOfView = 40.0f + 10.0f * f;
                vcam.SetEnabled(shots[i].enabled);
                vcams_.push_back(&vcam);
            }
            if (!brainFirst) BuildBrain(s);
        });
        app().LoadSceneNow("S");
    }
    void BuildBrain(Scene& s) {
        SceneObject& o = s.CreateObject("MainCamera");
        camera_ = &o.AddComponent<Camera>();
        // Unlike 40, 50 and 60, the values the virtual cameras here use, so a field of view that
        // was not copied shows up.
        camera_->fieldOfView = 99.0f;
        brain_ = &o.AddComponent<CameraBrain>();
    }

    /// The camera shows exactly what virtual camera i shows.
    void ExpectView(size_t i) {
        ASSERT_EQ(brain_->ActiveVirtualCamera(), vcams_[i]);
        const Vector3 p = camera_->Position();
        const Vector3 want = vcams_[i]->Position();
        EXPECT_FLOAT_EQ(p.x, want.x);
        EXPECT_FLOAT_EQ(p.y, want.y);
        EXPECT_FLOAT_EQ(p.z, want.z);
        // Compares directions, since a quaternion and its negation are the same turn. A turn about
        // y alone keeps forward in the xz plane, so y needs no check.
        const Vector3 forward = camera_->Rotation() * Vector3::Forward();
        const Vector3 wantForward = vcams_[i]->Rotation() * Vector3::Forward();
        EXPECT_NEAR(forward.x, wantForward.x, 1e-6f);
        EXPECT_NEAR(forward.z, wantForward.z, 1e-6f);
        EXPECT_EQ(camera_->fieldOfView, vcams_[i]->fieldOfView);
    }

    HeadlessDriver driver_;
    // In creation order. An entry dangles once its object is destroyed and the frame is over.
    std::vector<VirtualCamera*> vcams_;
    Camera* camera_ = nullptr;
    CameraBrain* brain_ = nullptr;
};

struct PickCase {
    std::vector<Shot> shots;
    size_t picked;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << "priorities";
    for (const Shot& s : c.shots) *os << " " << s.priority << (s.enabled ? "" : " off");
}

class CameraBrainPick : public CameraBrainTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(CameraBrainPick, ShowsTheLiveVirtualCameraOfHighestPriority) {
    Load(GetParam().shots);
    driver_.RunFrames(1);
    ExpectView(GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraBrainPick,
    ::testing::Values(PickCase{{{10}, {20}}, 1}, PickCase{{{30}, {20}}, 0},
                      PickCase{{{5}, {30}, {20}}, 1}, PickCase{{{-5}, {-1}}, 1},
                      // Among equals the one enabled last, here the one created last.
                      PickCase{{{10}, {10}}, 1}, PickCase{{{10}, {10}, {3}}, 1},
                      // A disabled camera does not count, whatever its priority.
                      PickCase{{{20}, {30, false}}, 0}, PickCase{{{10}}, 0}),
    redline_testing::PrintedName{});

TEST_F(CameraBrainTest, SwitchesWhenTheChosenCameraGoesAndWhenABetterOneComes) {
    Load({{10}, {20}, {15, false}});
    driver_.RunFrames(1);
    ExpectView(1);
    vcams_[1]->SetEnabled(false);
    driver_.RunFrames(1);
    ExpectView(0);
    vcams_[2]->SetEnabled(true);
    driver_.RunFrames(1);
    ExpectView(2);
    // The component stays enabled here; an inactive object alone takes its camera out of the
    // choice.
    vcams_[2]->Object().SetActive(false);
    driver_.RunFrames(1);
    ExpectView(0);
    // Even at 1, now the lowest priority, camera 0 is shown at the end, as it is the only live one
    // left.
    vcams_[0]->priority = 1;
    vcams_[1]->SetEnabled(true);
    driver_.RunFrames(1);
    ExpectView(1);
    app().Destroy(vcams_[1]->Object());
    // Destroy takes effect when the frame ends, so the second frame is the first to choose without
    // camera 1.
    driver_.RunFrames(2);
    ExpectView(0);
}

TEST_F(CameraBrainTest, AmongEqualsTheCameraEnabledLastWins) {
    Load({{10}, {10}});
    driver_.RunFrames(1);
    ExpectView(1);
    // No frame runs in between, so the order must come from the enabling itself and not from what
    // the brain saw.
    vcams_[0]->SetEnabled(false);
    vcams_[0]->SetEnabled(true);
    driver_.RunFrames(1);
    ExpectView(0);
}

TEST_F(CameraBrainTest, WithNoLiveVirtualCameraTheViewStaysWhereItIs) {
    Load({{10}});
    driver_.RunFrames(1);
    vcams_[0]->SetEnabled(false);
    driver_.RunFrames(2);
    EXPECT_EQ(brain_->ActiveVirtualCamera(), nullptr);
    // Camera 0's pose, 0 + 1 and 40 + 0, and not the 99 the camera began with.
    EXPECT_FLOAT_EQ(camera_->Position().x, 1.0f);
    EXPECT_EQ(camera_->fieldOfView, 40.0f);
}

TEST_F(CameraBrainTest, AddsACameraToItsObjectWhenThereIsNone) {
    app().RegisterScene("S",
                        [](Scene& s) { s.CreateObject("MainCamera").AddComponent<CameraBrain>(); });
    app().LoadSceneNow("S");
    SceneObject* main = app().ActiveScene()->Find("MainCamera");
    ASSERT_NE(main->GetComponent<Camera>(), nullptr);
    driver_.RunFrames(1);
}

class CameraBrainOrder : public CameraBrainTest, public ::testing::WithParamInterface<bool> {};

// The view shows where the followed car is in this frame, whichever of the brain and the virtual
// camera runs its LateUpdate first.
TEST_P(CameraBrainOrder, ShowsThePoseOfThisFrame) {
    Load({{10}}, GetParam());
    SceneObject& car = app().ActiveScene()->CreateObject("car");
    vcams_[0]->follow = &car;
    auto& follow = vcams_[0]->AddFollow();
    follow.cameraDistance = 6.0f;
    follow.shoulderOffset = {0.0f, 2.0f, 0.0f};
    for (float z : {10.0f, 25.0f, 40.0f}) {
        car.GetTransform().SetPosition({0.0f, 0.0f, z});
        driver_.RunFrames(1);
        // For z = 25 the camera is at 19; a view one frame late would still show 4.
        EXPECT_FLOAT_EQ(camera_->Position().z, z - 6.0f);
        EXPECT_FLOAT_EQ(camera_->Position().y, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(BrainFirstOrLast, CameraBrainOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BrainFirst" : "BrainLast"; });

}  // namespace
}  // namespace engine

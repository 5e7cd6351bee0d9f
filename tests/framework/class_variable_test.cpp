/*
 * Checks variables that hold a pointer to an object: what the first read gives, what a write or a
 * reset to null raises, and how the value is turned into text. A small copyable record shows the
 * start object being copied on first read, while transforms and cameras, which cannot be copied,
 * show a first read that yields null. The listeners are local recorder structs that collect the
 * raised pointers in order.
 */
#include "framework/class_variable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/app.h"
#include "framework/camera_variable.h"
#include "framework/placement_variable.h"
#include "probe.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;

struct Profile {
    std::string driver;
};

// Found by argument-dependent lookup, as another subsystem's value type would provide it.
std::string ValueText(const Profile* profile) {
    // The null branch is needed because ValueToString is also asked for while the variable holds
    // nothing.
    return profile ? profile->driver : "null";
}

// The base does the work; this only fixes the value type to Profile.
class ProfileVariable final : public ClassVariable<Profile> {};

TEST(ClassVariableTest, FirstReadHoldsADistinctCopyOfTheStartObject) {
    Profile authored{"Ada"};
    ProfileVariable variable;
    variable.SetStartValue(&authored);

    Profile* current = variable.Value();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, &authored);
    EXPECT_EQ(current->driver, "Ada");
    // A write through the held pointer must stay in the copy: authored keeps "Ada", while later
    // reads return the same pointer and the text follows to "Bea".
    current->driver = "Bea";
    EXPECT_EQ(authored.driver, "Ada");
    EXPECT_EQ(variable.Value(), current);
    EXPECT_EQ(variable.ValueToString(), "Bea");
}

TEST(ClassVariableTest, WithoutAStartObjectTheFirstReadIsNull) {
    ProfileVariable variable;
    EXPECT_EQ(variable.Value(), nullptr);
    EXPECT_EQ(variable.ValueToString(), "null");
}

TEST(ClassVariableTest, SetToNullRaisesWithNull) {
    Profile authored{"Ada"};
    Profile written{"Cy"};
    ProfileVariable variable;
    variable.SetStartValue(&authored);
    std::vector<const Profile*> raised;
    // The action is bound to a member function and an object address, so the recorder has to stay
    // in place while it is subscribed. It points to the vector outside because a local struct
    // cannot use the enclosing function's local variables.
    struct Recorder {
        std::vector<const Profile*>* raised;
        void On(Profile* p) { raised->push_back(p); }
    } recorder{&raised};
    variable.AddListener(engine::Action<Profile*>::Of<&Recorder::On>(&recorder));

    // The variable has not been read yet, so no copy of authored is involved; the raise passes the
    // address of written itself.
    variable.SetValue(&written);
    variable.SetToNull();
    EXPECT_THAT(raised, ElementsAre(&written, nullptr));
    EXPECT_EQ(variable.Value(), nullptr);
}

TEST(PlacementVariableTest, HoldsTheWrittenTransformAndNamesIt) {
    engine::App app;
    app.RegisterScene("Track", [](engine::Scene&) {});
    app.LoadSceneNow("Track");
    engine::SceneObject& car = app.ActiveScene()->CreateObject("PlayerCar");

    PlacementVariable placement;
    placement.SetStartValue(&car.GetTransform());
    // A Transform cannot be copied: a first read without a write has nothing to hold.
    EXPECT_EQ(placement.Value(), nullptr);
    // The start value was given but not held, so the text is "null" and not the name of the car.
    EXPECT_EQ(placement.ValueToString(), "null");

    placement.SetValue(&car.GetTransform());
    EXPECT_EQ(placement.Value(), &car.GetTransform());
    EXPECT_EQ(placement.ValueToString(), "PlayerCar (Transform)");
}

TEST(CameraVariableTest, HoldsTheWrittenCameraRaisesItAndNamesIt) {
    engine::App app;
    app.RegisterScene("Track", [](engine::Scene&) {});
    app.LoadSceneNow("Track");
    // Two cameras tell the start value and the written value apart: a result naming MainCamera
    // would mean that the start value had leaked through.
    auto& main = app.ActiveScene()->CreateObject("MainCamera").AddComponent<engine::Camera>();
    auto& chase = app.ActiveScene()->CreateObject("ChaseCamera").AddComponent<engine::Camera>();

    CameraVariable camera;
    camera.SetStartValue(&main);
    // A camera cannot be copied: a first read without a write has nothing to hold.
    EXPECT_EQ(camera.Value(), nullptr);
    EXPECT_EQ(camera.ValueToString(), "null");

    std::vector<const engine::Camera*> raised;
    struct Recorder {
        std::vector<const engine::Camera*>* raised;
        void On(engine::Camera* c) { raised->push_back(c); }
    } recorder{&raised};
    camera.AddListener(engine::Action<engine::Camera*>::Of<&Recorder::On>(&recorder));
    camera.SetValue(&chase);
    EXPECT_EQ(camera.Value(), &chase);
    EXPECT_EQ(camera.ValueToString(), "ChaseCamera (Camera)");
    camera.SetToNull();
    EXPECT_THAT(raised, ElementsAre(&chase, nullptr));
    EXPECT_EQ(camera.ValueToString(), "null");
}

}  // namespace
}  // namespace framework::testing

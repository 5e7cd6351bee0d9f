/*
 * Runs a headless app in steps of 0.02 seconds and checks how bodies move and which trigger
 * callbacks the physics sends. The fixture builds cars and trigger boxes whose TriggerLog
 * components append to one shared list, so a test compares the order of callbacks across objects
 * as well as their number. Tests place objects, let the driver run for a time or a number of
 * frames, then read that list or a transform.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_handler.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Records "owner:enter:other" for every trigger callback it receives.
class TriggerLog : public Component, public TriggerHandler {
public:
    // Keeps a reference, so the list must outlive the component.
    explicit TriggerLog(std::vector<std::string>& out) : out_(out) {}
    void OnTriggerEnter(BoxCollider& other) override {
        out_.push_back(Object().Name() + ":enter:" + other.Object().Name());
    }
    void OnTriggerExit(BoxCollider& other) override {
        out_.push_back(Object().Name() + ":exit:" + other.Object().Name());
    }

private:
    std::vector<std::string>& out_;
};

class PhysicsTest : public ::testing::Test {
protected:
    // The scene's setup does nothing, so each test starts empty. It has to be loaded before
    // scene() is used, since that dereferences the active scene.
    PhysicsTest() : driver_(0.02f) {
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
    }
    App& app() { return driver_.GetApp(); }
    Scene& scene() { return *app().ActiveScene(); }

    // A car: rigid body and a solid 2 x 1 x 4 box, at z.
    SceneObject& Car(const std::string& name, float z) {
        SceneObject& car = scene().CreateObject(name);
        car.GetTransform().SetPosition({0, 0, z});
        car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>().size = {2, 1, 4};
        car.AddComponent<TriggerLog>(log_);
        return car;
    }
    // A trigger box 10 long centred at z.
    SceneObject& Segment(const std::string& name, float z) {
        SceneObject& seg = scene().CreateObject(name);
        seg.GetTransform().SetPosition({0, 0, z});
        auto& box = seg.AddComponent<BoxCollider>();
        box.size = {10, 5, 10};
        box.isTrigger = true;
        seg.AddComponent<TriggerLog>(log_);
        return seg;
    }

    // Declared before the driver and so destroyed after it: the components hold references to this
    // list for as long as the app lives.
    std::vector<std::string> log_;
    HeadlessDriver driver_;
};

TEST_F(PhysicsTest, VelocityIsIntegratedEveryPhysicsStep) {
    SceneObject& car = Car("car", 0);
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    driver_.RunFor(1.0);
    // 50 steps of 0.02 seconds at speed 10 add 0.2 each, 10 in all; the tolerance covers float
    // rounding.
    EXPECT_NEAR(car.GetTransform().Position().z, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, DragSlowsABodyDown) {
    SceneObject& car = Car("car", 0);
    auto* body = car.GetComponent<Rigidbody>();
    body->drag = 1.0f;
    body->SetVelocity({0, 0, 10});
    driver_.RunFor(1.0);
    EXPECT_LT(body->Velocity().z, 4.0f);
    EXPECT_GT(body->Velocity().z, 3.0f);  // (1 - 0.02)^50 of 10
}

TEST_F(PhysicsTest, BothObjectsHearEnterAndExitOncePerCrossing) {
    // At speed 20 the boxes meet when the car's centre reaches 15 - 2 = 13 and part at 25 + 2 =
    // 27, so the run to 40 covers one enter and one exit. In both pairs of callbacks the trigger's
    // object is told first.
    Segment("seg", 20);  // spans z 15..25; the car's front is 2 ahead of its centre
    SceneObject& car = Car("car", 0);
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
    driver_.RunFor(2.0);  // to z = 40, well past the box
    EXPECT_THAT(log_,
                ElementsAre("seg:enter:car", "car:enter:seg", "seg:exit:car", "car:exit:seg"));
}

// Each group lacks one condition: the triggers and the plain box have no rigid body, and the cars
// have no trigger. The cars stand at 30, clear of the triggers, which end at z = 5.
TEST_F(PhysicsTest, PairsNeedATriggerAndARigidBody) {
    Segment("a", 0);
    Segment("b", 0);  // two static triggers: no rigid body
    SceneObject& solid = scene().CreateObject("solid");
    solid.AddComponent<BoxCollider>();
    Car("car", 30);
    Car("other", 30);  // two solid cars overlapping: no trigger
    // Several frames, so a pair reported late would show too.
    driver_.RunFrames(5);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(app().Service<PhysicsWorld>().OverlapCount(), 0u);
}

// The collider sits on the child while the body and the log sit on the parent. The segment hears
// the name of the collider's object, "body", whereas the callback on the other side reaches "car",
// which carries the Rigidbody.
TEST_F(PhysicsTest, AColliderOnAChildReportsToTheBodyObjectToo) {
    Segment("seg", 0);
    SceneObject& car = scene().CreateObject("car");
    car.AddComponent<Rigidbody>();
    car.AddComponent<TriggerLog>(log_);
    SceneObject& body = scene().CreateObject("body", &car);
    body.AddComponent<BoxCollider>();
    driver_.RunFrames(1);
    EXPECT_THAT(log_, ElementsAre("seg:enter:body", "car:enter:seg"));
}

TEST_F(PhysicsTest, DisablingATriggerInItsOwnCallbackIsSafeAndSilent) {
    struct SelfDisabling : Component, TriggerHandler {
        void OnTriggerEnter(BoxCollider&) override { Object().SetActive(false); }
    };
    SceneObject& seg = Segment("seg", 0);
    // Added after the segment's TriggerLog, whose entry is still expected in the list although
    // this component switches the object off during the same callback.
    seg.AddComponent<SelfDisabling>();
    Car("car", 0);
    driver_.RunFrames(3);
    // Once the trigger is gone the car is not told about it, and no exit follows.
    EXPECT_THAT(log_, ElementsAre("seg:enter:car"));
    // The overlap must also be dropped from the world's count, not just kept quiet.
    EXPECT_EQ(app().Service<PhysicsWorld>().OverlapCount(), 0u);
}

}  // namespace
}  // namespace engine

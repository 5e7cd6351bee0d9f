/*
 * Follows an object's world position through a move, frame by frame, against the easing formula in
 * the fixture, both for a child of a displaced parent and for a move whose start is delayed.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "tween_fixture.h"

namespace engine::testing {
namespace {

TEST_F(TweenTest, AMoveEasesTheWorldPositionAndLandsExactlyOnTheTarget) {
    SceneObject& parent = Create("parent");
    parent.GetTransform().SetPosition({0, 0, 100});
    SceneObject& car = Create("car", &parent);
    car.GetTransform().SetLocalPosition({2, 0, 0});
    const Vector3 target{2, 4, 300};
    std::vector<float> progress;
    std::vector<Vector3> positions;
    Tween::Move(car, target, 0.1f).OnUpdate([&](float p) {
        progress.push_back(p);
        positions.push_back(car.GetTransform().Position());
    });
    Frames(10);
    ASSERT_EQ(positions.size(), 5u);
    const Vector3 start{2, 0, 100};
    // Entry k was taken at (k + 1) * 0.02 s. The last is left out, as the formula reaches only 1 -
    // 2^-10 at the full duration while the tween sets exactly 1.
    for (size_t k = 0; k + 1 < positions.size(); ++k) {
        const double e = Eased(0, 1, 0.1, static_cast<double>(k + 1) * kFrame);
        EXPECT_NEAR(progress[k], e, 1e-5);
        EXPECT_NEAR(positions[k].y, start.y + 4 * e, 1e-4);
        EXPECT_NEAR(positions[k].z, start.z + 200 * e, 1e-3);
    }
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(car.GetTransform().Position(), target);
}

TEST_F(TweenTest, ADelayedMoveStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    SceneObject& ghost = Create("ghost");
    Tween::Move(ghost, {0, 0, 10}, 0.1f).SetDelay(0.1f);
    Frames(2);
    ghost.GetTransform().SetPosition({0, 0, 6});
    Frames(3);  // the delay ends: time zero of the move, at the position it has now
    EXPECT_EQ(ghost.GetTransform().Position(), (Vector3{0, 0, 6}));
    Frames(1);
    // The start was read at the end of the delay, so 4 units remain; the formula gives 0.75 here,
    // hence z = 9.
    EXPECT_NEAR(ghost.GetTransform().Position().z, 6 + 4 * Eased(0, 1, 0.1, 0.02), 1e-4);
    Frames(10);
    EXPECT_EQ(ghost.GetTransform().Position(), (Vector3{0, 0, 10}));
}

}  // namespace
}  // namespace engine::testing

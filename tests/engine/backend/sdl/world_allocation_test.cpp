#include <gtest/gtest.h>

#include "bench/alloc_counter.h"
#include "world_fixture.h"

namespace engine::testing {
namespace {

// A street of boxes under a camera that drives along, sways and zooms, with boxes crossing the
// near plane, a box switched off and on and another moving: once every buffer has grown to the
// busiest frame, drawing the world allocates nothing.
TEST_F(WorldTest, DrawingAMovingWorldAllocatesNothingOnceWarm) {
    driver_.World().look = WorldLook{};
    Solid({0, -0.1f, 150}, {8, 0.2f, 300}, kWhite).sortingOrder = -1;
    for (int i = 0; i < 40; ++i) {
        const float z = 8.0f * static_cast<float>(i);
        Solid({-7, 3, z}, {4, 6 + static_cast<float>(i % 5), 6}, kRed);
        Solid({7, 2, z + 4}, {4, 4, 5}, kBlue);
    }
    BoxVisual& blinking = Solid({0, 1, 30}, {2, 2, 4}, kRed);
    BoxVisual& moving = Solid({1.6f, 0.7f, 0}, {1.8f, 1.4f, 4.2f}, kBlue);
    auto frame = [&](int i) {
        const float t = static_cast<float>(i);
        camera_->GetTransform().SetPosition({-1.6f + 0.3f * std::sin(t * 0.1f), 2, t * 0.8f});
        camera_->GetTransform().SetRotation(Quaternion::Euler(8, 3 * std::sin(t * 0.05f), 0));
        camera_->fieldOfView = 55 + 20 * (0.5f + 0.5f * std::sin(t * 0.03f));
        blinking.SetEnabled(i % 7 != 0);
        moving.Object().GetTransform().SetPosition({1.6f, 0.7f, t * 0.8f + 2.0f});
        driver_.RunFrames(1);
    };
    for (int i = 0; i < 100; ++i) frame(i);
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace engine::testing

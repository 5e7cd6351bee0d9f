/*
 * Drives a small UI scene frame after frame and checks that text changes, layout and pointer
 * events stop allocating once a warm-up has run.
 */
#include <gtest/gtest.h>

#include <string>

#include "bench/alloc_counter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// A race timer rewritten every frame while a finger drags across a laid-out row.
TEST_F(UiTest, ReadoutsLayoutsAndPointerInputAllocateNothingOnceWarm) {
    auto& timer = Create("timer").AddComponent<Text>();
    RectTransform& row = Element("row", root(), {0, 0, 1080, 200});
    row.Object().AddComponent<HorizontalLayoutGroup>();
    SceneObject* first = nullptr;
    for (int i = 0; i < 4; ++i) {
        RectTransform& cell = Panel("cell", row, {0, 0, 200, 200});
        Probed(cell);
        if (!first) first = &cell.Object();
    }
    // The probes append to log_ while allocations are counted, so its room is reserved first; the
    // size check at the end shows that it was not outgrown.
    log_.reserve(4096);
    auto frame = [&](int i) {
        timer.SetText(i % 2 ? "12<size=100>.50</size>" : "9<size=100>.05</size>");
        first->SetActive(i % 3 != 0);  // the row is laid out again
        const float x = static_cast<float>(i % 50) * 20.0f;
        // One drag lasts 50 frames: down at x 0, moving 20 per frame, up at x 980. The 100 warm-up
        // frames thus cover two whole drags and the measured 200 cover four.
        if (i % 50 == 0) Down(Screen(x, 100));
        Move(Screen(x, 100));
        if (i % 50 == 49) Up(Screen(x, 100));
        Frame();
    };
    for (int i = 0; i < 100; ++i) frame(i);
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_LT(log_.size(), 4096u);
}

}  // namespace
}  // namespace engine::testing

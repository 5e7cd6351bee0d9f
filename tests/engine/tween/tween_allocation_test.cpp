#include <gtest/gtest.h>

#include <string>

#include "bench/alloc_counter.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

namespace engine::testing {
namespace {

// A HUD fade: a handler capturing one or two pointers, started from a running frame.
void StartFades(SceneObject* const* panels, int count, float* alphas) {
    for (int i = 0; i < count; ++i) {
        float* alpha = &alphas[i];
        SceneObject* panel = panels[i];
        Tween::Value(*panel, 0.0f, 1.0f, 0.1f)
            .SetDelay(0.02f)
            .OnUpdate([alpha](float a) { *alpha = a; })
            .OnComplete([panel, alpha] { *alpha += panel->Name().empty() ? 1.0f : 0.0f; });
    }
}

TEST_F(TweenTest, StartingAndRunningTweensAllocatesNothingOnceWarm) {
    constexpr int kPanels = 4;
    SceneObject* panels[kPanels];
    float alphas[kPanels] = {};
    for (int i = 0; i < kPanels; ++i) panels[i] = &Create("panel" + std::to_string(i));
    StartFades(panels, kPanels, alphas);  // grows the pool and adds each panel's owner
    Frames(10);

    const uint64_t before = bench::AllocationCount();
    for (int round = 0; round < 3; ++round) {
        StartFades(panels, kPanels, alphas);
        Frames(10);
    }
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(alphas[0], 1.0f);
    EXPECT_EQ(app().Service<Tweens>().PoolSize(), static_cast<size_t>(kPanels));
}

}  // namespace
}  // namespace engine::testing

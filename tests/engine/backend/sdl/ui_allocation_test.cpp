#include <gtest/gtest.h>

#include "bench/alloc_counter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// A fading panel with a turning needle, a filling arc, a held button and a readout that flips
// between two strings: drawing it allocates nothing once both strings have been seen.
TEST_F(SdlTest, DrawingARunningInterfaceAllocatesNothingOnceWarm) {
    RectTransform& panel = Element("Panel", root(), {0, 0, 200, 200});
    CanvasGroup& group = panel.Object().AddComponent<CanvasGroup>();
    Image& arc = Box("Arc", panel, {0, 100, 100, 50}, kRed);
    arc.sprite = "ring";
    arc.type = Image::Type::Filled;
    arc.fillMethod = Image::FillMethod::Radial180;
    Image& needle = Box("Needle", panel, {50, 100, 10, 60}, kWhite);
    needle.sprite = "needle";
    Box("Button", panel, {100, 0, 100, 100}, kBlue).Object().AddComponent<Button>();
    Text& readout = Label("Readout", panel, {0, 0, 100, 100}, "", 30);
    EventSystem& events = app().Service<EventSystem>();
    auto frame = [&](int i) {
        group.alpha = static_cast<float>(i % 10) / 10.0f + 0.1f;
        arc.SetFillAmount(static_cast<float>(i % 20) / 20.0f);
        needle.Object().GetComponent<RectTransform>()->SetLocalRotation(static_cast<float>(i));
        readout.SetText(i % 2 ? "12<size=15>.50</size>" : "9<size=15>.05</size>");
        if (i % 30 == 0) events.PointerDown(150, 150);
        if (i % 30 == 15) events.PointerUp(150, 150);
        driver_.RunFrames(1);
    };
    for (int i = 0; i < 60; ++i) frame(i);
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace engine::testing

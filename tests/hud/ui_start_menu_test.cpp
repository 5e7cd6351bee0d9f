#include "menus/ui_start_menu.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "tests/hud/dials_rig.h"

namespace menus {
namespace {

using hud::testing::DialsRig;

// The race screen as it starts: the overlay shown, the driving panel authored inactive.
class StartMenuTest : public ::testing::Test {
protected:
    StartMenuTest() {
        rig_.Load(false);
        overlay_ = &rig_.App().ActiveScene()->CreateObject("Start Menu");
        menu_ = &overlay_->AddComponent<UI_StartMenu>();
        menu_->ui_dials = rig_.dials;
    }

    DialsRig rig_;
    engine::SceneObject* overlay_ = nullptr;
    UI_StartMenu* menu_ = nullptr;
};

TEST_F(StartMenuTest, ClosingHidesTheOverlayAndBringsUpTheDrivingPanel) {
    ASSERT_EQ(rig_.carSpeed.SubscriberCount(), 0u);
    menu_->CloseMenu();
    EXPECT_FALSE(overlay_->ActiveSelf());
    EXPECT_TRUE(rig_.panel->ActiveInHierarchy());
    // The panel set itself up as it does when the scene starts with it.
    EXPECT_FALSE(rig_.group->interactable);
    EXPECT_EQ(rig_.carSpeed.SubscriberCount(), 1u);
    EXPECT_FALSE(rig_.red->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(rig_.green->LocalRotation(), 78.0f);
    EXPECT_FLOAT_EQ(rig_.ImageOf(rig_.green).FillAmount(), 1.0f / 6.0f);
    rig_.carSpeed.SetValue(42.4f);
    EXPECT_EQ(rig_.speedText->GetText(), "42");
}

}  // namespace
}  // namespace menus

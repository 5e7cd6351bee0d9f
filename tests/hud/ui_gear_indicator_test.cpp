/*
 * Checks the gear readout: on a gear change it shows "N" while the launch countdown runs and the
 * engaged gear's id otherwise. The tests set the gear slot and the countdown flag, raise the event
 * and read the text at once, without running a frame. The authored "-" marks a text that the
 * component has not yet written.
 */
#include "hud/ui_gear_indicator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "car/gear.h"
#include "car/gear_so.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"

namespace hud {
namespace {

// The readout on its own, with gears 1, 2 and 12 to engage; its text is authored "-".
class GearIndicatorTest : public ::testing::Test {
protected:
    GearIndicatorTest() {
        gears_ = {{1, 0, 40, 1.0f, {}}, {2, 20, 80, 1.0f, {}}, {12, 50, 120, 1.0f, {}}};
        app().RegisterScene("Race", [this](engine::Scene& s) {
            engine::SceneObject& object = s.CreateObject("Gear");
            text_ = &object.AddComponent<engine::Text>();
            text_->SetText("-");
            indicator_ = &object.AddComponent<UI_GearIndicator>();
            indicator_->_currentGear = &slot_;
            indicator_->_isLaunchCountingDown = &countingDown_;
            indicator_->_onGearChanged = &gearChanged_;
            indicator_->gearText = text_;
        });
        app().LoadSceneNow("Race");
    }

    engine::App& app() { return driver_.GetApp(); }
    // Takes an index into gears_, not a gear id: index 2 engages gear 12. The slot and the flag
    // are set before the event, because the readout takes its text from them when the event is
    // raised.
    void Engage(int index, bool countingDown) {
        slot_.gear = &gears_[static_cast<size_t>(index)];
        countingDown_.SetValue(countingDown);
        gearChanged_.Raise();
    }

    // The slot points into this vector, so it must not grow or be refilled once a gear is engaged.
    std::vector<car::Gear> gears_;
    car::GearSO slot_;
    framework::BoolVariable countingDown_;
    framework::GameEvent gearChanged_;
    engine::HeadlessDriver driver_;
    engine::Text* text_ = nullptr;
    UI_GearIndicator* indicator_ = nullptr;
};

TEST_F(GearIndicatorTest, ShowsNeutralDuringTheCountdownAndTheGearIdAfterIt) {
    const struct {
        int gear;
        bool countingDown;
        const char* text;
    } cases[] = {{1, true, "N"},  {2, true, "N"},   {0, false, "1"},
                 {1, false, "2"}, {2, false, "12"}, {0, true, "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Engage(c.gear, c.countingDown);
        EXPECT_EQ(text_->GetText(), c.text);
    }
}

// Neither filling the slot nor writing the flag may touch the text, even over several frames;
// without the event it stays as authored.
TEST_F(GearIndicatorTest, ChangesOnlyOnAGearChange) {
    slot_.gear = &gears_[1];
    countingDown_.SetValue(false);
    driver_.RunFrames(3);
    EXPECT_EQ(text_->GetText(), "-");
}

TEST_F(GearIndicatorTest, SubscribesWhileEnabledOnly) {
    EXPECT_EQ(gearChanged_.SubscriberCount(), 1u);
    indicator_->SetEnabled(false);
    EXPECT_EQ(gearChanged_.SubscriberCount(), 0u);
    Engage(1, false);
    EXPECT_EQ(text_->GetText(), "-");
}

}  // namespace
}  // namespace hud

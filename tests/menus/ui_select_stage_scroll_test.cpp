#include "menus/ui_select_stage_scroll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/tween/easing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "menus/ui_select_stage.h"

namespace menus {
namespace {

using ::testing::ElementsAre;

// Collects the stage numbers the carousel raises.
struct StageChoices {
    std::vector<int> ids;
    void Add(int id) { ids.push_back(id); }
};

// The stage panel with its carousel on a canvas, fed by the engine's pointer dispatch. The
// strip is 2000 units wide with paddings 150 and 50 and cards 600 wide, so it travels 1200
// units: from +600 (first card centred) to -600 (last card centred).
class StageCarouselTest : public ::testing::Test {
protected:
    // A twentieth of a second: two frames make the tap's time limit exactly.
    static constexpr float kFrame = 0.05f;
    static constexpr float kFirstEnd = 600.0f;
    static constexpr float kLastEnd = -600.0f;
    static constexpr float kStripY = 20.0f;

    StageCarouselTest() : driver_(kFrame) {
        scrollable_.SetStartValue(true);
        stageSelected_.AddListener(engine::Action<int>::Of<&StageChoices::Add>(&choices_));
        app().RegisterScene("Menu", [this](engine::Scene& s) { Build(s); });
        app().LoadSceneNow("Menu");
        // Right of centre, so that drags to the left have room on the carousel.
        press_ = carouselRect_->ScreenCenter() + engine::Vector2{300.0f, 0.0f};
    }

    void Build(engine::Scene& s) {
        engine::SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();

        engine::SceneObject& panel = s.CreateObject("Stage Panel", &canvas);
        auto& panelRect = panel.AddComponent<engine::RectTransform>();
        panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        panelRect.SetSizeDelta({0.0f, 0.0f});
        group_ = &panel.AddComponent<engine::CanvasGroup>();
        stagePanel_ = &panel.AddComponent<UI_SelectStage>();
        stagePanel_->_stageSelected = &stageSelected_;
        stagePanel_->_isScrollInteractable = &scrollable_;

        engine::SceneObject& carousel = s.CreateObject("Carousel", &panel);
        carouselRect_ = &carousel.AddComponent<engine::RectTransform>();
        carouselRect_->SetSizeDelta({1080.0f, 600.0f});
        carousel.AddComponent<engine::Image>();

        engine::SceneObject& strip = s.CreateObject("Strip", &carousel);
        strip_ = &strip.AddComponent<engine::RectTransform>();
        strip_->SetSizeDelta({2000.0f, 500.0f});
        strip_->SetAnchoredPosition({0.0f, kStripY});
        strip.AddComponent<engine::HorizontalLayoutGroup>().SetPadding({150, 50, 0, 0});
        for (const char* name : {"Card 1", "Card 2", "Card 3"}) {
            engine::SceneObject& card = s.CreateObject(name, &strip);
            card.AddComponent<engine::RectTransform>().SetSizeDelta({600.0f, 500.0f});
            card.AddComponent<engine::Image>();
        }

        scroll_ = &carousel.AddComponent<UI_SelectStageScroll>();
        scroll_->_stageSelected = &stageSelected_;
        scroll_->_isScrollInteractable = &scrollable_;
        scroll_->elementWidth = 600.0f;
        scroll_->horizontalScroll = strip_;
    }

    engine::App& app() { return driver_.GetApp(); }
    engine::EventSystem& pointer() { return app().Service<engine::EventSystem>(); }
    engine::Vector2 At(float dx, float dy) const { return press_ + engine::Vector2{dx, dy}; }
    float StripX() const { return strip_->AnchoredPosition().x; }
    float StripY() const { return strip_->AnchoredPosition().y; }
    // Press and release at the press point within one frame.
    void Tap() {
        pointer().PointerDown(press_.x, press_.y);
        pointer().PointerUp(press_.x, press_.y);
        driver_.RunFrames(1);
    }

    StageChoices choices_;
    framework::IntEvent stageSelected_;
    framework::BoolVariable scrollable_;
    engine::HeadlessDriver driver_;
    engine::CanvasGroup* group_ = nullptr;
    UI_SelectStage* stagePanel_ = nullptr;
    engine::RectTransform* carouselRect_ = nullptr;
    engine::RectTransform* strip_ = nullptr;
    UI_SelectStageScroll* scroll_ = nullptr;
    engine::Vector2 press_;
};

enum class Op { Down, Move, Up, Leave };

// A pointer input at an offset, in screen pixels (y down), from the press point.
struct Input {
    Op op;
    float dx = 0.0f;
    float dy = 0.0f;
};

struct TapCase {
    const char* label;
    bool scrollable;
    std::vector<std::vector<Input>> frames;  // the inputs dispatched in each frame
    int taps;
    float stripX;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.label;
}

class CarouselTap : public StageCarouselTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CarouselTap, TellsATapFromADragAndScrolls) {
    const TapCase& c = GetParam();
    scrollable_.SetValue(c.scrollable);
    for (const std::vector<Input>& frame : c.frames) {
        for (const Input& in : frame) {
            const engine::Vector2 p = At(in.dx, in.dy);
            switch (in.op) {
                case Op::Down:
                    pointer().PointerDown(p.x, p.y);
                    break;
                case Op::Move:
                    pointer().PointerMove(p.x, p.y);
                    break;
                case Op::Up:
                    pointer().PointerUp(p.x, p.y);
                    break;
                case Op::Leave:
                    pointer().PointerLeave();
                    break;
            }
        }
        driver_.RunFrames(1);
    }
    EXPECT_EQ(choices_.ids, std::vector<int>(c.taps, 1));
    EXPECT_FLOAT_EQ(StripX(), c.stripX);
    EXPECT_EQ(StripY(), kStripY);
}

// Straight down off the 600 pixel high carousel.
constexpr float kOffCarousel = 600.0f;

INSTANTIATE_TEST_SUITE_P(
    Table, CarouselTap,
    ::testing::Values(
        TapCase{"ReleasedTheNextFrame", true, {{{Op::Down}}, {{Op::Up}}}, 1, 600.0f},
        TapCase{"PressedAndReleasedInOneFrame", true, {{{Op::Down}, {Op::Up}}}, 1, 600.0f},
        TapCase{"HeldForExactlyTheTimeLimit", true, {{{Op::Down}}, {}, {{Op::Up}}}, 1, 600.0f},
        TapCase{"HeldPastTheTimeLimit", true, {{{Op::Down}}, {}, {}, {{Op::Up}}}, 0, 600.0f},
        TapCase{"MovedExactlyTheTravelLimit",
                true,
                {{{Op::Down}}, {{Op::Move, -15.0f, -20.0f}}, {{Op::Up, -15.0f, -20.0f}}},
                1,
                577.5f},
        TapCase{"MovedPastTheTravelLimit",
                true,
                {{{Op::Down}}, {{Op::Move, -15.0f, -20.5f}}, {{Op::Up, -15.0f, -20.5f}}},
                0,
                577.5f},
        // Only the start and the last frame's position are compared.
        TapCase{"CameBackToTheStart",
                true,
                {{{Op::Down}, {Op::Move, -60.0f}}, {{Op::Move}}, {{Op::Up}}},
                1,
                600.0f},
        TapCase{"ReleasedFarFromTheLastFramesPosition",
                true,
                {{{Op::Down}}, {{Op::Up, -200.0f}}},
                1,
                600.0f},
        // Leaving the carousel ends the press: later movement of the held pointer scrolls
        // nothing and the release changes nothing.
        TapCase{"SlidOffTheCarousel",
                true,
                {{{Op::Down}},
                 {{Op::Move, 0.0f, kOffCarousel}},
                 {{Op::Move, -100.0f, 0.0f}},
                 {{Op::Up, -100.0f, 0.0f}}},
                1,
                600.0f},
        // Left at 450 when it slid off, the strip settles back on the first card; had the
        // later movement scrolled it (to 150), it would have settled on the second.
        TapCase{"DraggedThenSlidOff",
                true,
                {{{Op::Down}},
                 {{Op::Move, -100.0f}},
                 {{Op::Move, -100.0f, kOffCarousel}},
                 {{Op::Move, -300.0f}},
                 {{Op::Up, -300.0f}},
                 {},
                 {},
                 {},
                 {},
                 {}},
                0,
                600.0f},
        TapCase{"PointerLeftTheScreen",
                true,
                {{{Op::Down}}, {{Op::Leave}}, {{Op::Move, -100.0f}}, {{Op::Up, -100.0f}}},
                1,
                600.0f},
        TapCase{"IgnoredWhileScrollingIsOff",
                false,
                {{{Op::Down}}, {{Op::Move, -100.0f}}, {{Op::Up, -100.0f}}},
                0,
                600.0f}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.label; });

// One press dragged frame by frame: x follows at 1.5 times the pointer, y never changes, and
// the ends hold without storing any overshoot.
TEST_F(StageCarouselTest, DragFollowsThePointerAndIsClampedAtBothEnds) {
    struct Step {
        float dx, dy;  // pointer offset from the press point
        float stripX;
    };
    const Step steps[] = {
        {-10.0f, 30.0f, 585.0f},    // 10 pixels left: 15 units
        {0.0f, 0.0f, 600.0f},       // and back
        {100.0f, 0.0f, kFirstEnd},  // past the first end
        {90.0f, 0.0f, 585.0f},      // back at once
        {-800.0f, 0.0f, kLastEnd},  // past the last end
        {-790.0f, 0.0f, -585.0f},   // back at once
    };
    pointer().PointerDown(press_.x, press_.y);
    driver_.RunFrames(1);
    for (const Step& step : steps) {
        const engine::Vector2 p = At(step.dx, step.dy);
        pointer().PointerMove(p.x, p.y);
        driver_.RunFrames(1);
        EXPECT_FLOAT_EQ(StripX(), step.stripX) << step.dx;
        EXPECT_EQ(StripY(), kStripY) << step.dx;
    }
}

// Enough frames for a settle to run out.
constexpr int kSettleFrames = static_cast<int>(UI_SelectStageScroll::kSettleSeconds / 0.05f) + 2;

struct SettleCase {
    const char* label;
    float startX;  // where the strip stands when the finger comes down
    float dx;      // the drag, in screen pixels, over four frames
    int card;      // the card it settles on, 0 the first
    float stripX;  // that card in the middle
};

void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.label;
}

class CarouselSettle : public StageCarouselTest, public ::testing::WithParamInterface<SettleCase> {
protected:
    void Drag(float dx) {
        pointer().PointerDown(press_.x, press_.y);
        driver_.RunFrames(1);
        for (int step = 1; step <= 4; ++step) {
            const engine::Vector2 p = At(dx * static_cast<float>(step) / 4.0f, 0.0f);
            pointer().PointerMove(p.x, p.y);
            driver_.RunFrames(1);
        }
        const engine::Vector2 p = At(dx, 0.0f);
        pointer().PointerUp(p.x, p.y);
        driver_.RunFrames(1);
    }
};

// Cards sit 600 units apart, at 600, 0 and -600, and the strip moves 1.5 units a pixel: 200
// pixels of drag is half the way to the next card.
TEST_P(CarouselSettle, TheStripSettlesOnTheNearestCardWhenTheFingerLifts) {
    const SettleCase& c = GetParam();
    scroll_->SetHorizontalScroll(c.startX);
    Drag(c.dx);
    const float released = std::clamp(c.startX + 1.5f * c.dx, kLastEnd, kFirstEnd);
    EXPECT_FLOAT_EQ(StripX(), released) << "it settles after the release's frame";
    EXPECT_EQ(scroll_->NearestCard(), c.card);
    driver_.RunFrames(kSettleFrames);
    EXPECT_EQ(StripX(), c.stripX);
    EXPECT_EQ(StripY(), kStripY);
    EXPECT_TRUE(choices_.ids.empty()) << "a drag is not a tap";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarouselSettle,
    ::testing::Values(SettleCase{"ShortDragComesBack", 600.0f, -100.0f, 0, 600.0f},
                      SettleCase{"JustShortOfHalfWay", 600.0f, -199.0f, 0, 600.0f},
                      SettleCase{"JustPastHalfWay", 600.0f, -201.0f, 1, 0.0f},
                      SettleCase{"OneCardAndABit", 600.0f, -500.0f, 1, 0.0f},
                      SettleCase{"ToTheLastCard", 600.0f, -700.0f, 2, -600.0f},
                      SettleCase{"PastTheFirstEnd", 600.0f, 300.0f, 0, 600.0f},
                      SettleCase{"BackFromTheLastCard", -600.0f, 250.0f, 1, 0.0f},
                      SettleCase{"HeldStillBetweenCards", 310.0f, 0.0f, 0, 600.0f},
                      SettleCase{"HeldStillNearerTheSecond", 290.0f, 0.0f, 1, 0.0f}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return info.param.label; });

// The settle is the engine's exponential ease-out from the release to the card, and lands on
// the card exactly when its time is up.
TEST_F(StageCarouselTest, TheSettleEasesOutFromTheReleaseToTheCard) {
    pointer().PointerDown(press_.x, press_.y);
    driver_.RunFrames(1);
    const engine::Vector2 p = At(-100.0f, 0.0f);
    pointer().PointerMove(p.x, p.y);
    driver_.RunFrames(2);
    pointer().PointerUp(p.x, p.y);
    driver_.RunFrames(1);
    ASSERT_FLOAT_EQ(StripX(), 450.0f);
    float last = StripX();
    for (int frame = 1; frame * kFrame < UI_SelectStageScroll::kSettleSeconds - 1e-4f; ++frame) {
        driver_.RunFrames(1);
        const float t = frame * kFrame / UI_SelectStageScroll::kSettleSeconds;
        EXPECT_NEAR(StripX(), 450.0f + 150.0f * engine::EaseOutExpo(t), 0.01f) << frame;
        EXPECT_GT(StripX(), last) << frame;
        last = StripX();
    }
    driver_.RunFrames(1);
    EXPECT_EQ(StripX(), kFirstEnd);
}

// A finger that comes down while the strip settles holds it where it is, and the next release
// settles from there.
TEST_F(StageCarouselTest, APressDuringTheSettleTakesTheStripOver) {
    pointer().PointerDown(press_.x, press_.y);
    driver_.RunFrames(1);
    engine::Vector2 p = At(-250.0f, 0.0f);  // to 225: nearer the second card
    pointer().PointerMove(p.x, p.y);
    driver_.RunFrames(3);
    pointer().PointerUp(p.x, p.y);
    driver_.RunFrames(2);
    const float caught = StripX();
    ASSERT_LT(caught, 225.0f);
    ASSERT_GT(caught, 0.0f);

    pointer().PointerDown(p.x, p.y);
    driver_.RunFrames(kSettleFrames);
    EXPECT_EQ(StripX(), caught) << "a held strip does not move on its own";
    p = At(0.0f, 0.0f);  // 375 units back right: nearer the first card
    pointer().PointerMove(p.x, p.y);
    driver_.RunFrames(1);
    pointer().PointerUp(p.x, p.y);
    driver_.RunFrames(kSettleFrames);
    EXPECT_EQ(StripX(), kFirstEnd);
    EXPECT_TRUE(choices_.ids.empty());
}

TEST_F(StageCarouselTest, SetLayoutAtPosPlacesTheStripAlongItsClampedTravel) {
    struct Case {
        float normalized;
        float stripX;
    };
    for (const Case c : {Case{-1.0f, kFirstEnd}, Case{0.0f, kFirstEnd}, Case{0.25f, 300.0f},
                         Case{1.0f, kLastEnd}, Case{2.0f, kLastEnd}}) {
        scroll_->SetLayoutAtPos(c.normalized);
        EXPECT_FLOAT_EQ(StripX(), c.stripX) << c.normalized;
        EXPECT_EQ(StripY(), kStripY) << c.normalized;
    }
}

TEST_F(StageCarouselTest, StartsAtTheFirstEnd) {
    EXPECT_FLOAT_EQ(StripX(), kFirstEnd);
    EXPECT_EQ(StripY(), kStripY);
}

// The panel fades from 1 to 0 over 0.2 s and only then lets touches through and switches the
// carousel off.
TEST_F(StageCarouselTest, ATapFadesTheStagePanelOutThenSwitchesScrollingOff) {
    Tap();
    EXPECT_THAT(choices_.ids, ElementsAre(1));
    EXPECT_EQ(group_->alpha, 1.0f);

    driver_.RunFrames(2);  // halfway: 2^-5 of the way left
    EXPECT_NEAR(group_->alpha, 0.03125f, 1e-6f);
    EXPECT_TRUE(group_->interactable);
    EXPECT_TRUE(group_->blocksRaycasts);
    EXPECT_TRUE(scrollable_.Value());

    driver_.RunFrames(2);
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->interactable);
    EXPECT_FALSE(group_->blocksRaycasts);
    EXPECT_FALSE(scrollable_.Value());
}

TEST_F(StageCarouselTest, TapsDuringTheFadeCountAndPressesAfterItAreIgnored) {
    Tap();
    driver_.RunFrames(1);
    Tap();
    EXPECT_THAT(choices_.ids, ElementsAre(1, 1));

    driver_.RunFrames(5);  // both fades have run out
    ASSERT_FALSE(scrollable_.Value());
    pointer().PointerDown(press_.x, press_.y);
    driver_.RunFrames(1);
    const engine::Vector2 p = At(-100.0f, 0.0f);
    pointer().PointerMove(p.x, p.y);
    driver_.RunFrames(1);
    pointer().PointerUp(p.x, p.y);
    driver_.RunFrames(1);
    EXPECT_THAT(choices_.ids, ElementsAre(1, 1));
    EXPECT_FLOAT_EQ(StripX(), kFirstEnd);
}

TEST_F(StageCarouselTest, ADisabledStagePanelIgnoresTheChoice) {
    stagePanel_->SetEnabled(false);
    Tap();
    driver_.RunFrames(5);
    EXPECT_THAT(choices_.ids, ElementsAre(1));
    EXPECT_EQ(group_->alpha, 1.0f);
    EXPECT_TRUE(scrollable_.Value());
}

}  // namespace
}  // namespace menus

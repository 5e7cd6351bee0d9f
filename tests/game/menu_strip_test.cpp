#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/int_event.h"
#include "game/game_assets.h"
#include "game/scenes/game_scenes.h"
#include "menus/ui_select_stage_scroll.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The stage strip of the real menu scene, as built from the authored assets and laid out.
class MenuStripTest : public ::testing::Test {
protected:
    MenuStripTest()
        : data_(fs::temp_directory_path() / ("redline_menu_strip_" + std::to_string(::getpid()))) {
        fs::create_directories(data_);
        LoadGameAssets(db_, REDLINE_TEST_ASSETS);
        engine::App& app = driver_.GetApp();
        app.SetDataFolder(data_.string());
        RegisterGameScenes(app, db_);
        app.LoadSceneNow(kMenuScene);
        driver_.RunFrames(1);
        LayOut();
        scroll_ = app.FindObjectOfType<menus::UI_SelectStageScroll>();
        if (scroll_) strip_ = scroll_->horizontalScroll;
        const engine::SceneObject* card = app.ActiveScene()->Find("StageCard1");
        if (card) card_ = card->GetComponent<engine::RectTransform>();
    }
    ~MenuStripTest() override { fs::remove_all(data_); }

    // Lays the interface out as the renderer does before it draws.
    void LayOut() { driver_.GetApp().Service<engine::UiSystem>().UpdateLayouts(); }

    const engine::RectTransform& Carousel() const {
        return *scroll_->Object().GetComponent<engine::RectTransform>();
    }

    fs::path data_;
    engine::LogCapture quiet_;
    engine::AssetDatabase db_;
    engine::HeadlessDriver driver_{1.0f / 60.0f};
    menus::UI_SelectStageScroll* scroll_ = nullptr;
    engine::RectTransform* strip_ = nullptr;
    const engine::RectTransform* card_ = nullptr;
};

// The carousel's travel is the strip's width less both paddings less one card: the cards and
// the gaps between them must fill the strip between its paddings exactly, so that the two ends
// of the travel put the first and the last card in the middle.
TEST_F(MenuStripTest, TheCardsFillTheStripBetweenEqualPaddings) {
    ASSERT_NE(scroll_, nullptr);
    ASSERT_NE(strip_, nullptr);
    ASSERT_NE(card_, nullptr);
    const auto* layout = strip_->Object().GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    const float left = static_cast<float>(layout->Padding().left);
    const float right = static_cast<float>(layout->Padding().right);
    EXPECT_EQ(left, right);
    int cards = 0;
    for (const engine::SceneObject* child : strip_->Object().Children()) {
        const auto* rect = child->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->Size().x, scroll_->elementWidth) << child->Name();
        ++cards;
    }
    ASSERT_GE(cards, 2) << "one card leaves the strip nothing to scroll";
    EXPECT_EQ(strip_->SizeDelta().x - left - right,
              cards * scroll_->elementWidth + (cards - 1) * layout->Spacing());
}

TEST_F(MenuStripTest, EachEndOfTheTravelPutsACardInTheMiddleOfTheCarousel) {
    ASSERT_NE(scroll_, nullptr);
    ASSERT_NE(card_, nullptr);
    // One card a stage, then the closing one.
    const std::string lastCard = "StageCard" + std::to_string(StagesOf(db_).stages.size() + 1);
    const engine::SceneObject* last = driver_.GetApp().ActiveScene()->Find(lastCard);
    ASSERT_NE(last, nullptr);
    const float startY = strip_->AnchoredPosition().y;
    EXPECT_NEAR(card_->ScreenCenter().x, Carousel().ScreenCenter().x, 0.5f);
    for (float end : {0.0f, 1.0f}) {
        scroll_->SetLayoutAtPos(end);
        driver_.RunFrames(1);
        LayOut();
        const engine::RectTransform& shown =
            end == 0.0f ? *card_ : *last->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(shown.ScreenCenter().x, Carousel().ScreenCenter().x, 0.5f) << end;
        EXPECT_EQ(strip_->AnchoredPosition().y, startY) << end;
    }
}

// With one stage open, a tap chooses it wherever the strip stands, the locked card that closes
// the strip in the middle too.
TEST_F(MenuStripTest, ATapOnEitherCardChoosesTheOneOpenStage) {
    ASSERT_NE(scroll_, nullptr);
    for (float end : {0.0f, 1.0f}) {
        std::vector<int> chosen;
        auto& selected = db_.Get<framework::IntEvent>("_stageSelected");
        const auto note = [&chosen](int stage) { chosen.push_back(stage); };
        selected.AddListener(engine::Action<int>::Of<&decltype(note)::operator()>(&note));
        scroll_->SetLayoutAtPos(end);
        driver_.RunFrames(1);
        scroll_->OnClick();
        selected.RemoveListener(engine::Action<int>::Of<&decltype(note)::operator()>(&note));
        EXPECT_THAT(chosen, ::testing::ElementsAre(1)) << end;
    }
}

}  // namespace
}  // namespace game

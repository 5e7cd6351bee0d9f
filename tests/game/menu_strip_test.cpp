#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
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

// The carousel's travel is the strip's width less both paddings less one card; with the one
// stage of the game the card must fill that width exactly, so that both ends of the travel are
// the card in the middle.
TEST_F(MenuStripTest, TheOneCardFillsTheStripBetweenEqualPaddings) {
    ASSERT_NE(scroll_, nullptr);
    ASSERT_NE(strip_, nullptr);
    ASSERT_NE(card_, nullptr);
    EXPECT_EQ(card_->Object().Parent(), &strip_->Object());
    const auto* layout = strip_->Object().GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    const float left = static_cast<float>(layout->Padding().left);
    const float right = static_cast<float>(layout->Padding().right);
    EXPECT_EQ(left, right);
    EXPECT_EQ(scroll_->elementWidth, card_->Size().x) << "the carousel's card is the card built";
    EXPECT_EQ(strip_->SizeDelta().x - left - right, scroll_->elementWidth);
}

TEST_F(MenuStripTest, TheCardSitsInTheMiddleOfTheCarouselWhereverTheStripIsPushed) {
    ASSERT_NE(scroll_, nullptr);
    ASSERT_NE(card_, nullptr);
    const float startY = strip_->AnchoredPosition().y;
    EXPECT_EQ(strip_->AnchoredPosition().x, 0.0f);
    EXPECT_NEAR(card_->ScreenCenter().x, Carousel().ScreenCenter().x, 0.5f);
    // No travel: both limits are the middle.
    for (float pushed : {-500.0f, 500.0f}) {
        scroll_->SetHorizontalScroll(pushed);
        EXPECT_EQ(strip_->AnchoredPosition().x, 0.0f) << pushed;
        EXPECT_EQ(strip_->AnchoredPosition().y, startY) << pushed;
    }
    scroll_->SetLayoutAtPos(1.0f);
    driver_.RunFrames(1);
    LayOut();
    EXPECT_NEAR(card_->ScreenCenter().x, Carousel().ScreenCenter().x, 0.5f);
}

}  // namespace
}  // namespace game

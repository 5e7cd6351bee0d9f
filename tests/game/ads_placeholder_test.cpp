/*
 * Shows placeholder adverts through the ad service in a headless app and checks where they appear,
 * what a tap reaches and what is logged. The fixture loads a scene whose one button fills the
 * screen, so the object a raycast hits, or the click count, tells whether an advert lies over the
 * game. The tests choose a mode or leave it off, ask the service for adverts, run a frame and then
 * look at the objects the placeholder has built. The strip's two edges are cases of one table.
 */
#include "game/ads/ads_placeholder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using game::AdsPlaceholder;
using ::testing::ElementsAre;

constexpr float kWidth = 1080.0f;
constexpr float kHeight = 2340.0f;

/// A running scene whose whole screen is one button, on the reference screen of 1080 x 2340
/// pixels (one canvas unit per pixel): a tap that no advert takes clicks it.
class AdsPlaceholderTest : public ::testing::Test {
protected:
    AdsPlaceholderTest() {
        AdsPlaceholder::Register(app());
        app().RegisterScene("Race", [this](Scene& s) {
            SceneObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            auto& rect = s.CreateObject("Go", &canvas).AddComponent<RectTransform>();
            rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect.SetSizeDelta({0.0f, 0.0f});
            rect.Object().AddComponent<Image>();
            rect.Object().AddComponent<Button>().onClick.AddListener([this] { ++clicks_; });
        });
        app().LoadSceneNow("Race");
        driver_.RunFrames(1);
    }

    App& app() { return driver_.GetApp(); }
    Ads& ads() { return app().Service<Ads>(); }
    UiSystem& ui() { return app().Service<UiSystem>(); }
    // Null while the service has no placeholder, as when the mode has stayed off from the start.
    AdsPlaceholder* Placeholder() { return dynamic_cast<AdsPlaceholder*>(ads().Placeholder()); }
    // Neither lookup is checked, so call this only after an advert has been shown in placeholder
    // mode.
    SceneObject& Advert(const char* name) { return *Placeholder()->CanvasObject().FindChild(name); }
    /// The object whose element a tap at this screen point lands on, or "" for none.
    std::string HitAt(float x, float y) {
        RectTransform* hit = ui().Raycast({x, y});
        return hit ? hit->Object().Name() : "";
    }
    void Tap(float x, float y) {
        app().Service<EventSystem>().PointerDown(x, y);
        app().Service<EventSystem>().PointerUp(x, y);
        driver_.RunFrames(1);
    }
    // Collects texts depth first, an object's own before its children's, so "AD" comes before "tap
    // to close". Inactive objects are included, which is why the tests check visibility
    // separately.
    static std::vector<std::string> Texts(const SceneObject& object) {
        std::vector<std::string> texts;
        if (const Text* text = object.GetComponent<Text>()) texts.push_back(text->GetText());
        for (const SceneObject* child : object.Children()) {
            const std::vector<std::string> below = Texts(*child);
            texts.insert(texts.end(), below.begin(), below.end());
        }
        return texts;
    }

    HeadlessDriver driver_;
    int clicks_ = 0;
};

struct EdgeCase {
    BannerPosition position;
    BannerPosition before;  // where the strip was shown first
    float top;              // screen rows of the strip, y down
    float bottom;
};

// GoogleTest finds this overload by argument type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << (c.position == BannerPosition::Top ? "top" : "bottom");
}

class BannerEdge : public AdsPlaceholderTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BannerEdge, ShowsTheStripAcrossTheChosenEdgeAboveTheGameUntilHidden) {
    const EdgeCase& c = GetParam();
    ads().SetMode(AdsMode::Placeholder);
    ads().ShowBanner(c.before, BannerType::SmartBanner);
    // The strip is already at the opposite edge, so this call has to move it, not just show it.
    ads().ShowBanner(c.position, BannerType::SmartBanner);
    driver_.RunFrames(1);
    SceneObject& banner = Advert("AdBanner");
    ASSERT_TRUE(banner.ActiveInHierarchy());
    // With y running down, corner 0 is left and bottom, corner 1 is top and corner 2 is right, so
    // the bottom value is the larger one.
    const auto corners = banner.GetComponent<RectTransform>()->ScreenCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[2].x, kWidth);
    EXPECT_FLOAT_EQ(corners[1].y, c.top);
    EXPECT_FLOAT_EQ(corners[0].y, c.bottom);
    EXPECT_THAT(Texts(banner), ElementsAre("AD BANNER"));
    // The same point is probed again after hiding, when the hit must fall through to the button.
    const float middle = (c.top + c.bottom) / 2.0f;
    EXPECT_EQ(HitAt(kWidth / 2.0f, middle), "AdBanner");
    EXPECT_EQ(ui().Canvases().back(), Advert("AdBanner").Parent()->GetComponent<Canvas>());

    app().LoadSceneNow("Race");
    driver_.RunFrames(1);
    // The strip is looked up afresh, not through the reference taken before the load.
    EXPECT_TRUE(Advert("AdBanner").ActiveInHierarchy()) << "a scene load keeps the banner";

    ads().HideBanner();
    driver_.RunFrames(1);
    EXPECT_FALSE(ads().Placeholder()->BannerShown());
    EXPECT_EQ(HitAt(kWidth / 2.0f, middle), "Go");
}

INSTANTIATE_TEST_SUITE_P(Table, BannerEdge,
                         ::testing::Values(EdgeCase{BannerPosition::Top, BannerPosition::Bottom,
                                                    0.0f, AdsPlaceholder::kBannerHeight},
                                           EdgeCase{BannerPosition::Bottom, BannerPosition::Top,
                                                    kHeight - AdsPlaceholder::kBannerHeight,
                                                    kHeight}));

TEST_F(AdsPlaceholderTest, TheInterstitialCoversTheScreenUntilATapClosesIt) {
    LogCapture log;
    ads().SetMode(AdsMode::Placeholder);
    // The banner is there to show that closing the card leaves it up.
    ads().ShowBanner(BannerPosition::Bottom, BannerType::Banner);
    ads().ShowInterstitial();
    driver_.RunFrames(1);
    SceneObject& card = Advert("AdInterstitial");
    ASSERT_TRUE(card.ActiveInHierarchy());
    EXPECT_TRUE(ads().InterstitialShowing()) << "what a race waits for";
    EXPECT_THAT(Texts(card), ElementsAre("AD", "tap to close"));
    // One pixel inside two opposite corners, and the centre: the hit may be the full-screen
    // backdrop or the card on it, but not the button.
    for (auto [x, y] : {std::pair{1.0f, 1.0f}, std::pair{kWidth / 2.0f, kHeight / 2.0f},
                        std::pair{kWidth - 1.0f, kHeight - 1.0f}}) {
        const std::string hit = HitAt(x, y);
        EXPECT_TRUE(hit == "AdInterstitial" || hit == "Card") << hit << " at " << x << ", " << y;
    }

    Tap(kWidth / 2.0f, 300.0f);
    EXPECT_FALSE(ads().Placeholder()->InterstitialShown());
    EXPECT_FALSE(ads().InterstitialShowing());
    EXPECT_EQ(clicks_, 0) << "the tap that closes the card reaches nothing beneath";
    EXPECT_TRUE(ads().Placeholder()->BannerShown());
    EXPECT_TRUE(log.Contains("[Ads] interstitial closed"));
    // The same point as the closing tap, clear of the bottom banner: this time the button gets it,
    // which shows that the first tap was taken by the card.
    Tap(kWidth / 2.0f, 300.0f);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(AdsPlaceholderTest, OffModeOnlyLogsAndBuildsNothing) {
    // Starts after the fixture has loaded its scene, so the exact list below holds only what
    // follows from here.
    LogCapture log;
    ads().ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads().ShowInterstitial();
    driver_.RunFrames(1);
    EXPECT_EQ(ads().Mode(), AdsMode::Off);
    EXPECT_EQ(ads().Placeholder(), nullptr);
    EXPECT_FALSE(ads().InterstitialShowing()) << "nothing on screen to wait for";
    EXPECT_TRUE(app().PersistentScene().RootObjects().empty());
    // The one canvas is the scene's own.
    EXPECT_EQ(ui().Canvases().size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("[Ads] banner shown at the top (banner)", "[Ads] interstitial shown"));
    // Ten pixels down, where a banner at the top would have taken the tap.
    Tap(kWidth / 2.0f, 10.0f);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(AdsPlaceholderTest, SwitchingOffTakesTheAdvertsDown) {
    ads().SetMode(AdsMode::Placeholder);
    ads().ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads().ShowInterstitial();
    ads().SetMode(AdsMode::Off);
    // Asking again after the switch must not bring the adverts back. The placeholder built earlier
    // still exists, so it can be asked what it shows.
    ads().ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads().ShowInterstitial();
    driver_.RunFrames(1);
    EXPECT_FALSE(ads().Placeholder()->BannerShown());
    EXPECT_FALSE(ads().Placeholder()->InterstitialShown());
    EXPECT_FALSE(ads().InterstitialShowing());
    EXPECT_EQ(HitAt(kWidth / 2.0f, 10.0f), "Go");
}

}  // namespace
}  // namespace engine

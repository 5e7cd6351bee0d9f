/*
 * Checks what the advert service remembers, logs and shows in its modes. Two tests use a bare App
 * and compare the exact log lines; the fixture's tests install a maker that returns a recording
 * screen and compare one journal of everything that happened, in order. The maker and the screen
 * write into the same journal, so it also shows when the screen was made relative to the first
 * advert.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/log_capture.h"
#include "engine/services/ads.h"
#include "engine/services/ads_screen.h"

namespace engine {
namespace {

TEST(AdsTest, TheStandInRemembersAndLogsWhatItWouldShow) {
    App app;
    LogCapture log;
    Ads& ads = app.Service<Ads>();
    ads.Initialize();
    // The repeated call must stay silent: the exact list below has one initialised line.
    ads.Initialize();
    // No banner is up yet, so this must log nothing either.
    ads.HideBanner();
    ads.ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner);
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.Initialized());
    EXPECT_TRUE(ads.BannerVisible());
    EXPECT_EQ(ads.InterstitialsShown(), 1);
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ::testing::ElementsAre("[Ads] initialised (stand-in: nothing is fetched)",
                                       "[Ads] banner shown at the bottom (smart banner)",
                                       "[Ads] interstitial shown"));
}

/// A screen that writes what it is asked into a journal shared with the test.
class JournalScreen final : public AdsScreen {
public:
    explicit JournalScreen(std::vector<std::string>& journal) : journal_(journal) {}

    void ShowBanner(BannerPosition position) override {
        banner_ = true;
        journal_.push_back(position == BannerPosition::Top ? "banner top" : "banner bottom");
    }
    void HideBanner() override {
        banner_ = false;
        journal_.push_back("banner hidden");
    }
    void ShowInterstitial() override {
        interstitial_ = true;
        journal_.push_back("interstitial");
    }
    void CloseInterstitial() override {
        interstitial_ = false;
        journal_.push_back("interstitial closed");
    }
    bool BannerShown() const override { return banner_; }
    bool InterstitialShown() const override { return interstitial_; }

private:
    std::vector<std::string>& journal_;
    bool banner_ = false;
    bool interstitial_ = false;
};

class AdsScreenTest : public ::testing::Test {
protected:
    AdsScreenTest() {
        // The maker runs later, when the service first needs a screen, and compares addresses to
        // show that it is handed the very app owning the service.
        ads_.SetScreenMaker([this](App& app) {
            journal_.push_back(&app == &app_ ? "made for the app" : "made for another app");
            return std::make_unique<JournalScreen>(journal_);
        });
    }

    App app_;
    // Fetched from app_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    Ads& ads_ = app_.Service<Ads>();
    std::vector<std::string> journal_;
};

// Off mode never makes the screen; placeholder mode makes it for its first advert, not before.
TEST_F(AdsScreenTest, PlaceholderModeMakesTheScreenOnceForItsFirstAdvertAndShowsThroughIt) {
    // These two requests come before the switch and must not be replayed by it: the journal is
    // still empty afterwards.
    ads_.ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads_.ShowInterstitial();
    ads_.SetMode(AdsMode::Placeholder);
    EXPECT_EQ(ads_.Placeholder(), nullptr);
    EXPECT_TRUE(journal_.empty());

    ads_.ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner);
    ads_.ShowInterstitial();
    EXPECT_TRUE(ads_.InterstitialShowing());
    // The close goes straight to the screen, past the service, so InterstitialShowing has to
    // follow the screen's own state.
    ads_.Placeholder()->CloseInterstitial();
    EXPECT_FALSE(ads_.InterstitialShowing());
    ads_.ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads_.HideBanner();
    EXPECT_THAT(journal_,
                ::testing::ElementsAre("made for the app", "banner bottom", "interstitial",
                                       "interstitial closed", "banner top", "banner hidden"));
}

TEST_F(AdsScreenTest, SwitchingOffTakesBothAdvertsDownAndShowsNoMore) {
    ads_.SetMode(AdsMode::Placeholder);
    ads_.ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads_.ShowInterstitial();
    // Drops the entries of the set-up, leaving just what the switch to Off causes.
    journal_.clear();
    ads_.SetMode(AdsMode::Off);
    ads_.ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads_.ShowInterstitial();
    EXPECT_THAT(journal_, ::testing::ElementsAre("banner hidden", "interstitial closed"));
    EXPECT_FALSE(ads_.InterstitialShowing());
    EXPECT_TRUE(ads_.BannerVisible()) << "the game's calls are still remembered";
    // One interstitial was asked for in each mode, and both count.
    EXPECT_EQ(ads_.InterstitialsShown(), 2);
}

TEST(AdsTest, PlaceholderModeWithoutAScreenOnlyLogs) {
    App app;
    LogCapture log;
    Ads& ads = app.Service<Ads>();
    // No maker was set on this App, so the mode has nothing to make a screen with.
    ads.SetMode(AdsMode::Placeholder);
    ads.ShowBanner(BannerPosition::Top, BannerType::Banner);
    ads.ShowInterstitial();
    ads.HideBanner();
    EXPECT_EQ(ads.Placeholder(), nullptr);
    EXPECT_FALSE(ads.InterstitialShowing()) << "nothing on screen to wait for";
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ::testing::ElementsAre("[Ads] banner shown at the top (banner)",
                                       "[Ads] interstitial shown", "[Ads] banner hidden"));
}

}  // namespace
}  // namespace engine

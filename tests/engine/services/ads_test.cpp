/*
 * Drives the ad service through its calls in one run and checks both the state it remembers and
 * the Info lines it logs, in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/app.h"
#include "engine/core/log_capture.h"
#include "engine/services/ads.h"

namespace engine {
namespace {

TEST(AdsTest, TheStandInRemembersAndLogsWhatItWouldShow) {
    App app;
    LogCapture log;
    Ads& ads = app.Service<Ads>();
    ads.Initialize();
    // The second call must add no line: the expected log holds one initialised entry, and hiding a
    // banner before any was shown adds none either.
    ads.Initialize();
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

}  // namespace
}  // namespace engine

#include "engine/services/ads.h"

#include "engine/core/log.h"

namespace engine {

void Ads::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("[Ads] initialised (stand-in: nothing is fetched)");
}

void Ads::ShowBanner(BannerPosition position, BannerType type) {
    bannerVisible_ = true;
    Log::Info(std::string("[Ads] banner shown at the ") +
              (position == BannerPosition::Top ? "top" : "bottom") +
              (type == BannerType::SmartBanner ? " (smart banner)" : " (banner)"));
}

void Ads::HideBanner() {
    if (bannerVisible_) Log::Info("[Ads] banner hidden");
    bannerVisible_ = false;
}

void Ads::ShowInterstitial() {
    ++interstitials_;
    Log::Info("[Ads] interstitial shown");
}

}  // namespace engine

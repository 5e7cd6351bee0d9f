#include "engine/services/ads.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/ads_placeholder.h"

namespace engine {

Ads::Ads(App& app) : app_(app) {}

// Out of line, where AdsPlaceholder is complete.
Ads::~Ads() = default;

void Ads::SetMode(AdsMode mode) {
    mode_ = mode;
    if (mode_ != AdsMode::Off || !placeholder_) return;
    placeholder_->HideBanner();
    placeholder_->CloseInterstitial();
}

void Ads::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("[Ads] initialised (stand-in: nothing is fetched)");
}

void Ads::ShowBanner(BannerPosition position, BannerType type) {
    bannerVisible_ = true;
    std::string line = "[Ads] banner shown at the ";
    line.append(position == BannerPosition::Top ? "top" : "bottom")
        .append(type == BannerType::SmartBanner ? " (smart banner)" : " (banner)");
    Log::Info(line);
    if (mode_ == AdsMode::Placeholder) Screen().ShowBanner(position);
}

void Ads::HideBanner() {
    if (bannerVisible_) Log::Info("[Ads] banner hidden");
    bannerVisible_ = false;
    if (placeholder_) placeholder_->HideBanner();
}

void Ads::ShowInterstitial() {
    ++interstitials_;
    Log::Info("[Ads] interstitial shown");
    if (mode_ == AdsMode::Placeholder) Screen().ShowInterstitial();
}

bool Ads::InterstitialShowing() const {
    return placeholder_ && placeholder_->InterstitialShown();
}

AdsPlaceholder& Ads::Screen() {
    if (!placeholder_) placeholder_ = std::make_unique<AdsPlaceholder>(app_);
    return *placeholder_;
}

}  // namespace engine

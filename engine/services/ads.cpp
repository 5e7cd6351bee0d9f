/*
 * Logs and remembers the game's advert calls, and in placeholder mode also puts them on screen.
 * Show calls go through Screen(), which makes the screen on demand; hiding and querying use
 * placeholder_ directly, so they never create one. No call here depends on Initialize() having
 * run.
 */
#include "engine/services/ads.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/ads_screen.h"

namespace engine {

Ads::Ads(App& app) : app_(app) {}

// Out of line, where AdsScreen is complete.
Ads::~Ads() = default;

void Ads::SetMode(AdsMode mode) {
    mode_ = mode;
    if (mode_ != AdsMode::Off || !placeholder_) return;
    // bannerVisible_ is left alone: it records what the game last asked for, not what is on
    // screen.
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
    if (AdsScreen* screen = Screen()) screen->ShowBanner(position);
}

void Ads::HideBanner() {
    if (bannerVisible_) Log::Info("[Ads] banner hidden");
    bannerVisible_ = false;
    if (placeholder_) placeholder_->HideBanner();
}

void Ads::ShowInterstitial() {
    ++interstitials_;
    Log::Info("[Ads] interstitial shown");
    if (AdsScreen* screen = Screen()) screen->ShowInterstitial();
}

bool Ads::InterstitialShowing() const {
    return placeholder_ && placeholder_->InterstitialShown();
}

AdsScreen* Ads::Screen() {
    if (mode_ != AdsMode::Placeholder) return nullptr;
    // Without a maker this stays null and the next show call tries again; once made, the screen is
    // kept through mode changes.
    if (!placeholder_ && makeScreen_) placeholder_ = makeScreen_(app_);
    return placeholder_.get();
}

}  // namespace engine

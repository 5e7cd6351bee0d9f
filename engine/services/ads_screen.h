#pragma once

#include "engine/services/ads.h"

namespace engine {

/// What shows placeholder mode's adverts on screen: the game registers its own with
/// Ads::SetScreenMaker, and Ads makes it for the first advert it shows in that mode.
class AdsScreen {
public:
    virtual ~AdsScreen() = default;

    /// Shows the banner along the given edge, moving it there when it is shown elsewhere.
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    /// What a tap on the interstitial does; nothing when it is not shown.
    virtual void CloseInterstitial() = 0;

    virtual bool BannerShown() const = 0;
    virtual bool InterstitialShown() const = 0;
};

}  // namespace engine

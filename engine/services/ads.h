#pragma once

#include "engine/core/app.h"
#include "engine/core/app_service.h"

namespace engine {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner, SmartBanner };

/// Stands in for an advertising package: it remembers and logs what it would show, so the game's
/// calls can be seen and tested without any network.
class Ads : public AppService {
public:
    explicit Ads(App&) {}

    void Initialize();
    void ShowBanner(BannerPosition position, BannerType type);
    void HideBanner();
    void ShowInterstitial();

    bool Initialized() const { return initialized_; }
    bool BannerVisible() const { return bannerVisible_; }
    int InterstitialsShown() const { return interstitials_; }

private:
    bool initialized_ = false;
    bool bannerVisible_ = false;
    int interstitials_ = 0;
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/app_service.h"

namespace engine {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner, SmartBanner };
/// Off only logs the calls; Placeholder also shows stand-in adverts on screen, so that a layout
/// with adverts can be seen, through the screen the game registers (without one it only logs).
enum class AdsMode { Off, Placeholder };

class AdsScreen;

/// Stands in for an advertising package: it remembers and logs what it would show, so the game's
/// calls can be seen and tested without any network.
class Ads : public AppService {
public:
    explicit Ads(App& app);
    ~Ads() override;

    using ScreenMaker = std::function<std::unique_ptr<AdsScreen>(App&)>;

    AdsMode Mode() const { return mode_; }
    /// Placeholder adverts appear from the next call on; Off takes down any on screen.
    void SetMode(AdsMode mode);
    /// How placeholder mode's screen is made, once, for its first advert.
    void SetScreenMaker(ScreenMaker make) { makeScreen_ = std::move(make); }

    void Initialize();
    void ShowBanner(BannerPosition position, BannerType type);
    void HideBanner();
    void ShowInterstitial();

    bool Initialized() const { return initialized_; }
    bool BannerVisible() const { return bannerVisible_; }
    int InterstitialsShown() const { return interstitials_; }
    /// An interstitial is on screen: the placeholder's card until it is tapped away. Off shows
    /// none, so nothing ever waits for one there.
    bool InterstitialShowing() const;
    /// The placeholder's screen, made by the first advert shown in placeholder mode; nullptr
    /// before, and without a screen maker.
    AdsScreen* Placeholder() const { return placeholder_.get(); }

private:
    // The placeholder, made on its first use; nullptr without a maker.
    AdsScreen* Screen();

    App& app_;
    AdsMode mode_ = AdsMode::Off;
    ScreenMaker makeScreen_;
    std::unique_ptr<AdsScreen> placeholder_;
    bool initialized_ = false;
    bool bannerVisible_ = false;
    int interstitials_ = 0;
};

}  // namespace engine

#pragma once

#include "engine/core/app.h"
#include "engine/services/ads.h"

namespace engine {

class SceneObject;

/// Stand-in adverts on screen: a grey "AD BANNER" strip across the top or bottom edge, and an
/// interstitial card over the whole screen ("AD", "tap to close") that a tap anywhere closes.
/// They sit on a canvas above every other one in the app's persistent scene, so they stay
/// through scene loads. Ads makes it in placeholder mode; the window backend draws it like any
/// other interface.
class AdsPlaceholder {
public:
    static constexpr int kSortingOrder = 30000;
    /// The strip's height in canvas units, on the 1080-unit-wide reference screen.
    static constexpr float kBannerHeight = 170.0f;

    /// Builds the canvas with both adverts hidden.
    explicit AdsPlaceholder(App& app);

    /// Shows the strip along the given edge, moving it there when it is shown elsewhere.
    void ShowBanner(BannerPosition position);
    void HideBanner();
    void ShowInterstitial();
    /// What a tap on the card does; nothing when it is not shown.
    void CloseInterstitial();

    bool BannerShown() const;
    bool InterstitialShown() const;
    /// The canvas's object, parent of "AdBanner" and "AdInterstitial".
    SceneObject& CanvasObject() const { return *canvas_; }

private:
    SceneObject* canvas_ = nullptr;
    SceneObject* banner_ = nullptr;
    SceneObject* interstitial_ = nullptr;
};

}  // namespace engine

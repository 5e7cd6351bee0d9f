#pragma once

#include "engine/core/app.h"
#include "engine/services/ads.h"
#include "engine/services/ads_screen.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

/// Stand-in adverts on screen: a grey "AD BANNER" strip across the top or bottom edge, and an
/// interstitial card over the whole screen ("AD", "tap to close") that a tap anywhere closes.
/// They sit on a canvas above every other one in the app's persistent scene, so they stay
/// through scene loads. Ads makes it in placeholder mode once Register has given it the maker; the
/// window backend draws it like any other interface.
class AdsPlaceholder final : public engine::AdsScreen {
public:
    static constexpr int kSortingOrder = 30000;
    /// The strip's height in canvas units, on the 1080-unit-wide reference screen.
    static constexpr float kBannerHeight = 170.0f;

    /// The app's placeholder-mode adverts are these from now on.
    static void Register(engine::App& app);

    /// Builds the canvas with both adverts hidden.
    explicit AdsPlaceholder(engine::App& app);

    /// Shows the strip along the given edge, moving it there when it is shown elsewhere.
    void ShowBanner(engine::BannerPosition position) override;
    void HideBanner() override;
    void ShowInterstitial() override;
    /// What a tap on the card does; nothing when it is not shown.
    void CloseInterstitial() override;

    bool BannerShown() const override;
    bool InterstitialShown() const override;
    /// The canvas's object, parent of "AdBanner" and "AdInterstitial".
    engine::SceneObject& CanvasObject() const { return *canvas_; }

private:
    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* banner_ = nullptr;
    engine::SceneObject* interstitial_ = nullptr;
};

}  // namespace game

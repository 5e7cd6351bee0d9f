#include "game/ads/ads_placeholder.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

using engine::App;
using engine::BannerPosition;
using engine::Button;
using engine::Canvas;
using engine::CanvasScaler;
using engine::Color;
using engine::Image;
using engine::Log;
using engine::RectTransform;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kStripGrey{0.55f, 0.55f, 0.55f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Color kCard{0.93f, 0.93f, 0.93f, 1.0f};
constexpr Color kInk{0.15f, 0.15f, 0.15f, 1.0f};

// Creates a child in the parent's own scene. The size is added to the span between the anchors, so
// an empty size makes the element fill that span.
RectTransform& Element(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 size) {
    auto& rect = parent.GetScene().CreateObject(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    return rect;
}

Image& Plate(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
             Vector2 size, Color color) {
    auto& image = Element(parent, name, anchorMin, anchorMax, size).Object().AddComponent<Image>();
    image.color = color;
    return image;
}

// The text gets no size of its own: the anchors alone give its box, and it is centred in that.
Text& Label(SceneObject& parent, const char* text, float fontSize, Vector2 anchorMin,
            Vector2 anchorMax) {
    auto& label = Element(parent, "Label", anchorMin, anchorMax, {}).Object().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = TextAnchor::MiddleCenter;
    label.color = kInk;
    return label;
}

}  // namespace

void AdsPlaceholder::Register(App& app) {
    app.Service<engine::Ads>().SetScreenMaker(
        [](App& owner) { return std::make_unique<AdsPlaceholder>(owner); });
}

AdsPlaceholder::AdsPlaceholder(App& app) {
    canvas_ = &app.PersistentScene().CreateObject("AdsCanvas");
    // Filled while inactive, so that no hook sees it half-built.
    canvas_->SetActive(false);
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>().sortingOrder = kSortingOrder;
    canvas_->AddComponent<CanvasScaler>();

    // Anchors from 0 to 1 across with a width of 0 stretch the strip over the full width; only its
    // height is fixed, at 170 units.
    banner_ =
        &Plate(*canvas_, "AdBanner", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBannerHeight}, kStripGrey)
             .Object();
    Label(*banner_, "AD BANNER", 64.0f, {0.0f, 0.0f}, {1.0f, 1.0f});
    banner_->SetActive(false);

    // The shade takes every tap, so nothing beneath reacts while the card is up.
    Image& shade = Plate(*canvas_, "AdInterstitial", {0.0f, 0.0f}, {1.0f, 1.0f}, {}, kShade);
    interstitial_ = &shade.Object();
    // A tap takes the same path as a direct call to CloseInterstitial, so both write the log line.
    interstitial_->AddComponent<Button>().onClick.AddListener([this] { CloseInterstitial(); });
    // The card spans 0.1 to 0.9 across and 0.15 to 0.85 up, which is 80% of the width and 70% of
    // the height.
    SceneObject& card =
        Plate(*interstitial_, "Card", {0.1f, 0.15f}, {0.9f, 0.85f}, {}, kCard).Object();
    Label(card, "AD", 240.0f, {0.0f, 0.55f}, {1.0f, 0.85f});
    Label(card, "tap to close", 72.0f, {0.0f, 0.1f}, {1.0f, 0.3f});
    interstitial_->SetActive(false);

    // Both adverts are inactive by now, so switching the canvas on shows neither.
    canvas_->SetActive(true);
}

void AdsPlaceholder::ShowBanner(BannerPosition position) {
    auto* strip = banner_->GetComponent<RectTransform>();
    // The edge serves as both anchor and pivot height. For Top it is 1, so the strip's upper side
    // lies on the screen's top and its 170 units reach down; for the bottom it is 0 and they reach
    // up.
    const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    strip->SetAnchors({0.0f, edge}, {1.0f, edge});
    strip->SetPivot({0.5f, edge});
    strip->SetAnchoredPosition({0.0f, 0.0f});
    banner_->SetActive(true);
}

void AdsPlaceholder::HideBanner() {
    banner_->SetActive(false);
}

void AdsPlaceholder::ShowInterstitial() {
    interstitial_->SetActive(true);
}

void AdsPlaceholder::CloseInterstitial() {
    // Without this test a call with no card up would still log a closing.
    if (!interstitial_->ActiveSelf()) return;
    interstitial_->SetActive(false);
    Log::Info("[Ads] interstitial closed");
}

bool AdsPlaceholder::BannerShown() const {
    return banner_->ActiveSelf();
}

bool AdsPlaceholder::InterstitialShown() const {
    return interstitial_->ActiveSelf();
}

}  // namespace game

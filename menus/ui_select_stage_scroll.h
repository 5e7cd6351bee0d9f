#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_exit_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "framework/bool_variable.h"
#include "framework/int_event.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace menus {

/// The stage carousel: a strip of stage cards that follows the finger sideways, clamped to its
/// ends, that settles on the nearest card when the finger lifts, and that chooses the stage of the
/// card in the middle when the press was short and barely moved.
class UI_SelectStageScroll : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler,
                             public engine::PointerExitHandler {
public:
    /// Longest press, in seconds, that still counts as a tap (inclusive).
    static constexpr float CLICK_PRESS_TIME = 0.1f;
    /// Largest pointer travel, in screen pixels, that still counts as a tap (inclusive).
    static constexpr float CLICK_PRESS_POS_MAGNITUDE = 25.0f;
    /// Strip layout units moved per screen pixel of horizontal pointer movement.
    static constexpr float kScrollSpeed = 1.5f;
    /// The stage a tap chooses when no card says otherwise.
    static constexpr int kStageId = 1;
    /// How long the strip eases to the nearest card after a press ends, in seconds.
    static constexpr float kSettleSeconds = 0.3f;

    /// Raised with the chosen stage.
    framework::IntEvent* _stageSelected = nullptr;
    /// While false, presses are ignored.
    framework::BoolVariable* _isScrollInteractable = nullptr;
    /// The width of one stage card, in the strip's layout units.
    float elementWidth = 0.0f;
    /// The strip: its children are laid out side by side by a HorizontalLayoutGroup.
    engine::RectTransform* horizontalScroll = nullptr;
    /// The stage each card chooses, in strip order; 0 for a locked card, which chooses the last
    /// open stage before it (nothing when there is none). Empty: a tap anywhere chooses kStageId.
    std::vector<int> cardStages;

    /// Places the strip at a fraction of its travel: 0 (or less) the first card, 1 (or more)
    /// the last.
    void SetLayoutAtPos(float normalizedValue);
    /// Places the strip at a horizontal position, clamped to its limits; y is kept.
    void SetHorizontalScroll(float value);
    /// Moves the strip by a pointer movement in screen pixels; the vertical part is ignored.
    void ScrollLayout(engine::Vector2 inputDelta);
    /// The card nearest to the carousel's middle now, 0 the first.
    int NearestCard() const;
    /// Makes the stage of the card in the middle the one being played (progress::CurrentStage)
    /// and raises the choice; a locked card's tap does nothing.
    void OnClick();

    /// Starts a press unless scrolling is switched off; the finger takes over from a settle.
    void OnPointerDown(const engine::PointerEventData& event) override;
    /// Ends the press and settles the strip.
    void OnPointerUp(const engine::PointerEventData& event) override;
    /// Ends the press as a release would.
    void OnPointerExit(const engine::PointerEventData& event) override;

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnPressEnd();
    // Eases the strip until the nearest card stands in the carousel's middle.
    void SettleOnNearestCard();
    // The platform's pointer, not the event's copy of it.
    engine::Vector2 PointerPosition() const;

    float scrollOperationalWidth = 0.0f;
    float leftPadding = 0.0f;
    float rightPadding = 0.0f;
    float scrollMinPosValue = 0.0f;
    float scrollMaxPosValue = 0.0f;
    // From one card's place along the travel to the next's: a card and the gap after it.
    float cardPitch = 0.0f;
    engine::TweenHandle settle;
    engine::Vector2 pressPosition;
    float pressTime = 0.0f;
    engine::Vector2 lastInputPosition;
    bool isPressingInput = false;
};

}  // namespace menus

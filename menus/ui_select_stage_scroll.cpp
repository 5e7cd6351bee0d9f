/*
 * Turns pointer input into strip movement and stage choices. A press records where it began,
 * Update moves the strip by each frame's pointer movement, and the end of the press decides
 * whether it was a tap before easing to the nearest card. Every move goes through
 * SetHorizontalScroll, which keeps the strip within the limits worked out in Awake, so Awake must
 * run first.
 */
#include "menus/ui_select_stage_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "progress/current_stage.h"

namespace menus {

void UI_SelectStageScroll::Awake() {
    const auto* layout = horizontalScroll->Object().GetComponent<engine::HorizontalLayoutGroup>();
    leftPadding = static_cast<float>(layout->Padding().left);
    rightPadding = static_cast<float>(layout->Padding().right);
    const float width = horizontalScroll->SizeDelta().x;
    scrollOperationalWidth = width - leftPadding - rightPadding;
    const float travel = scrollOperationalWidth - elementWidth;
    // The limits lie evenly around 0, the highest x showing the first card. A strip 800 wide with
    // paddings of 50, cards of 200 and gaps of 50 has a travel of 500, limits of -250 and 250 and
    // a pitch of 250, which makes three stops.
    scrollMinPosValue = travel * -0.5f;
    scrollMaxPosValue = travel * 0.5f;
    cardPitch = elementWidth + layout->Spacing();
    SetLayoutAtPos(0.0f);
}

void UI_SelectStageScroll::OnPointerDown(const engine::PointerEventData&) {
    if (!_isScrollInteractable->Value()) return;
    // A settle left running would keep writing its own positions against the finger.
    settle.Cancel();
    pressPosition = PointerPosition();
    pressTime = 0.0f;
    isPressingInput = true;
    lastInputPosition = pressPosition;
}

void UI_SelectStageScroll::OnPointerUp(const engine::PointerEventData&) {
    OnPressEnd();
}

void UI_SelectStageScroll::OnPointerExit(const engine::PointerEventData&) {
    OnPressEnd();
}

void UI_SelectStageScroll::Update() {
    if (!isPressingInput) return;
    ScrollLayout(PointerPosition() - lastInputPosition);
    // Movement is taken from frame to frame, so a finger that ran past an end moves the strip
    // again as soon as it turns back.
    lastInputPosition = PointerPosition();
    pressTime += GetTime().DeltaTime();
}

void UI_SelectStageScroll::OnPressEnd() {
    // Release and exit both end here; whichever comes second, or follows an ignored press, does
    // nothing.
    if (!isPressingInput) return;
    isPressingInput = false;
    // Measured to the last followed frame, not to where the release happened.
    const engine::Vector2 travel = lastInputPosition - pressPosition;
    // Travel is the straight distance from the press: 15 px across and 20 px down make 25, still a
    // tap.
    if (std::hypot(travel.x, travel.y) <= CLICK_PRESS_POS_MAGNITUDE &&
        pressTime <= CLICK_PRESS_TIME)
        OnClick();
    SettleOnNearestCard();
}

int UI_SelectStageScroll::NearestCard() const {
    if (cardPitch <= 0.0f) return 0;
    const int last = static_cast<int>(
        std::lround(std::max(scrollMaxPosValue - scrollMinPosValue, 0.0f) / cardPitch));
    // Distance from the first card in pitches. With limits of ±250 and a pitch of 250, x = 100
    // gives 0.6, which rounds to card 1, and the strip then settles at x = 0.
    const float along = (scrollMaxPosValue - horizontalScroll->AnchoredPosition().x) / cardPitch;
    return std::clamp(static_cast<int>(std::lround(along)), 0, last);
}

void UI_SelectStageScroll::SettleOnNearestCard() {
    const float from = horizontalScroll->AnchoredPosition().x;
    const float to = std::clamp(scrollMaxPosValue - static_cast<float>(NearestCard()) * cardPitch,
                                scrollMinPosValue, scrollMaxPosValue);
    settle.Cancel();
    if (from == to) return;
    settle = engine::Tween::Value(Object(), from, to, kSettleSeconds).OnUpdate([this](float x) {
        SetHorizontalScroll(x);
    });
}

void UI_SelectStageScroll::OnClick() {
    int stage = kStageId;
    if (!cardStages.empty()) {
        // A locked card chooses the last open stage before it, so that with one stage open a tap
        // anywhere on the strip still chooses it.
        stage = 0;
        // Walks up to the middle card, keeping the last open stage met: with {1, 2, 0} and card 2
        // in the middle, stage 2 is chosen. If none is open so far, stage stays 0 and nothing is
        // raised.
        for (size_t card = 0; card < cardStages.size(); ++card) {
            if (cardStages[card] != 0) stage = cardStages[card];
            if (card == static_cast<size_t>(NearestCard())) break;
        }
    }
    if (stage == 0) return;
    // Set before the event is raised, because the race grids compare their stage with the current
    // one when they hear it.
    GetApp().Service<progress::CurrentStage>().Choose(stage);
    _stageSelected->Raise(stage);
}

void UI_SelectStageScroll::ScrollLayout(engine::Vector2 inputDelta) {
    SetHorizontalScroll(horizontalScroll->AnchoredPosition().x + inputDelta.x * kScrollSpeed);
}

void UI_SelectStageScroll::SetHorizontalScroll(float value) {
    engine::Vector2 position = horizontalScroll->AnchoredPosition();
    position.x = value < scrollMinPosValue   ? scrollMinPosValue
                 : value > scrollMaxPosValue ? scrollMaxPosValue
                                             : value;
    horizontalScroll->SetAnchoredPosition(position);
}

void UI_SelectStageScroll::SetLayoutAtPos(float normalizedValue) {
    const float t = std::clamp(normalizedValue, 0.0f, 1.0f);
    // The fraction is turned round because the first card sits at the maximum: 0 gives
    // scrollMaxPosValue, 1 gives scrollMinPosValue.
    SetHorizontalScroll(scrollMinPosValue + (1.0f - t) * (scrollMaxPosValue - scrollMinPosValue));
}

engine::Vector2 UI_SelectStageScroll::PointerPosition() const {
    return GetApp().Service<engine::EventSystem>().CurrentPosition();
}

std::span<const engine::AssetField> UI_SelectStageScroll::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_SelectStageScroll::_stageSelected>("_stageSelected"),
        engine::Required<&UI_SelectStageScroll::_isScrollInteractable>("_isScrollInteractable"),
    };
    return fields;
}

}  // namespace menus

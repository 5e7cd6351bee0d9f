#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace hud {

/// A word or two shown over the race for a moment: the text, in its colour, at full strength for
/// most of the time given, then fading out. Hidden until shown.
class UI_Callout : public engine::Component {
public:
    /// The last part of the time, in seconds, in which it fades.
    static constexpr float kFadeTime = 0.25f;

    engine::Text* text = nullptr;
    engine::CanvasGroup* group = nullptr;

    /// Shows text for this many seconds of game time; a negative time keeps it up until Hide.
    void Show(std::string_view words, engine::Color color, float seconds);
    void Hide();
    bool IsShown() const { return remaining_ != 0.0f; }

protected:
    void Awake() override;
    void Update() override;

private:
    float remaining_ = 0.0f;  // negative: until hidden
};

}  // namespace hud

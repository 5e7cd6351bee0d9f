#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/float_variable.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace hud {

/// The progress line: every frame each car's pin is placed along the line by its progress,
/// 0 at the start end, 1 at the finish end; the pins keep their vertical positions.
class UI_RaceProgressLine : public engine::Component {
public:
    /// Horizontal pin positions at progress 0 and 1, in the line's own units.
    static constexpr float MIN_POS = -465.0f;
    static constexpr float MAX_POS = 465.0f;

    framework::FloatVariable* _playerCarProgress = nullptr;
    framework::FloatVariable* _opponentCarProgress = nullptr;
    engine::RectTransform* playerPin = nullptr;
    engine::RectTransform* opponentPin = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void Update() override;

private:
    // Unclamped: the race already keeps progress within 0..1.
    static void Place(engine::RectTransform& pin, float progress);
};

}  // namespace hud

#pragma once

#include <span>

#include "engine/core/component.h"
#include "race/race_results.h"
#include "race/time_slip.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace hud {

/// The time slip panel of the results screen: both cars' slips side by side in three columns
/// (labels, the player's values, the opponent's), each a text of one line per row. Hidden and
/// letting the pointer through until opened; filled afresh each time it opens.
class UI_TimeSlip : public engine::Component {
public:
    /// Seconds the panel takes to fade in or out.
    static constexpr float kFadeDuration = 0.2f;

    const race::RaceSlips* _raceSlips = nullptr;
    /// Names the columns after the cars' entries, when they are there.
    const race::RaceResults* _raceResults = nullptr;
    engine::Text* labelsText = nullptr;
    engine::Text* playerText = nullptr;
    engine::Text* opponentText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Text* opponentNameText = nullptr;

    /// Fills the columns and fades the panel in; it takes the pointer at once.
    void Open();
    /// Fades the panel out; the pointer goes through it at once.
    void Close();
    bool IsOpen() const { return open; }

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void OnEnable() override;

private:
    void Fill();
    void FadeTo(float alpha);

    engine::CanvasGroup* canvasGroup = nullptr;  // the panel's own, looked up when enabled
    bool open = false;
};

}  // namespace hud

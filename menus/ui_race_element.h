#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace menus {

/// One race button of the race grid, drawn as locked, unlocked or completed. An unlocked or a
/// completed race's button (the Button on the same object) can be pressed; a locked one cannot.
class UI_RaceElement : public engine::Component {
public:
    /// The race this button stands for, 1 to 6.
    std::int32_t race_id = 0;
    /// The stage the race belongs to, whose record of it the button shows.
    std::int32_t stage_id = 1;
    /// The race's picture; no look changes it.
    engine::Image* miniatureImage = nullptr;
    /// A darkening layer over the button.
    engine::SceneObject* blackOverlay = nullptr;
    engine::Image* frameImage = nullptr;
    engine::SceneObject* trophyImage = nullptr;
    engine::SceneObject* lockIconImage = nullptr;
    /// The caption marking the race as completed.
    engine::SceneObject* completedText = nullptr;
    /// The race's number.
    engine::Text* raceNumberText = nullptr;
    /// Sprites for frameImage, one per look.
    std::string lockedFrame;
    std::string unlockedFrame;
    std::string completedFrame;
    /// Colours for raceNumberText, one per look.
    engine::Color completedColor;
    engine::Color lockedColor;
    engine::Color unlockedColor;
    /// The race's best time (RaceRecords), shown on a completed race's button; may be left empty.
    engine::Text* bestTimeText = nullptr;

    /// The race this button stands for.
    std::int32_t RaceID() const { return race_id; }
    /// Drawn as completed: a race the player has won.
    bool IsCompleted() const { return completed_; }

    /// Padlock and overlay; the button cannot be pressed.
    void SetAsLocked();
    /// Plain look; the button can be pressed.
    void SetAsUnlocked();
    /// Trophy, overlay, caption and the best time; the button can be pressed.
    void SetAsCompleted();

private:
    struct Look;
    void Apply(const Look& look);
    /// Shows the race's best time, or hides the text when the look shows none or there is none.
    void ShowBestTime(bool completed);

    bool completed_ = false;
};

}  // namespace menus

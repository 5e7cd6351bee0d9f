#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace dialogue {

/// One answer button of the dialogue box: its label, whether it can be pressed, and the text of
/// what its answer needs. Kinds that show the requirement override its accessors.
class DialogueResponseButton : public engine::Component {
public:
    /// The button on the same object.
    engine::Button* button = nullptr;
    /// The answer's label.
    engine::Text* textMesh = nullptr;

    /// What the answer shown needs; the plain button only keeps it.
    virtual const std::string& Requirement() const { return requirement_; }
    /// Keeps what the answer shown needs.
    virtual void SetRequirement(std::string_view requirement) { requirement_.assign(requirement); }

    /// Sets the label.
    void SetText(std::string_view text);
    /// Sets whether the button can be pressed.
    void SetInteractable(bool interactable);

private:
    std::string requirement_;
};

}  // namespace dialogue

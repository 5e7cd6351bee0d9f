#pragma once

#include <string>

#include "framework/bool_variable.h"

namespace dialogue {

/// One answer an options node offers. Kinds differ in what the answer needs to be chosen.
class DialogueOption {
public:
    virtual ~DialogueOption() = default;

    std::string text;
    /// Optional; an answer is hidden only while this holds false.
    const framework::BoolVariable* hidden = nullptr;

    /// The answer's text.
    const std::string& Text() const { return text; }
    /// True exactly when `hidden` is assigned and holds false.
    bool IsHidden() const { return hidden != nullptr && !hidden->Value(); }
    /// Whether the answer can be chosen.
    virtual bool CanUse() const = 0;
    /// What the answer needs, as text for the player.
    virtual std::string Requirement() const = 0;
};

}  // namespace dialogue

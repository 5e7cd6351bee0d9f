#pragma once

#include <string>

#include "dialogue/dialogue_option.h"

namespace dialogue {

/// An answer that can always be chosen.
class DialogueOptionWithNoRequirement final : public DialogueOption {
public:
    /// Always true.
    bool CanUse() const override { return true; }
    /// Always empty.
    std::string Requirement() const override { return {}; }
};

}  // namespace dialogue

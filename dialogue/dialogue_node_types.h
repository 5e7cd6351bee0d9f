#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/dialogue_option.h"

namespace Dialogue_System::Nodes {

/// The answer kinds an author may add to an options node.
class DialogueNodeTypes {
public:
    /// A label for the author and a maker of a fresh answer of that kind; each answer added gets
    /// its own instance, so no two options nodes share one.
    struct RequirementType {
        std::string label;
        std::function<std::unique_ptr<dialogue::DialogueOption>()> make;
    };

    DialogueNodeTypes() = delete;

    /// Every answer kind, in the order offered.
    static const std::vector<RequirementType>& GetAllTypesOfRequirements();
};

}  // namespace Dialogue_System::Nodes

/*
 * Holds the table of answer kinds that graph files can choose from by label.
 */
#include "dialogue/dialogue_node_types.h"

#include "dialogue/dialogue_option_with_no_requirement.h"

namespace Dialogue_System::Nodes {

const std::vector<DialogueNodeTypes::RequirementType>&
DialogueNodeTypes::GetAllTypesOfRequirements() {
    // Built once on the first call, so references into it stay valid.
    static const std::vector<RequirementType> types{
        {"Dialog Option With No Requirement",
         [] { return std::make_unique<dialogue::DialogueOptionWithNoRequirement>(); }},
    };
    return types;
}

}  // namespace Dialogue_System::Nodes

/*
 * Covers when an answer counts as hidden, what an answer without requirement reports, and the list
 * of answer kinds on offer. Hiding is driven by an optional bool variable that the option points
 * to and reads afresh on each query, so the variable must outlive its use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "dialogue/dialogue_node_types.h"
#include "dialogue/dialogue_option_with_no_requirement.h"
#include "framework/bool_variable.h"

namespace dialogue::testing {
namespace {

using Dialogue_System::Nodes::DialogueNodeTypes;

TEST(DialogueOptionTest, HiddenOnlyWhileItsVariableIsAssignedAndFalse) {
    struct Case {
        std::optional<bool> hidden;  // none: no variable assigned
        bool isHidden;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.hidden ? (*c.hidden ? "true" : "false") : "unassigned");
        // Variable and option are new for each case, so an earlier value can't carry over.
        framework::BoolVariable variable;
        DialogueOptionWithNoRequirement option;
        if (c.hidden) {
            variable.SetStartValue(*c.hidden);
            // Without this assignment the pointer stays null, which means shown.
            option.hidden = &variable;
        }
        EXPECT_EQ(option.IsHidden(), c.isHidden);
    }
}

TEST(DialogueOptionTest, HiddenFollowsLaterWritesOfItsVariable) {
    framework::BoolVariable variable;
    DialogueOptionWithNoRequirement option;
    option.hidden = &variable;
    variable.SetValue(true);
    EXPECT_FALSE(option.IsHidden());
    variable.SetValue(false);
    EXPECT_TRUE(option.IsHidden());
}

TEST(DialogueOptionTest, NoRequirementCanAlwaysBeUsedAndNeedsNothing) {
    DialogueOptionWithNoRequirement option;
    EXPECT_TRUE(option.CanUse());
    EXPECT_EQ(option.Requirement(), "");
}

TEST(DialogueNodeTypesTest, OffersTheNoRequirementKindAsFreshInstances) {
    const auto& types = DialogueNodeTypes::GetAllTypesOfRequirements();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].label, "Dialog Option With No Requirement");
    const std::unique_ptr<DialogueOption> first = types[0].make();
    const std::unique_ptr<DialogueOption> second = types[0].make();
    EXPECT_NE(dynamic_cast<DialogueOptionWithNoRequirement*>(first.get()), nullptr);
    // Both objects are alive here, so different addresses prove that make() builds a new one per
    // call.
    EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace dialogue::testing

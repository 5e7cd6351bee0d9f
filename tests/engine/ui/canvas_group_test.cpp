/*
 * Checks how canvas groups on nested elements combine for an element beneath them. Alpha is
 * multiplied up the chain of parents, and each flag holds only if the groups on that chain agree.
 * The static functions ask about an object with or without a group of its own, the Effective ones
 * about the group itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

TEST_F(UiTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    RectTransform& outer = Element("outer", root(), {0, 0, 100, 100});
    RectTransform& inner = Element("inner", outer, {0, 0, 50, 50});
    RectTransform& leaf = Element("leaf", inner, {0, 0, 10, 10});
    auto& outerGroup = outer.Object().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.Object().AddComponent<CanvasGroup>();
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.4f;
    innerGroup.interactable = false;
    outerGroup.blocksRaycasts = false;

    // The leaf has no group, so it gets its parents' product: 0.5 x 0.4 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf.Object()), 0.2f);
    EXPECT_FLOAT_EQ(innerGroup.EffectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(outerGroup.EffectiveAlpha(), 0.5f);
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf.Object()));
    // Flags pass downwards only: the inner group's lock does not reach the outer one, whereas the
    // outer group's blocksRaycasts = false does reach the inner one.
    EXPECT_TRUE(outerGroup.EffectiveInteractable());
    EXPECT_FALSE(innerGroup.EffectiveBlocksRaycasts());
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(root().Object()), 1.0f);

    innerGroup.SetEnabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf.Object()), 0.5f);
    EXPECT_TRUE(CanvasGroup::InteractableAt(leaf.Object()));
}

}  // namespace
}  // namespace engine::testing

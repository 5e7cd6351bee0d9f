#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect_offset.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

/// Places the active children of its object in a row or a column inside its rectangle less the
/// padding, spacing apart, the whole run aligned by childAlignment (a run longer than the space
/// overflows on the side opposite the alignment). Each child is anchored to the group's
/// upper-left corner. A child keeps its size unless the group controls that size: then the
/// size across the run fills the space when force-expanded, and sizes along the run share the
/// space equally when force-expanded; without force-expand a controlled size is left as it is.
///
/// Layouts are rebuilt, parents first, when anything that affects them changed: by
/// UiSystem::UpdateLayouts (before pointer dispatch and before drawing) or at once by
/// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment);
    bool ChildControlWidth() const { return controlWidth_; }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlSize(bool width, bool height);
    bool ChildForceExpandWidth() const { return expandWidth_; }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpand(bool width, bool height);
    bool IsVertical() const { return vertical_; }

    /// Places the children now.
    void SetLayout();

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    RectOffset padding_;
    float spacing_ = 0.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
    bool vertical_;
};

}  // namespace engine

/*
 * Places an object's active children one after another along the main axis by writing their
 * anchors, size and position. The setters, enabling and disabling only mark the layout dirty;
 * SetLayout does the work. It first measures the children to get their total length, then
 * positions them, and it relies on the group's own size being current.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
    padding_ = padding;
    Changed();
}

void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Changed();
}

void LayoutGroup::SetChildControlSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    Changed();
}

void LayoutGroup::SetChildForceExpand(bool width, bool height) {
    expandWidth_ = width;
    expandHeight_ = height;
    Changed();
}

void LayoutGroup::SetLayout() {
    const RectTransform* self = Object().GetComponent<RectTransform>();
    if (!self) return;
    const Vector2 size = self->Size();
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const Vector2 inner{size.x - static_cast<float>(padding_.left + padding_.right),
                        size.y - static_cast<float>(padding_.top + padding_.bottom)};
    // Offsets are measured from the left edge along x and from the top edge along y.
    const Vector2 start{static_cast<float>(padding_.left), static_cast<float>(padding_.top)};
    const Vector2 align{HorizontalFraction(alignment_), VerticalFractionFromTop(alignment_)};
    const bool control[2] = {controlWidth_, controlHeight_};
    const bool expand[2] = {expandWidth_, expandHeight_};

    const auto& children = Object().Children();
    // Both passes must select children by this same test, or count and total would not match the
    // children placed.
    auto laidOut = [](const SceneObject* child) -> RectTransform* {
        return child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
    };
    int count = 0;
    float total = 0.0f;
    for (const SceneObject* child : children) {
        if (const RectTransform* rect = laidOut(child)) {
            ++count;
            total += Along(rect->Size(), main);
        }
    }
    if (count == 0) return;
    const float spacingTotal = spacing_ * static_cast<float>(count - 1);
    // Children take equal shares only if the main axis is both controlled and expanded; otherwise
    // each keeps its current length.
    const bool share = control[main] && expand[main];
    // With inner length 320, three children and spacing 10, each gets (320 - 20) / 3 = 100. The
    // clamp prevents negative sizes when spacing exceeds the room.
    const float shared =
        std::max(0.0f, (Along(inner, main) - spacingTotal) / static_cast<float>(count));
    if (share) total = shared * static_cast<float>(count);
    // The alignment fraction decides how much leftover space goes before the first child: inner
    // length 300, children and spacing 200 and fraction 0.5 give a shift of 50.
    float position =
        Along(start, main) + (Along(inner, main) - total - spacingTotal) * Along(align, main);

    for (SceneObject* child : children) {
        RectTransform* rect = laidOut(child);
        if (!rect) continue;
        Vector2 childSize = rect->Size();
        const float along = share ? shared : Along(childSize, main);
        const float across =
            control[cross] && expand[cross] ? Along(inner, cross) : Along(childSize, cross);
        const float crossOffset =
            Along(start, cross) + (Along(inner, cross) - across) * Along(align, cross);
        childSize = main == 0 ? Vector2{along, across} : Vector2{across, along};
        // The child's upper-left corner, from the group's upper-left corner (y down).
        const Vector2 corner =
            main == 0 ? Vector2{position, crossOffset} : Vector2{crossOffset, position};
        const Vector2 pivot = rect->Pivot();
        // With both anchors on the parent's upper-left corner, the size delta is the child's full
        // size and the position is an offset from that corner.
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetSizeDelta(childSize);
        // A 100 by 40 child with its corner at (10, 20) and a central pivot gets (60, -40).
        rect->SetAnchoredPosition(
            {corner.x + childSize.x * pivot.x, -(corner.y + childSize.y * (1.0f - pivot.y))});
        position += along + spacing_;
    }
}

void LayoutGroup::OnEnable() {
    Changed();
}

void LayoutGroup::OnDisable() {
    Changed();
}

void LayoutGroup::Changed() {
    GetApp().Service<UiSystem>().MarkLayoutDirty();
}

}  // namespace engine

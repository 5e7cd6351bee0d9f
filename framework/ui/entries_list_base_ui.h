#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "framework/list_collection.h"
#include "framework/ui/entry_view_shell.h"

namespace framework {

/// Shows a list collection as one view (a component K) per element, under a layout container,
/// and shows it again whenever the collection changes. Views are reused: copies of the template
/// are made only when the list is longer than ever before, and none is ever destroyed; views
/// beyond the current length stay hidden.
///
/// The scene builder places template_ under container and sets makeCopy, which stands for the
/// template's prefab: it receives a fresh inactive object under container, already named and
/// sized like the template, gives it the template's components and children, and returns its
/// view. Subclasses say which collection to show and how one view shows one element.
template <class T, class K>
class EntriesListBaseUI : public engine::Component {
public:
    /// The view of the first entry and the model of the others (template is a C++ keyword).
    K* template_ = nullptr;
    /// The layout element under which every view sits.
    engine::RectTransform* container = nullptr;
    /// Fills a fresh copy of the template and returns its view; needed once the list outgrows
    /// the views made so far.
    std::function<K&(engine::SceneObject& copy)> makeCopy;

    /// Shows the current elements: hides every view, makes the missing copies, then shows and
    /// fills one view per element in order, and lays the container out at once.
    void Refresh() {
        // By position: a view's OnDisable may change the list and so refresh, and grow, this one.
        for (std::size_t i = 0; i < generatedTemplates_.size(); ++i)
            generatedTemplates_[i]->Object().SetActive(false);
        ListCollection<T>& list = Collection();
        const int missing = list.Count() - static_cast<int>(generatedTemplates_.size());
        for (int n = 0; n < missing; ++n)
            generatedTemplates_.push_back(
                &makeCopy(MakeEntryViewShell(template_->Object(), *container)));
        // The count is read at every step: a view that changes the list is shown what is there.
        for (int i = 0; i < list.Count(); ++i) {
            const T entry = list.At(i);
            K& view = *generatedTemplates_.at(static_cast<std::size_t>(i));
            view.Object().SetActive(true);
            ModifySpawned(view, entry);
        }
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    }

    /// The views made so far, the template first, in list order.
    const std::vector<K*>& GeneratedTemplates() const { return generatedTemplates_; }

protected:
    /// The collection to show; the same one for the whole life of the component.
    virtual ListCollection<T>& Collection() = 0;
    /// Makes one view show one element.
    virtual void ModifySpawned(K& spawnedTemplate, engine::Param<T> entry) = 0;

    void Awake() override {
        generatedTemplates_.push_back(template_);
        Refresh();
        Collection().AddOnChangeListener(engine::Action<>::Of<&EntriesListBaseUI::Refresh>(this));
    }

    void OnDestroy() override {
        Collection().RemoveOnChangeListener(
            engine::Action<>::Of<&EntriesListBaseUI::Refresh>(this));
    }

private:
    std::vector<K*> generatedTemplates_;
};

}  // namespace framework

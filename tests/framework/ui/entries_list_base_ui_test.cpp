#include "framework/ui/entries_list_base_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout_group.h"
#include "framework/list_collection.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = std::vector<std::string>;

class NameList final : public ListCollection<std::string> {};

// The view of one name; onDisable runs when the view is hidden.
class NameView final : public engine::Component {
public:
    std::string shown;
    std::function<void()> onDisable;

protected:
    void OnDisable() override {
        if (onDisable) std::exchange(onDisable, nullptr)();
    }
};

// Shows a NameList and writes each fill as "entry@view" ("b@1": b shown on view 1), marked
// "hidden" when the view was not active while it was filled.
class NameListView final : public EntriesListBaseUI<std::string, NameView> {
public:
    NameList* names = nullptr;
    Names* fills = nullptr;

protected:
    ListCollection<std::string>& Collection() override { return *names; }
    void ModifySpawned(NameView& view, const std::string& entry) override {
        view.shown = entry;
        const auto& views = GeneratedTemplates();
        const auto at = std::find(views.begin(), views.end(), &view) - views.begin();
        std::string fill = entry;
        fill.append("@").append(std::to_string(at));
        if (!view.Object().ActiveInHierarchy()) fill.append(" hidden");
        fills->push_back(fill);
    }
};

// A running scene with a 300 wide column (a vertical layout group) whose template view is
// 300 x 100, and a list view over names, started once the test has authored the names.
class EntriesListTest : public ::testing::Test {
protected:
    EntriesListTest() {
        app().RegisterScene("S", [](engine::Scene&) {});
        app().LoadSceneNow("S");
        engine::SceneObject& column = Create("Column", nullptr);
        container_ = &column.AddComponent<engine::RectTransform>();
        container_->SetSizeDelta({300, 1000});
        column.AddComponent<engine::VerticalLayoutGroup>();

        engine::SceneObject& entry = Create("Entry", &column);
        auto& rect = entry.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({300, 100});
        rect.SetLocalScale({0.5f, 2.0f});
        template_ = &entry.AddComponent<NameView>();
    }

    void StartView() {
        // Inactive while authored, so that Awake sees the fields.
        engine::SceneObject& object = Create("List", nullptr);
        object.SetActive(false);
        view_ = &object.AddComponent<NameListView>();
        view_->names = &names_;
        view_->fills = &fills_;
        view_->template_ = template_;
        view_->container = container_;
        view_->makeCopy = [this](engine::SceneObject& copy) -> NameView& {
            ++copiesMade_;
            return copy.AddComponent<NameView>();
        };
        object.SetActive(true);
    }

    engine::App& app() { return driver_.GetApp(); }
    engine::SceneObject& Create(const char* name, engine::SceneObject* parent) {
        return app().ActiveScene()->CreateObject(name, parent);
    }

    // The names on the views that are shown, in view order.
    Names Shown() const {
        Names out;
        for (const NameView* v : view_->GeneratedTemplates())
            if (v->Object().ActiveSelf()) out.push_back(v->shown);
        return out;
    }
    // How far below the column's top edge each shown view starts (scale is not laid out).
    std::vector<float> TopOffsets() const {
        const engine::Rect column = container_->LocalRect();
        std::vector<float> out;
        for (const NameView* v : view_->GeneratedTemplates()) {
            if (!v->Object().ActiveSelf()) continue;
            const auto* rect = v->Object().GetComponent<engine::RectTransform>();
            const engine::Rect own = rect->LocalRect();
            const float top = rect->LocalPosition().y + own.y + own.height;
            out.push_back(column.y + column.height - top);
        }
        return out;
    }

    // The asset outlives the scene, as assets do: the view unsubscribes when the app ends.
    NameList names_;
    Names fills_;
    engine::HeadlessDriver driver_;
    engine::RectTransform* container_ = nullptr;
    NameView* template_ = nullptr;
    NameListView* view_ = nullptr;
    int copiesMade_ = 0;
};

TEST_F(EntriesListTest, AnEmptyListHidesTheTemplateAndShowsNothing) {
    StartView();
    EXPECT_THAT(view_->GeneratedTemplates(), ElementsAre(template_));
    EXPECT_FALSE(template_->Object().ActiveSelf());
    EXPECT_THAT(fills_, IsEmpty());
    EXPECT_EQ(copiesMade_, 0);
}

TEST_F(EntriesListTest, TheAuthoredListIsShownWhenTheViewIsCreated) {
    names_.baseCollection = {"a", "b"};
    StartView();
    EXPECT_THAT(fills_, ElementsAre("a@0", "b@1"));
    EXPECT_THAT(Shown(), ElementsAre("a", "b"));
    EXPECT_EQ(copiesMade_, 1);
}

struct Step {
    const char* what;
    std::function<void(NameList&)> change;
    Names shown;
    int views;
    int copiesMade;
};

TEST_F(EntriesListTest, ViewsFollowTheListAndAreReusedWhenItShrinksAndGrows) {
    StartView();
    const Step steps[] = {
        {"add a", [](NameList& l) { l.Add("a"); }, {"a"}, 1, 0},
        {"add b", [](NameList& l) { l.Add("b"); }, {"a", "b"}, 2, 1},
        {"add c", [](NameList& l) { l.Add("c"); }, {"a", "b", "c"}, 3, 2},
        {"remove b", [](NameList& l) { l.Remove("b"); }, {"a", "c"}, 3, 2},
        {"remove a", [](NameList& l) { l.Remove("a"); }, {"c"}, 3, 2},
        {"insert x first", [](NameList& l) { l.Insert(0, "x"); }, {"x", "c"}, 3, 2},
        {"replace c", [](NameList& l) { l.SetAt(1, "y"); }, {"x", "y"}, 3, 2},
        {"add z", [](NameList& l) { l.Add("z"); }, {"x", "y", "z"}, 3, 2},
        {"add w", [](NameList& l) { l.Add("w"); }, {"x", "y", "z", "w"}, 4, 3},
    };
    for (const Step& step : steps) {
        step.change(names_);
        EXPECT_EQ(Shown(), step.shown) << step.what;
        EXPECT_EQ(static_cast<int>(view_->GeneratedTemplates().size()), step.views) << step.what;
        EXPECT_EQ(copiesMade_, step.copiesMade) << step.what;
        EXPECT_EQ(static_cast<int>(container_->Object().Children().size()), step.views)
            << step.what << ": no view is ever destroyed";
    }
    EXPECT_EQ(view_->GeneratedTemplates().front(), template_);
}

TEST_F(EntriesListTest, EachChangeRefreshesOnceFillingActiveViewsInListOrder) {
    names_.baseCollection = {"a", "b"};
    StartView();
    fills_.clear();
    names_.Add("c");
    EXPECT_THAT(fills_, ElementsAre("a@0", "b@1", "c@2"));
    fills_.clear();
    names_.SetAt(0, "d");
    EXPECT_THAT(fills_, ElementsAre("d@0", "b@1", "c@2"));
}

TEST_F(EntriesListTest, CopiesSitUnderTheContainerLikeTheTemplateAndAreLaidOutAtOnce) {
    StartView();
    names_.Add("a");
    names_.Add("b");
    names_.Add("c");
    // No frame ran: the column was laid out inside the change.
    EXPECT_THAT(TopOffsets(), ElementsAre(0.0f, 100.0f, 200.0f));
    for (const NameView* v : view_->GeneratedTemplates()) {
        EXPECT_EQ(v->Object().Parent(), &container_->Object());
        EXPECT_EQ(v->Object().Name(), "Entry");
        const auto* rect = v->Object().GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{300, 100}));
        EXPECT_EQ(rect->LocalScale(), (engine::Vector2{0.5f, 2.0f}));
    }
    names_.Remove("a");
    EXPECT_THAT(TopOffsets(), ElementsAre(0.0f, 100.0f));
}

// The hide pass runs view hooks, and a hook that changes the list refreshes the view list inside
// it, growing it: the outer pass must not be left walking storage the growth moved.
TEST_F(EntriesListTest, AViewThatChangesTheListWhenHiddenGrowsTheViewsSafely) {
    names_.baseCollection = {"a", "b"};
    StartView();
    template_->onDisable = [this] { names_.Add("d"); };
    names_.Add("c");
    EXPECT_THAT(Shown(), ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(view_->GeneratedTemplates().size(), 4u);
    EXPECT_EQ(copiesMade_, 3);
}

TEST_F(EntriesListTest, ADestroyedViewNoLongerFollowsTheList) {
    names_.baseCollection = {"a"};
    StartView();
    app().DestroyImmediate(view_->Object());
    fills_.clear();
    names_.Add("b");
    EXPECT_THAT(fills_, IsEmpty());
    EXPECT_EQ(copiesMade_, 0);
    driver_.RunFrames(1);
}

}  // namespace
}  // namespace framework::testing

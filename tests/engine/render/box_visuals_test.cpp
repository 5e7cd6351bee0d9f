#include "engine/render/box_visuals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/box_visual.h"
#include "picture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<BoxVisual*> LiveBoxes(App& app) {
    const auto live = app.Service<BoxVisuals>().Live();
    return {live.begin(), live.end()};
}

// The painter draws ties in this order, so it must stay the order of enabling through any
// mix of removals, from the middle, the end or whole objects.
TEST_F(PainterTest, LiveBoxesKeepTheOrderTheyWereEnabledIn) {
    SceneObject& object = Create("Boxes");
    std::vector<BoxVisual*> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(&object.AddComponent<BoxVisual>());
    SceneObject& other = Create("Other");
    BoxVisual& lone = other.AddComponent<BoxVisual>();
    EXPECT_THAT(LiveBoxes(app()),
                ElementsAre(boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], &lone));

    boxes[1]->SetEnabled(false);
    lone.SetEnabled(false);
    boxes[3]->SetEnabled(false);
    boxes[1]->SetEnabled(true);
    EXPECT_THAT(LiveBoxes(app()), ElementsAre(boxes[0], boxes[2], boxes[4], boxes[1]));

    boxes[1]->SetEnabled(false);  // the last one
    boxes[0]->SetEnabled(false);
    lone.SetEnabled(true);
    EXPECT_THAT(LiveBoxes(app()), ElementsAre(boxes[2], boxes[4], &lone));

    object.SetActive(false);
    EXPECT_THAT(LiveBoxes(app()), ElementsAre(&lone));
    object.SetActive(true);
    EXPECT_THAT(LiveBoxes(app()), ElementsAre(&lone, boxes[2], boxes[4]));
    app().DestroyImmediate(other);
    EXPECT_THAT(LiveBoxes(app()), ElementsAreArray({boxes[2], boxes[4]}));
}

}  // namespace
}  // namespace engine::testing

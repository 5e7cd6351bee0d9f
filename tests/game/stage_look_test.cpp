/*
 * Pins the looks that FindStageLook hands out, then checks that a race really uses them. The first
 * two tests read the looks alone: exact values for one stage, and for the other only how it
 * differs from the first. The last test loads each stage's gameplay scene in a headless app, runs
 * one frame, and compares what the camera and the level controller hold with the look found by
 * name.
 */
#include "game/scenes/stage_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/camera/camera.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/game_assets.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/scenery.h"
#include "race/level_controller.h"
#include "tests/engine/services/temp_folder.h"

namespace game {
namespace {

using engine::Color;

void ExpectColor(Color actual, Color expected) {
    EXPECT_EQ(actual, expected) << actual.r << " " << actual.g << " " << actual.b;
}

// The shipped stage's daytime light and sky, pinned: its pictures must not move.
TEST(StageLookTest, VordelKeepsItsDaytimeWorldAndItsRoad) {
    const StageLook* vordel = FindStageLook("vordel");
    ASSERT_NE(vordel, nullptr);
    const engine::WorldLook& world = vordel->world;
    ExpectColor(world.skyTop, {0.20f, 0.42f, 0.78f, 1.0f});
    ExpectColor(world.skyHorizon, {0.78f, 0.84f, 0.90f, 1.0f});
    ExpectColor(world.ground, {0.42f, 0.47f, 0.33f, 1.0f});
    // EXPECT_EQ on floats is an exact comparison, with no tolerance, so even a tiny adjustment to
    // one of these values fails the test.
    EXPECT_EQ(world.toLight.x, 0.45f);
    EXPECT_EQ(world.toLight.y, 0.85f);
    EXPECT_EQ(world.toLight.z, -0.35f);
    EXPECT_EQ(world.ambient, 0.55f);
    EXPECT_EQ(world.fogStart, 140.0f);
    EXPECT_EQ(world.fogEnd, 480.0f);
    EXPECT_EQ(vordel->start, kStartLook);
    // Has to be fatal: the loop below indexes segments 0 to 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(vordel->segments.size(), 3u);
    const int presets[] = {kCityLook, kBridgeLook, kDesertLook};
    const float lengths[] = {120.0f, 90.0f, 150.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(vordel->segments[i].preset, presets[i]) << i;
        EXPECT_EQ(vordel->segments[i].length, lengths[i]) << i;
    }
}

// Another place at another time of day: a darker sky over a warmer horizon, its own start and
// three road presets of its own, none of them the shipped stage's.
TEST(StageLookTest, HarbourHasItsOwnDuskAndItsOwnRoad) {
    const StageLook* harbour = FindStageLook("harbour");
    const StageLook* vordel = FindStageLook("vordel");
    ASSERT_NE(harbour, nullptr);
    ASSERT_NE(vordel, nullptr);
    const engine::WorldLook& dusk = harbour->world;
    const engine::WorldLook& day = vordel->world;
    // A plain sum of the channels, without alpha. The daytime sky top gives 0.20 + 0.42 + 0.78 =
    // 1.40, so the dusk one must stay below that.
    auto brightness = [](Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(brightness(dusk.skyTop), brightness(day.skyTop));
    // Warm here means more red than blue. The daytime horizon, with 0.78 red against 0.90 blue,
    // would not pass.
    EXPECT_GT(dusk.skyHorizon.r, dusk.skyHorizon.b);
    EXPECT_LT(brightness(dusk.ground), brightness(day.ground));
    EXPECT_LT(dusk.ambient, day.ambient);
    EXPECT_TRUE(dusk.HasFog());

    EXPECT_NE(harbour->start, vordel->start);
    ASSERT_EQ(harbour->segments.size(), 3u);
    std::vector<int> seen;
    for (const StageLook::Segment& segment : harbour->segments) {
        SCOPED_TRACE(segment.name);
        EXPECT_GT(segment.length, 0.0f);
        // Compares with all the other stage's segments, not just the one at the same index.
        // EXPECT_STRNE compares the text of the names, where EXPECT_NE would compare pointers.
        for (const StageLook::Segment& shipped : vordel->segments) {
            EXPECT_NE(segment.preset, shipped.preset);
            EXPECT_STRNE(segment.name, shipped.name);
        }
        // The preset is looked for before it is added; the other way round it would always find
        // itself.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), segment.preset), 0);
        seen.push_back(segment.preset);
    }
    EXPECT_EQ(StageLookNames(), "\"vordel\", \"harbour\"");
}

struct SceneLookCase {
    const char* scene;
    const char* look;
};

// Each stage's race is seen in its own look: the camera carries the stage's light and sky, and
// the level streams the stage's own segments.
TEST(StageLookTest, EachStagesRaceIsSeenInItsOwnLook) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    constexpr SceneLookCase kCases[] = {{"MAIN_Scene_VORDEL", "vordel"},
                                        {"MAIN_Scene_HARBOUR", "harbour"}};
    for (const SceneLookCase& c : kCases) {
        SCOPED_TRACE(c.scene);
        const StageLook& look = *FindStageLook(c.look);
        // The folder and the driver are made anew for each case, so no scene or save carries over.
        // The folder is declared first and so is destroyed after the driver that uses it.
        engine::testing::TempFolder data;
        engine::HeadlessDriver driver(1.0f / 60.0f);
        driver.GetApp().SetDataFolder(data.Path());
        driver.GetApp().GetRandom().Seed(1);
        RegisterGameplayScene(driver.GetApp(), db);
        driver.GetApp().LoadSceneNow(c.scene);
        driver.RunFrames(1);
        const auto* camera = driver.GetApp().FindObjectOfType<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        // The look is optional, and reading through an empty one is undefined, so the test stops
        // here if it was not set.
        ASSERT_TRUE(camera->look.has_value());
        ExpectColor(camera->look->skyTop, look.world.skyTop);
        ExpectColor(camera->look->skyHorizon, look.world.skyHorizon);
        ExpectColor(camera->look->ground, look.world.ground);
        EXPECT_EQ(camera->look->ambient, look.world.ambient);
        EXPECT_EQ(camera->look->fogEnd, look.world.fogEnd);
        const auto* level = driver.GetApp().FindObjectOfType<race::LevelController>();
        ASSERT_NE(level, nullptr);
        // Names are gathered as strings so that the vectors compare by text; a segment missing,
        // added or out of order fails.
        std::vector<std::string> streamed;
        for (const engine::SceneObject* segment : level->enviroPresets)
            streamed.push_back(segment->Name());
        std::vector<std::string> expected;
        for (const StageLook::Segment& segment : look.segments) expected.push_back(segment.name);
        EXPECT_EQ(streamed, expected);
    }
}

}  // namespace
}  // namespace game

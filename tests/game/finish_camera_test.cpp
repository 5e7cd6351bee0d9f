// The behind-car camera at the player's finish: it stops where it is and the cars drive on out of
// the picture. A won race's opponent comes past it afterwards: it must pass clear of the lens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/render/box_visual.h"
#include "framework/game_event.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "game/scenes/scene_names.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

// The player's finish, in game time.
struct Finish {
    engine::App* app = nullptr;
    double at = -1.0;
    void Crossed() { at = app->GetTime().TimeSinceStart(); }
};

// A world box, min and max corners.
struct Bounds {
    engine::Vector3 min, max;
};

// Every box of a car's look, in the world.
void LookBounds(const engine::SceneObject& object, std::vector<Bounds>& out) {
    for (const engine::BoxVisual* box : object.GetComponents<engine::BoxVisual>()) {
        Bounds b{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 local{
                box->center.x + box->size.x * ((corner & 1) ? 0.5f : -0.5f),
                box->center.y + box->size.y * ((corner & 2) ? 0.5f : -0.5f),
                box->center.z + box->size.z * ((corner & 4) ? 0.5f : -0.5f)};
            const engine::Vector3 p = object.GetTransform().TransformPoint(local);
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }
        out.push_back(b);
    }
    for (const engine::SceneObject* child : object.Children()) LookBounds(*child, out);
}

float Distance(const engine::Vector3& p, const Bounds& b) {
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST(FinishCameraTest, StaysWhereThePlayerFinishedAndTheOpponentPassesClearOfIt) {
    const engine::LogCapture quiet;
    testing::TempDataFolder data("redline_finish_camera");
    const PlaySettings options = testing::PlayOptions("", data);
    engine::AssetDatabase db;
    LoadPlayAssets(options, db);
    engine::HeadlessDriver driver(1.0f / 60.0f);
    engine::App& app = driver.GetApp();
    Finish finish{&app};
    auto& crossed = db.Get<framework::GameEvent>("_onPlayerFinishedRace");
    crossed.AddListener(engine::Action<>::Of<&Finish::Crossed>(&finish));
    // Race 1 won by more than a second, launched in the green and shifted near the top of each
    // gear (the hint card closed first).
    std::istringstream in(
        "0.5 tap StageCarousel\n1.2 tap RaceButton1\n2.01 tap StartMenuClose\n"
        "6.1 press ThrottleButton\n7.7 release ThrottleButton\n8.9 tap UpshiftButton\n"
        "11.25 tap UpshiftButton\n14.8 tap UpshiftButton\n");
    PlaySession session(app, db, options, ParseInputScript(in, "input"));
    const auto frame = [&] {
        session.BeforeFrame();
        driver.RunFrames(1);
    };
    while (finish.at < 0.0 && app.GetTime().TimeSinceStart() < 30.0) frame();
    ASSERT_GE(finish.at, 0.0) << "the player never finished";
    const engine::SceneObject* cam = app.ActiveScene()->Find("CM_Cam_BehindCar");
    const engine::SceneObject* opponent = app.ActiveScene()->Find(kOpponentCar);
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(opponent, nullptr);
    frame();
    const engine::Vector3 stood = cam->GetComponent<engine::VirtualCamera>()->Position();

    // Until the opponent is well past the camera.
    float nearest = INFINITY;
    while (opponent->GetTransform().Position().z < stood.z + 30.0f &&
           app.GetTime().TimeSinceStart() < finish.at + 10.0) {
        frame();
        const engine::Vector3 now = cam->GetComponent<engine::VirtualCamera>()->Position();
        ASSERT_EQ(now.x, stood.x);
        ASSERT_EQ(now.y, stood.y);
        ASSERT_EQ(now.z, stood.z);
        std::vector<Bounds> look;
        LookBounds(*opponent, look);
        ASSERT_FALSE(look.empty());
        for (const Bounds& b : look) nearest = std::min(nearest, Distance(stood, b));
    }
    EXPECT_GT(opponent->GetTransform().Position().z, stood.z) << "the opponent came past";
    // A metre at least between the lens and the body: nearer, the car would fill the picture and
    // the near plane cut it open.
    EXPECT_GT(nearest, 1.0f);
    crossed.RemoveListener(engine::Action<>::Of<&Finish::Crossed>(&finish));
}

}  // namespace
}  // namespace game

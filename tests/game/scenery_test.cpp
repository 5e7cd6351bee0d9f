/*
 * Builds each road segment, prop and car look on a bare object in an empty headless scene and
 * measures the boxes that result. Collect walks the object tree and gives each box its extent in
 * world space; Bounds merges those extents, while ExpectNoSharedSpace goes back to the raw centres
 * and sizes. The parameterised suites feed tables of looks through these helpers, and the last
 * test reaches the car looks by name through an asset database. No frame is run: a look is judged
 * as built.
 */
#include "game/scenes/scenery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

#include "car/car_look.h"
#include "engine/assets/asset_database.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene.h"
#include "engine/render/box_visual.h"
#include "game/scenes/car_looks.h"

namespace game {
namespace {

using engine::Vector3;

/// A box of a look: its extent in world space (around it, for a turned part) and the object
/// that carries it.
struct Placed {
    // The key for overlap checks, since only boxes of one object are compared. Null in the result
    // of Bounds, which belongs to no single box.
    const engine::SceneObject* object;
    const engine::BoxVisual* box;
    Vector3 low;
    Vector3 high;
};

// Appends the object's own boxes, then those of its children, depth first. It only adds to the
// list, so the recursion can share one vector.
void Collect(const engine::SceneObject& object, std::vector<Placed>& out) {
    for (const engine::BoxVisual* box : object.GetComponents<engine::BoxVisual>()) {
        const Vector3 half = box->size * 0.5f;
        // The extent starts inside out, low at 1e9 and high at -1e9, so the first corner replaces
        // both whatever its position.
        Placed p{&object, box, {1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
        // The three bits of the corner number choose the side on x, y and z. Corner 5 is binary
        // 101: plus x, minus y, plus z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{box->center.x + (corner & 1 ? half.x : -half.x),
                                box->center.y + (corner & 2 ? half.y : -half.y),
                                box->center.z + (corner & 4 ? half.z : -half.z)};
            // All eight corners are transformed, not just two opposite ones, because a turned box
            // can have its extremes at any corner. A 2 by 2 face turned by 45 degrees reaches
            // about 2.83 across.
            const Vector3 w = object.GetTransform().TransformPoint(local);
            p.low = {std::min(p.low.x, w.x), std::min(p.low.y, w.y), std::min(p.low.z, w.z)};
            p.high = {std::max(p.high.x, w.x), std::max(p.high.y, w.y), std::max(p.high.z, w.z)};
        }
        out.push_back(p);
    }
    for (const engine::SceneObject* child : object.Children()) Collect(*child, out);
}

class SceneryTest : public ::testing::Test {
protected:
    // The scene's builder is empty, so nothing but what a test creates is in it. It must be
    // registered before it is loaded by name.
    SceneryTest() {
        driver_.GetApp().RegisterScene("S", [](engine::Scene&) {});
        driver_.GetApp().LoadSceneNow("S");
    }
    engine::SceneObject& Create(const char* name) {
        return driver_.GetApp().ActiveScene()->CreateObject(name);
    }
    static std::vector<Placed> BoxesOf(const engine::SceneObject& object) {
        std::vector<Placed> boxes;
        Collect(object, boxes);
        return boxes;
    }
    // Starts from the first box and widens to cover the rest, so the list must hold at least one
    // box: front() on an empty vector is undefined.
    static Placed Bounds(const std::vector<Placed>& boxes) {
        Placed all{nullptr, nullptr, boxes.front().low, boxes.front().high};
        for (const Placed& p : boxes) {
            all.low = {std::min(all.low.x, p.low.x), std::min(all.low.y, p.low.y),
                       std::min(all.low.z, p.low.z)};
            all.high = {std::max(all.high.x, p.high.x), std::max(all.high.y, p.high.y),
                        std::max(all.high.z, p.high.z)};
        }
        return all;
    }
    // The painter draws boxes that share space wrongly: within one object none may. Boxes of
    // one object are compared in its own space.
    static void ExpectNoSharedSpace(const std::vector<Placed>& boxes) {
        // Lets boxes that touch face to face count as apart despite float rounding; an overlap of
        // up to a thousandth passes too.
        constexpr float kSlack = 1e-3f;
        // Two spans are clear of each other when their centres are at least half the sum of their
        // sizes apart. Sizes 2 and 1 centred at 0 and 1.5 just touch: 1.5 against 1.5, apart.
        // Centred at 0 and 1.2 they overlap.
        auto apartAlong = [](float ac, float as, float bc, float bs) {
            return std::fabs(ac - bc) >= (as + bs) * 0.5f - kSlack;
        };
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // Centres and sizes are in the carrying object's own space, so those of two
                // objects can't be compared directly. Overlap between a parent's box and a child's
                // therefore goes unreported.
                if (boxes[i].object != boxes[j].object) continue;
                const engine::BoxVisual& a = *boxes[i].box;
                const engine::BoxVisual& b = *boxes[j].box;
                // Within one object the boxes are all aligned to the same axes, so a gap along a
                // single axis is enough to separate them.
                const bool apart = apartAlong(a.center.x, a.size.x, b.center.x, b.size.x) ||
                                   apartAlong(a.center.y, a.size.y, b.center.y, b.size.y) ||
                                   apartAlong(a.center.z, a.size.z, b.center.z, b.size.z);
                // ASSERT leaves this helper at the first overlapping pair, but not the calling
                // test, which runs on.
                ASSERT_TRUE(apart)
                    << boxes[i].object->Name() << ": boxes " << i << " and " << j << " share space";
            }
    }

    engine::HeadlessDriver driver_{0.25f};
};

struct SegmentCase {
    const char* name;
    int preset;
    float length;
};

// GoogleTest finds this overload by the argument's type and shows its text for the parameter in
// place of raw bytes. The length tells apart the rows that share a name.
void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.name << " " << c.length;
}

class SegmentLook : public SceneryTest, public ::testing::WithParamInterface<SegmentCase> {};

// Recycled segments sit end to end: a look that reached past its own ends would overlap the
// next one, and cars need road all the way at road level.
TEST_P(SegmentLook, StaysWithinItsLengthOnARoadAtRoadLevel) {
    const SegmentCase& c = GetParam();
    engine::SceneObject& segment = Create("Segment");
    AddRoadSegmentLook(segment, c.length, c.preset);
    const std::vector<Placed> boxes = BoxesOf(segment);
    ASSERT_FALSE(boxes.empty());
    const Placed all = Bounds(boxes);
    EXPECT_GE(all.low.z, -1e-3f);
    EXPECT_LE(all.high.z, c.length + 1e-3f);
    // One single box has to be the whole road: top exactly at 0, at least from -4 to 4 across, and
    // from the start to the full length. Two half-length boxes end to end would fail. With the
    // limit above, a 120 long segment's road must end between 120 and 120.001.
    const bool road = std::any_of(boxes.begin(), boxes.end(), [&](const Placed& p) {
        return p.high.y == 0.0f && p.low.x <= -4.0f && p.high.x >= 4.0f && p.low.z <= 0.0f &&
               p.high.z >= c.length;
    });
    EXPECT_TRUE(road);
    ExpectNoSharedSpace(boxes);
}

// Several presets appear at two lengths, so a part that fits the long segment but overruns the
// short one is caught. The last row passes a number outside the named presets, which must still
// give a road that cars can use.
INSTANTIATE_TEST_SUITE_P(
    Table, SegmentLook,
    ::testing::Values(SegmentCase{"city", kCityLook, 120.0f}, SegmentCase{"city", kCityLook, 45.0f},
                      SegmentCase{"bridge", kBridgeLook, 90.0f},
                      SegmentCase{"bridge", kBridgeLook, 40.0f},
                      SegmentCase{"desert", kDesertLook, 150.0f},
                      SegmentCase{"desert", kDesertLook, 60.0f},
                      SegmentCase{"start", kStartLook, 80.0f},
                      SegmentCase{"container yard", kContainerYardLook, 110.0f},
                      SegmentCase{"container yard", kContainerYardLook, 45.0f},
                      SegmentCase{"quay", kQuayLook, 100.0f}, SegmentCase{"quay", kQuayLook, 40.0f},
                      SegmentCase{"warehouses", kWarehouseLook, 130.0f},
                      SegmentCase{"warehouses", kWarehouseLook, 50.0f},
                      SegmentCase{"harbour start", kHarbourStartLook, 80.0f},
                      SegmentCase{"unknown preset", 99, 30.0f}));

struct PropCase {
    const char* name;
    void (*add)(engine::SceneObject&);
};

void PrintTo(const PropCase& c, std::ostream* os) {
    *os << c.name;
}

class PropLook : public SceneryTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropLook, IsMadeOfBoxesThatShareNoSpace) {
    engine::SceneObject& object = Create("Prop");
    GetParam().add(object);
    const std::vector<Placed> boxes = BoxesOf(object);
    // A look that added nothing would otherwise pass, as the overlap check has no pair to compare.
    ASSERT_FALSE(boxes.empty());
    ExpectNoSharedSpace(boxes);
}

INSTANTIATE_TEST_SUITE_P(Table, PropLook,
                         ::testing::Values(PropCase{"start line", AddStartLineLook},
                                           PropCase{"finish gantry", AddFinishGantryLook},
                                           PropCase{"player car", AddPlayerCarLook},
                                           PropCase{"police car", AddPoliceCarLook},
                                           PropCase{"muscle car", AddMuscleCarLook},
                                           PropCase{"coupe", AddCoupeCarLook},
                                           PropCase{"pickup", AddPickupLook},
                                           PropCase{"roadster", AddRoadsterLook},
                                           PropCase{"helicopter", AddHelicopterLook}));

struct CarCase {
    const char* name;
    void (*add)(engine::SceneObject&);
    // The expected top of the look above the road, within 0.01.
    float height;
};

void PrintTo(const CarCase& c, std::ostream* os) {
    *os << c.name;
}

class CarLook : public SceneryTest, public ::testing::WithParamInterface<CarCase> {};

// The cars' colliders are 1.8 wide and 4.2 long from road level: the looks fill them, nose to
// +z, standing on the road wherever the car is.
TEST_P(CarLook, FillsTheCarsBoxFromRoadLevel) {
    engine::SceneObject& car = Create("Car");
    // Moved off the origin before dressing, so a look that placed its parts in world space instead
    // of relative to the car would miss the expected extents.
    car.GetTransform().SetPosition({1.6f, 0.0f, 30.0f});
    GetParam().add(car);
    const Placed all = Bounds(BoxesOf(car));
    EXPECT_NEAR(all.low.y, 0.0f, 1e-4f);
    EXPECT_NEAR(all.high.y, GetParam().height, 0.01f);
    // Half of 1.8 either side of x 1.6 gives 0.7 to 2.5. The margin is wider here than for the
    // length and height.
    EXPECT_NEAR(all.low.x, 1.6f - 0.9f, 0.03f);
    EXPECT_NEAR(all.high.x, 1.6f + 0.9f, 0.03f);
    EXPECT_NEAR(all.low.z, 30.0f - 2.1f, 0.01f);
    // The tail must lie at 27.9, but the front may reach from 32.1 to 32.3: only the nose may
    // stand out past the 4.2 length, by up to 0.2.
    EXPECT_GE(all.high.z, 30.0f + 2.1f);
    EXPECT_LE(all.high.z, 30.0f + 2.3f);
}

INSTANTIATE_TEST_SUITE_P(Table, CarLook,
                         ::testing::Values(CarCase{"player", AddPlayerCarLook, 1.2f},
                                           CarCase{"police", AddPoliceCarLook, 1.6f},
                                           CarCase{"muscle", AddMuscleCarLook, 1.26f},
                                           CarCase{"coupe", AddCoupeCarLook, 1.32f},
                                           CarCase{"pickup", AddPickupLook, 1.66f},
                                           CarCase{"roadster", AddRoadsterLook, 1.0f}));

TEST_F(SceneryTest, ThePoliceCarIsBlackAndWhiteWithARedAndABlueLightOnTop) {
    engine::SceneObject& car = Create("Car");
    AddPoliceCarLook(car);
    const std::vector<Placed> boxes = BoxesOf(car);
    // Copied from one of the boxes by taking the maximum, so the exact comparison with it below
    // matches at least one box.
    const float top = Bounds(boxes).high.y;
    // With onTop set, only boxes whose upper face is the highest point of the car count; without
    // it, a box anywhere will do.
    auto has = [&](bool onTop, auto colour) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Placed& p) {
            return (!onTop || p.high.y == top) && colour(p.box->color);
        });
    };
    EXPECT_TRUE(has(true, [](engine::Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }));
    EXPECT_TRUE(has(true, [](engine::Color c) { return c.b > 0.8f && c.r < 0.2f; }));
    EXPECT_TRUE(has(false, [](engine::Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }));
    EXPECT_TRUE(
        has(false, [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.85f; }));
}

// What sets one look apart from another: the size and colour of each of its boxes, in order.
std::vector<std::tuple<float, float, float, float, float, float>> Shape(
    const std::vector<Placed>& boxes) {
    // Positions are left out, so two looks made of equal boxes in different places count as the
    // same shape. Sorting makes the order in which boxes were added irrelevant.
    std::vector<std::tuple<float, float, float, float, float, float>> shape;
    for (const Placed& p : boxes)
        shape.emplace_back(p.box->size.x, p.box->size.y, p.box->size.z, p.box->color.r,
                           p.box->color.g, p.box->color.b);
    std::sort(shape.begin(), shape.end());
    return shape;
}

// The paint over most of the car: the area of its boxes seen from above, layer on layer.
engine::Color TopPaint(const std::vector<Placed>& boxes) {
    // Keyed by the exact colour, so two slightly different shades add up separately.
    std::map<std::tuple<float, float, float>, float> area;
    for (const Placed& p : boxes) {
        const engine::Color c = p.box->color;
        // Covered layers count in full: a 1.8 by 4.2 body and a 1.5 by 2 roof of one colour give
        // 7.56 + 3 = 10.56.
        area[{c.r, c.g, c.b}] += (p.high.x - p.low.x) * (p.high.z - p.low.z);
    }
    // The list must not be empty, or this would be the end iterator and reading it undefined. On a
    // tie the colour that sorts first wins.
    const auto most = std::max_element(
        area.begin(), area.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return {std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first), 1.0f};
}

struct NamedLookCase {
    const char* name;
    bool (*paint)(engine::Color);  // the paint over most of it
};

// Every look car data may name, as the data names it, dresses a car in a shape and paint of its
// own: a name that reached another look's boxes, or none, would show the wrong car.
TEST_F(SceneryTest, EveryNamedCarLookDressesACarInAShapeAndPaintOfItsOwn) {
    constexpr NamedLookCase kLooks[] = {
        {"police", [](engine::Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }},
        {"sports", [](engine::Color c) { return c.r > 0.9f && c.g > 0.3f && c.g < 0.6f; }},
        {"muscle", [](engine::Color c) { return c.g > 2.0f * c.r && c.g > c.b && c.g < 0.5f; }},
        {"coupe", [](engine::Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.2f; }},
        {"pickup", [](engine::Color c) { return c.r > 0.7f && c.g < 0.15f && c.b < 0.15f; }},
        {"roadster",
         [](engine::Color c) {
             // Light and nearly grey: 0.8, 0.78, 0.72 passes with differences of 0.02 and 0.06.
             return c.r > 0.7f && std::fabs(c.r - c.g) < 0.05f && std::fabs(c.g - c.b) < 0.08f;
         }},
    };
    engine::AssetDatabase db;
    AddCarLooks(db);
    std::vector<std::vector<std::tuple<float, float, float, float, float, float>>> seen;
    for (const NamedLookCase& c : kLooks) {
        SCOPED_TRACE(c.name);
        // The qualifier matters: plain CarLook in this namespace is the test fixture above.
        const car::CarLook* look = db.Find<car::CarLook>(c.name);
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->dress, nullptr);
        // Every car goes into the same scene, but BoxesOf starts from this one, so the earlier
        // cars' boxes don't mix in.
        engine::SceneObject& car = Create(c.name);
        EXPECT_NO_THROW(DressCar(car, look));
        const std::vector<Placed> boxes = BoxesOf(car);
        ASSERT_FALSE(boxes.empty());
        const engine::Color top = TopPaint(boxes);
        EXPECT_TRUE(c.paint(top)) << top.r << " " << top.g << " " << top.b;
        const auto shape = Shape(boxes);
        // Compared with all looks before it, so by the sixth name each pair has been checked once,
        // 15 in all.
        for (const auto& other : seen) EXPECT_NE(shape, other);
        seen.push_back(shape);
    }
}

}  // namespace
}  // namespace game

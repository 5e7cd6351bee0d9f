#include "game/scenes/scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/core/scene.h"
#include "engine/render/box_visual.h"
#include "engine/render/touching_faces.h"
#include "game/scenes/palette.h"

namespace game {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using namespace palette::world;

// Flat things lie in layers under everything standing: ground, then road, then what lies on
// the road's edges, then paint.
constexpr int kGround = -4;
constexpr int kRoad = -3;
constexpr int kEdge = -2;
constexpr int kPaint = -1;
constexpr int kSolid = 0;

constexpr float kRoadHalfWidth = 4.0f;
constexpr float kPaintHeight = 0.02f;

constexpr Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// A box between two corners of the object's space.
engine::BoxVisual& Block(SceneObject& o, Vector3 from, Vector3 to, Color color,
                         int order = kSolid) {
    auto& box = o.AddComponent<engine::BoxVisual>();
    box.center = (from + to) * 0.5f;
    box.size = {std::fabs(to.x - from.x), std::fabs(to.y - from.y), std::fabs(to.z - from.z)};
    box.color = color;
    box.sortingOrder = order;
    return box;
}

// The same box on both sides of the object's x = 0 plane.
void Mirrored(SceneObject& o, Vector3 from, Vector3 to, Color color, int order = kSolid) {
    Block(o, from, to, color, order);
    Block(o, {-from.x, from.y, from.z}, {-to.x, to.y, to.z}, color, order);
}

// A part turned about its own centre, for what does not run along the object's axes.
SceneObject& Turned(SceneObject& parent, Vector3 at, engine::Quaternion rotation) {
    SceneObject& part = parent.GetScene().CreateObject(parent.Name() + "Part", &parent);
    part.GetTransform().SetLocalPosition(at);
    part.GetTransform().SetLocalRotation(rotation);
    return part;
}

// Repeatable variety without touching the game's shared random numbers.
struct Dice {
    uint32_t state;
    float Next(float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

void Road(SceneObject& s, float length, Color asphalt) {
    Block(s, {-kRoadHalfWidth, -0.3f, 0.0f}, {kRoadHalfWidth, 0.0f, length}, asphalt, kRoad);
}

void EdgeLines(SceneObject& s, float length, Color paint) {
    Mirrored(s, {3.55f, 0.0f, 0.0f}, {3.7f, kPaintHeight, length}, paint, kPaint);
}

void CentreDashes(SceneObject& s, float length, Color paint, float dash, float gap) {
    for (float z = gap * 0.5f; z + dash <= length; z += dash + gap)
        Block(s, {-0.08f, 0.0f, z}, {0.08f, kPaintHeight, z + dash}, paint, kPaint);
}

void City(SceneObject& s, float length) {
    Road(s, length, Rgb(0.2f, 0.2f, 0.22f));
    EdgeLines(s, length, kWhite);
    CentreDashes(s, length, kWhite, 3.0f, 5.0f);
    Mirrored(s, {kRoadHalfWidth, 0.0f, 0.0f}, {9.6f, 0.15f, length}, Rgb(0.62f, 0.62f, 0.6f),
             kEdge);
    Mirrored(s, {9.6f, -0.02f, 0.0f}, {60.0f, 0.0f, length}, Rgb(0.34f, 0.34f, 0.36f), kGround);
    constexpr Color kWalls[] = {Rgb(0.72f, 0.68f, 0.6f), Rgb(0.58f, 0.32f, 0.26f),
                                Rgb(0.45f, 0.5f, 0.56f), Rgb(0.82f, 0.8f, 0.74f),
                                Rgb(0.36f, 0.38f, 0.42f)};
    constexpr float kFloor = 4.0f;
    Dice dice{7u};
    for (const float side : {-1.0f, 1.0f}) {
        for (float z = 1.0f; z < length - 6.0f;) {
            const float width = std::fmin(dice.Next(10.0f, 18.0f), length - 1.0f - z);
            const float depth = dice.Next(8.0f, 14.0f);
            const int floors = static_cast<int>(dice.Next(2.0f, 8.0f));
            const Color wall = kWalls[static_cast<int>(dice.Next(0.0f, 4.99f))];
            const float front = 9.6f;
            // Floors of wall with a band of recessed windows in each: boxes that only touch,
            // so the painter never has to choose between two faces in one plane.
            for (int f = 0; f < floors; ++f) {
                const float y = kFloor * static_cast<float>(f);
                Block(s, {side * front, y, z}, {side * (front + depth), y + 2.6f, z + width}, wall);
                Block(s, {side * (front + 0.25f), y + 2.6f, z + 0.25f},
                      {side * (front + depth - 0.25f), y + kFloor, z + width - 0.25f}, kGlass);
            }
            const float roof = kFloor * static_cast<float>(floors);
            Block(s, {side * front, roof, z}, {side * (front + depth), roof + 0.8f, z + width},
                  wall);
            z += width + dice.Next(1.5f, 4.0f);
        }
        for (float z = 10.0f; z < length; z += 24.0f) {
            Block(s, {side * 5.2f, 0.15f, z}, {side * 5.4f, 6.0f, z + 0.2f},
                  Rgb(0.25f, 0.27f, 0.3f));
            Block(s, {side * 4.0f, 5.85f, z}, {side * 5.2f, 6.0f, z + 0.2f},
                  Rgb(0.25f, 0.27f, 0.3f));
            Block(s, {side * 3.9f, 5.7f, z - 0.1f}, {side * 4.5f, 5.85f, z + 0.3f},
                  Rgb(1.0f, 0.93f, 0.6f));
        }
    }
}

void Bridge(SceneObject& s, float length) {
    constexpr Color kSteel = Rgb(0.72f, 0.24f, 0.14f);
    constexpr Color kConcrete = Rgb(0.56f, 0.56f, 0.55f);
    // Everything under the road is ground: the road always covers it.
    // Banks close the water where the neighbouring segments' ground begins; the water stops at
    // them, as what lies under a face would be painted over it.
    constexpr float kBank = 3.0f;
    constexpr Color kEarth = Rgb(0.45f, 0.42f, 0.33f);
    Block(s, {-200.0f, -5.02f, kBank}, {200.0f, -5.0f, length - kBank}, Rgb(0.12f, 0.3f, 0.5f),
          kGround);
    for (const float z : {0.0f, length - kBank}) {
        Block(s, {-200.0f, -5.0f, z}, {200.0f, -1.4f, z + kBank}, kEarth, kGround);
        Mirrored(s, {5.5f, -1.4f, z}, {200.0f, 0.0f, z + kBank}, kEarth, kGround);
    }
    Block(s, {-5.4f, -1.4f, 0.0f}, {5.4f, -0.3f, length}, kConcrete, kGround);
    for (float z = 20.0f; z < length - 10.0f; z += 25.0f)
        Mirrored(s, {2.0f, -5.0f, z - 1.0f}, {4.0f, -1.4f, z + 1.0f}, kConcrete, kGround);
    Road(s, length, Rgb(0.32f, 0.32f, 0.34f));
    EdgeLines(s, length, kWhite);
    Mirrored(s, {0.1f, 0.0f, 0.0f}, {0.22f, kPaintHeight, length}, kYellowPaint, kPaint);
    Mirrored(s, {kRoadHalfWidth, -0.3f, 0.0f}, {4.5f, 0.9f, length}, kConcrete);

    // The truss: chords along both sides, posts and braces between them, beams across the top.
    constexpr float kChordTop = 0.2f;
    constexpr float kChordUnder = 7.0f;
    constexpr float kBay = 7.5f;
    const int bays = static_cast<int>(length / kBay);
    const float bay = length / static_cast<float>(bays);
    Mirrored(s, {5.0f, kChordUnder, 0.0f}, {5.5f, kChordUnder + 0.5f, length}, kSteel);
    Mirrored(s, {5.0f, -0.3f, 0.0f}, {5.5f, kChordTop, length}, kSteel);
    const float rise = kChordUnder - kChordTop;
    const float slope = std::atan2(rise, bay) * (180.0f / 3.14159265f);
    // Braces end inside the posts, so that their turned corners stay within the bay.
    const float brace = std::sqrt(bay * bay + rise * rise) - 0.4f;
    for (int i = 0; i <= bays; ++i) {
        const float z = bay * static_cast<float>(i);
        // Posts and beams at the ends keep within the segment.
        const float from = std::max(z - 0.2f, 0.0f);
        const float to = std::min(z + 0.2f, length);
        Mirrored(s, {5.05f, kChordTop, from}, {5.45f, kChordUnder, to}, kSteel);
        if (i % 2 == 0)
            Block(s, {-5.0f, kChordUnder, from}, {5.0f, kChordUnder + 0.5f, to}, kSteel);
        if (i == bays) break;
        // The braces of a bay lean the same way on both sides, and turn at every bay.
        const float lean = i % 2 == 0 ? -slope : slope;
        for (const float x : {-5.25f, 5.25f}) {
            SceneObject& part = Turned(s, {x, kChordTop + rise * 0.5f, z + bay * 0.5f},
                                       engine::Quaternion::Euler(lean, 0.0f, 0.0f));
            Block(part, {-0.15f, -0.15f, -brace * 0.5f}, {0.15f, 0.15f, brace * 0.5f}, kSteel);
        }
    }
}

void Desert(SceneObject& s, float length) {
    constexpr Color kSand = Rgb(0.84f, 0.7f, 0.46f);
    Mirrored(s, {kRoadHalfWidth, -0.02f, 0.0f}, {150.0f, 0.0f, length}, kSand, kGround);
    Road(s, length, Rgb(0.36f, 0.33f, 0.3f));
    EdgeLines(s, length, kWhite);
    CentreDashes(s, length, kYellowPaint, 4.0f, 4.0f);
    Mirrored(s, {kRoadHalfWidth, 0.0f, 0.0f}, {5.2f, 0.05f, length}, Rgb(0.66f, 0.56f, 0.4f),
             kEdge);
    Dice dice{23u};
    for (float z = 5.0f; z < length; z += 10.0f) {
        Mirrored(s, {4.7f, 0.05f, z}, {4.82f, 0.8f, z + 0.12f}, kWhite);
        Mirrored(s, {4.68f, 0.8f, z - 0.02f}, {4.84f, 0.95f, z + 0.14f}, Rgb(0.9f, 0.15f, 0.1f));
    }
    for (const float side : {-1.0f, 1.0f}) {
        // Dunes as low stepped mounds, lighter towards their tops.
        for (float z = dice.Next(0.0f, 15.0f), step = 0.0f; z < length - 12.0f; z += step) {
            step = dice.Next(22.0f, 40.0f);
            // Between 18 and 55 out: clear of the cacti and the mesas.
            const float w = dice.Next(12.0f, 26.0f);
            const float x = side * (18.0f + w * 0.5f + dice.Next(0.0f, 37.0f - w));
            const float d = std::fmin(dice.Next(10.0f, step - 2.0f), length - z);
            for (int step = 0; step < 3; ++step) {
                const float k = 1.0f - 0.3f * static_cast<float>(step);
                const float y = 1.1f * static_cast<float>(step);
                const Color tone =
                    Rgb(0.8f + 0.04f * step, 0.64f + 0.05f * step, 0.4f + 0.04f * step);
                Block(s, {x - w * k * 0.5f, y, z + d * (1.0f - k) * 0.5f},
                      {x + w * k * 0.5f, y + 1.1f, z + d * (1.0f + k) * 0.5f}, tone);
            }
        }
        constexpr Color kCactus = Rgb(0.2f, 0.5f, 0.22f);
        for (float z = dice.Next(3.0f, 9.0f); z < length - 2.0f; z += dice.Next(9.0f, 16.0f)) {
            const float x = side * dice.Next(7.0f, 14.0f);
            const float h = dice.Next(2.5f, 4.5f);
            Block(s, {x - 0.25f, 0.0f, z - 0.25f}, {x + 0.25f, h, z + 0.25f}, kCactus);
            Block(s, {x - 0.9f, h * 0.45f, z - 0.18f}, {x - 0.25f, h * 0.45f + 0.36f, z + 0.18f},
                  kCactus);
            Block(s, {x - 0.9f, h * 0.45f + 0.36f, z - 0.18f}, {x - 0.54f, h * 0.75f, z + 0.18f},
                  kCactus);
            Block(s, {x + 0.25f, h * 0.6f, z - 0.18f}, {x + 0.8f, h * 0.6f + 0.36f, z + 0.18f},
                  kCactus);
            Block(s, {x + 0.44f, h * 0.6f + 0.36f, z - 0.18f}, {x + 0.8f, h * 0.85f, z + 0.18f},
                  kCactus);
        }
        for (float z = dice.Next(0.0f, 30.0f); z < length - 20.0f; z += dice.Next(50.0f, 90.0f)) {
            const float x = side * dice.Next(80.0f, 130.0f);
            const float h = dice.Next(14.0f, 32.0f);
            const float w = dice.Next(18.0f, 40.0f);
            Block(s, {x - w * 0.5f, 0.0f, z}, {x + w * 0.5f, h, z + 20.0f},
                  Rgb(0.66f, 0.32f, 0.2f));
            Block(s, {x - w * 0.4f, h, z + 2.0f}, {x + w * 0.4f, h + 2.0f, z + 18.0f},
                  Rgb(0.72f, 0.38f, 0.24f));
        }
    }
}

void Start(SceneObject& s, float length, Color ground) {
    Mirrored(s, {kRoadHalfWidth, -0.02f, 0.0f}, {120.0f, 0.0f, length}, ground, kGround);
    Road(s, length, Rgb(0.17f, 0.17f, 0.19f));
    EdgeLines(s, length, kWhite);
    Block(s, {-0.08f, 0.0f, 0.0f}, {0.08f, kPaintHeight, length}, kWhite, kPaint);
    // Racing kerbs in red and white blocks.
    for (int i = 0; 3.0f * static_cast<float>(i + 1) <= length; ++i) {
        const float z = 3.0f * static_cast<float>(i);
        Mirrored(s, {kRoadHalfWidth, 0.0f, z}, {4.7f, 0.15f, z + 3.0f},
                 i % 2 ? kWhite : Rgb(0.85f, 0.12f, 0.1f), kEdge);
    }
    constexpr Color kCrowd[] = {Rgb(0.9f, 0.2f, 0.15f), Rgb(0.95f, 0.8f, 0.2f),
                                Rgb(0.2f, 0.4f, 0.85f), Rgb(0.92f, 0.92f, 0.92f),
                                Rgb(0.2f, 0.65f, 0.3f)};
    // Grandstands ahead of the line on both sides, and behind it on the right; the helicopter
    // pad takes the left behind the line.
    struct Stand {
        float side, from, to;
    };
    const float line = length * 0.5f;
    for (const Stand& stand :
         {Stand{-1.0f, line + 6.0f, length - 2.0f}, Stand{1.0f, line + 6.0f, length - 2.0f},
          Stand{1.0f, 4.0f, line - 6.0f}}) {
        const float x = stand.side;
        for (int tier = 0; tier < 5; ++tier) {
            const float inner = 9.0f + 1.6f * static_cast<float>(tier);
            const float y = 1.0f * static_cast<float>(tier);
            Block(s, {x * inner, y, stand.from}, {x * 18.0f, y + 0.7f, stand.to},
                  Rgb(0.6f, 0.6f, 0.62f));
            Block(s, {x * inner, y + 0.7f, stand.from}, {x * (inner + 0.9f), y + 1.0f, stand.to},
                  kCrowd[tier]);
        }
        for (const float z : {stand.from, stand.to - 0.4f})
            Block(s, {x * 17.6f, 4.7f, z}, {x * 18.0f, 8.0f, z + 0.4f}, Rgb(0.3f, 0.3f, 0.32f));
        Block(s, {x * 8.5f, 8.0f, stand.from}, {x * 18.2f, 8.4f, stand.to},
              Rgb(0.85f, 0.85f, 0.88f));
    }
    // The pad under the helicopter that waits 14 left of the road and 6 behind the line.
    // Its top is cut into the pieces of a white H and the grey round it.
    constexpr Color kPad = Rgb(0.4f, 0.4f, 0.42f);
    const Vector3 pad{-14.0f, 0.0f, line - 6.0f};
    Block(s, pad + Vector3{-3.5f, 0.0f, -3.5f}, pad + Vector3{3.5f, 0.9f, 3.5f}, kPad);
    struct Column {
        float from, to, mark;  // the white part runs over z = -mark to mark
    };
    for (const Column& c :
         {Column{-3.5f, -1.2f, 0.0f}, Column{-1.2f, -0.8f, 1.5f}, Column{-0.8f, 0.8f, 0.2f},
          Column{0.8f, 1.2f, 1.5f}, Column{1.2f, 3.5f, 0.0f}}) {
        auto piece = [&](float z0, float z1, Color color) {
            if (z1 > z0)
                Block(s, pad + Vector3{c.from, 0.9f, z0}, pad + Vector3{c.to, 1.0f, z1}, color);
        };
        piece(-3.5f, -c.mark, kPad);
        piece(-c.mark, c.mark, kWhite);
        piece(c.mark, 3.5f, kPad);
    }
    // Flags on poles along the kerbs.
    constexpr Color kFlags[] = {Rgb(0.9f, 0.15f, 0.1f), Rgb(0.1f, 0.3f, 0.8f),
                                Rgb(0.95f, 0.75f, 0.1f)};
    for (int i = 0; 12.0f * static_cast<float>(i) + 6.0f < length; ++i) {
        const float z = 12.0f * static_cast<float>(i) + 6.0f;
        Mirrored(s, {5.6f, 0.0f, z}, {5.7f, 5.0f, z + 0.1f}, Rgb(0.8f, 0.8f, 0.8f));
        Mirrored(s, {5.7f, 3.8f, z}, {6.9f, 4.8f, z + 0.04f}, kFlags[i % 3]);
    }
}

// The docks at dusk. Lamps and lit windows are painted brighter than white: shaded down by the
// dusk's low light they still glow, and the renderer clips what remains above white.
constexpr Color kDockConcrete = Rgb(0.34f, 0.34f, 0.35f);
constexpr Color kDockAsphalt = Rgb(0.17f, 0.17f, 0.19f);
constexpr Color kSodium = Rgb(2.2f, 1.5f, 0.7f);
constexpr Color kLitWindow = Rgb(2.0f, 1.65f, 0.85f);
constexpr Color kMast = Rgb(0.3f, 0.31f, 0.33f);
constexpr Color kCraneRed = Rgb(0.72f, 0.2f, 0.14f);
constexpr Color kBeacon = Rgb(2.4f, 0.3f, 0.2f);
constexpr Color kContainerPaints[] = {Rgb(0.7f, 0.2f, 0.13f),   Rgb(0.14f, 0.33f, 0.62f),
                                      Rgb(0.18f, 0.46f, 0.3f),  Rgb(0.86f, 0.55f, 0.14f),
                                      Rgb(0.76f, 0.76f, 0.72f), Rgb(0.42f, 0.22f, 0.4f)};
constexpr float kKerb = 4.6f;

// The dock road: yellow edges, white dashes, a low concrete kerb.
void DockRoad(SceneObject& s, float length) {
    Road(s, length, kDockAsphalt);
    EdgeLines(s, length, kYellowPaint);
    CentreDashes(s, length, kWhite, 3.0f, 6.0f);
    Mirrored(s, {kRoadHalfWidth, 0.0f, 0.0f}, {kKerb, 0.18f, length}, Rgb(0.55f, 0.55f, 0.53f),
             kEdge);
}

// A tall mast with a glowing head, standing beside the kerb.
void FloodMast(SceneObject& s, float x, float z, float height) {
    Block(s, {x - 0.15f, 0.0f, z - 0.15f}, {x + 0.15f, height, z + 0.15f}, kMast);
    Block(s, {x - 0.8f, height, z - 0.5f}, {x + 0.8f, height + 0.5f, z + 0.5f}, kMast);
    Block(s, {x - 0.7f, height - 0.3f, z - 0.4f}, {x - 0.15f, height, z + 0.4f}, kSodium);
    Block(s, {x + 0.15f, height - 0.3f, z - 0.4f}, {x + 0.7f, height, z + 0.4f}, kSodium);
}

// Rows of containers 2.44 across and 2.6 high, standing from x (outwards on the side) over z
// from to to, in stacks of 1 to maxTiers.
void ContainerStacks(SceneObject& s, Dice& dice, float side, float x, int rows, float from,
                     float to, int maxTiers) {
    constexpr float kHigh = 2.6f;
    for (int row = 0; row < rows; ++row) {
        const float inner = x + 2.5f * static_cast<float>(row);
        for (float z = from + dice.Next(0.0f, 1.5f); z < to - 6.0f;) {
            const float length = std::fmin(dice.Next(0.0f, 1.0f) < 0.7f ? 12.2f : 6.1f, to - z);
            const int tiers = 1 + static_cast<int>(dice.Next(0.0f, static_cast<float>(maxTiers)));
            for (int tier = 0; tier < tiers; ++tier) {
                const float y = kHigh * static_cast<float>(tier);
                const Color paint = kContainerPaints[static_cast<int>(dice.Next(0.0f, 5.99f))];
                Block(s, {side * inner, y, z}, {side * (inner + 2.44f), y + kHigh, z + length},
                      paint);
            }
            z += length + dice.Next(0.3f, 2.5f);
        }
    }
}

void ContainerYard(SceneObject& s, float length) {
    Mirrored(s, {kRoadHalfWidth, -0.02f, 0.0f}, {90.0f, 0.0f, length}, kDockConcrete, kGround);
    DockRoad(s, length);
    Dice dice{41u};
    for (const float side : {-1.0f, 1.0f}) {
        ContainerStacks(s, dice, side, 8.0f, 2, 1.0f, length - 1.0f, 3);
        ContainerStacks(s, dice, side, 21.0f, 2, 1.0f, length - 1.0f, 5);
        for (float z = 18.0f; z < length; z += 36.0f) FloodMast(s, side * 6.2f, z, 14.0f);
    }
    // A gantry crane straddling the far stacks on the right: legs on sills, two girders across,
    // the trolley's house on top and a red beacon at each end.
    const float z = length * 0.5f;
    constexpr float kLegTop = 17.0f;
    for (const float x : {19.4f, 26.7f}) {
        Block(s, {x, 0.0f, z - 4.4f}, {x + 0.8f, 1.0f, z + 4.4f}, kCraneRed);
        for (const float dz : {-4.4f, 3.6f})
            Block(s, {x, 1.0f, z + dz}, {x + 0.8f, kLegTop, z + dz + 0.8f}, kCraneRed);
    }
    for (const float dz : {-4.4f, 3.6f})
        Block(s, {19.4f, kLegTop, z + dz}, {27.5f, kLegTop + 1.2f, z + dz + 0.8f}, kCraneRed);
    Block(s, {21.5f, kLegTop + 1.2f, z - 4.4f}, {25.4f, kLegTop + 3.0f, z + 4.4f},
          Rgb(0.85f, 0.84f, 0.8f));
    for (const float x : {19.4f, 26.9f})
        Block(s, {x, kLegTop + 1.2f, z + 3.7f}, {x + 0.6f, kLegTop + 1.7f, z + 4.3f}, kBeacon);
}

void Quay(SceneObject& s, float length) {
    constexpr float kEdgeX = 10.0f;
    constexpr float kWater = -1.0f;
    constexpr float kPier = 3.0f;
    // The quay on the right is a block down to the water; the basin is closed at both ends by
    // piers, so that the neighbouring segments' ground meets a wall, not an open edge.
    Block(s, {-90.0f, -0.02f, 0.0f}, {-kRoadHalfWidth, 0.0f, length}, kDockConcrete, kGround);
    Block(s, {kRoadHalfWidth, kWater, 0.0f}, {kEdgeX, 0.0f, length}, kDockConcrete, kGround);
    Block(s, {kEdgeX, kWater - 0.02f, kPier}, {200.0f, kWater, length - kPier},
          Rgb(0.2f, 0.27f, 0.42f), kGround);
    for (const float z : {0.0f, length - kPier})
        Block(s, {kEdgeX, kWater, z}, {200.0f, 0.0f, z + kPier}, kDockConcrete, kGround);
    DockRoad(s, length);
    Dice dice{59u};
    ContainerStacks(s, dice, -1.0f, 8.0f, 2, 1.0f, length - 1.0f, 2);
    for (float z = 14.0f; z < length; z += 36.0f) FloodMast(s, -6.2f, z, 14.0f);

    const float crane = length * 0.62f;  // the quay crane's middle
    for (float z = 6.0f; z < length - kPier; z += 9.0f) {
        if (std::fabs(z - crane) < 7.0f) continue;
        Block(s, {kEdgeX - 0.9f, 0.0f, z}, {kEdgeX - 0.4f, 0.6f, z + 0.5f}, kBlack);
        Block(s, {kEdgeX - 0.95f, 0.6f, z - 0.05f}, {kEdgeX - 0.35f, 0.72f, z + 0.55f},
              kYellowPaint);
    }

    // The ship moored in the far half of the basin, open water before it and between it and the
    // quay: a black hull over a red waterline, containers on deck and the white house aft with
    // a row of lit windows and its funnel.
    constexpr float kShipIn = 22.0f;
    constexpr float kShipOut = 36.0f;
    constexpr float kDeck = 4.5f;
    const float stern = length * 0.42f;
    const float bow = length - 2.0f * kPier;
    Block(s, {kShipIn, kWater, stern}, {kShipOut, 0.0f, bow}, Rgb(0.5f, 0.12f, 0.1f));
    Block(s, {kShipIn, 0.0f, stern}, {kShipOut, kDeck, bow}, Rgb(0.08f, 0.09f, 0.11f));
    constexpr Color kHouse = Rgb(0.86f, 0.86f, 0.82f);
    const float house = stern + 11.0f;
    Block(s, {kShipIn + 1.0f, kDeck, stern + 1.0f}, {kShipOut - 1.0f, 11.0f, house}, kHouse);
    Block(s, {kShipIn + 1.25f, 11.0f, stern + 1.25f}, {kShipOut - 1.25f, 12.2f, house - 0.25f},
          kLitWindow);
    Block(s, {kShipIn + 1.0f, 12.2f, stern + 1.0f}, {kShipOut - 1.0f, 13.4f, house}, kHouse);
    Block(s, {kShipIn + 5.0f, 13.4f, stern + 3.0f}, {kShipIn + 9.0f, 17.5f, stern + 6.0f},
          Rgb(0.75f, 0.18f, 0.12f));
    Block(s, {kShipIn + 5.0f, 17.5f, stern + 3.0f}, {kShipIn + 9.0f, 18.5f, stern + 6.0f}, kBlack);
    for (float z = house + 2.0f; z + 12.2f < bow - 2.0f; z += 12.8f) {
        const int tiers = 1 + static_cast<int>(dice.Next(0.0f, 2.99f));
        for (const float x : {kShipIn + 1.5f, kShipIn + 4.5f, kShipIn + 7.5f, kShipIn + 10.5f})
            for (int tier = 0; tier < tiers; ++tier) {
                const float y = kDeck + 2.6f * static_cast<float>(tier);
                Block(s, {x, y, z}, {x + 2.44f, y + 2.6f, z + 12.2f},
                      kContainerPaints[static_cast<int>(dice.Next(0.0f, 5.99f))]);
            }
    }

    // The quay crane: a portal on legs either side of the quay's edge, a tower over it and a
    // boom from over the road out past the ship, held by a stay from the tower's top.
    constexpr float kLand = 5.4f;
    constexpr float kSea = kEdgeX - 1.0f;
    constexpr float kTower = 7.2f;
    constexpr float kPortal = 24.0f;
    constexpr float kBoom = 30.0f;
    constexpr float kApex = 38.0f;
    for (const float x : {kLand, kSea})
        for (const float dz : {-5.0f, 4.2f})
            Block(s, {x, 0.0f, crane + dz}, {x + 0.8f, kPortal, crane + dz + 0.8f}, kCraneRed);
    for (const float dz : {-5.0f, 4.2f}) {
        Block(s, {kLand, kPortal, crane + dz}, {kSea + 0.8f, kPortal + 1.2f, crane + dz + 0.8f},
              kCraneRed);
        Block(s, {kTower, kPortal + 1.2f, crane + dz}, {kTower + 0.8f, kApex, crane + dz + 0.8f},
              kCraneRed);
    }
    Block(s, {kTower, kBoom - 1.0f, crane - 4.2f}, {kTower + 0.8f, kBoom, crane + 4.2f}, kCraneRed);
    Block(s, {kTower, kApex, crane - 5.0f}, {kTower + 0.8f, kApex + 1.0f, crane + 5.0f}, kCraneRed);
    constexpr float kTip = 48.0f;
    Block(s, {-6.0f, kBoom, crane - 0.7f}, {kTip, kBoom + 1.4f, crane + 0.7f}, kCraneRed);
    Block(s, {0.5f, kBoom + 1.4f, crane - 2.0f}, {6.5f, kBoom + 4.0f, crane + 2.0f},
          Rgb(0.85f, 0.84f, 0.8f));
    Block(s, {kTip - 0.8f, kBoom + 1.4f, crane - 0.3f}, {kTip, kBoom + 2.0f, crane + 0.3f},
          kBeacon);
    const Vector3 top{kTower + 0.4f, kApex, crane};
    const Vector3 tip{kTip - 2.0f, kBoom + 1.4f, crane};
    const Vector3 run = tip - top;
    const float angle = std::atan2(run.y, run.x) * (180.0f / 3.14159265f);
    const float reach = std::sqrt(run.x * run.x + run.y * run.y);
    SceneObject& stay = Turned(s, (top + tip) * 0.5f, engine::Quaternion::Euler(0.0f, 0.0f, angle));
    Block(stay, {-reach * 0.5f, -0.2f, -0.2f}, {reach * 0.5f, 0.2f, 0.2f}, kCraneRed);
}

// A shed 22 deep from front (outwards on the side) over z from to to: roll doors, some open on
// a lit inside, under a band of lit windows, a plain wall and a roof in two steps.
void Shed(SceneObject& s, Dice& dice, float side, float front, float from, float to, Color wall) {
    constexpr float kDepth = 22.0f;
    const float back = front + kDepth;
    auto piece = [&](float inner, float y0, float y1, float z0, float z1, Color color) {
        Block(s, {side * inner, y0, z0}, {side * back, y1, z1}, color);
    };
    float z = from;
    for (float door = from + 3.0f; door + 4.0f < to - 2.0f; door += dice.Next(8.0f, 12.0f)) {
        piece(front, 0.0f, 5.0f, z, door, wall);
        const bool open = dice.Next(0.0f, 1.0f) < 0.35f;
        piece(front + 0.3f, 0.0f, 5.0f, door, door + 4.0f,
              open ? kLitWindow : Rgb(0.42f, 0.44f, 0.46f));
        z = door + 4.0f;
    }
    piece(front, 0.0f, 5.0f, z, to, wall);
    z = from;
    for (float window = from + 2.0f; window + 3.5f < to - 1.0f; window += 6.0f) {
        piece(front, 5.0f, 6.2f, z, window, wall);
        piece(front + 0.25f, 5.0f, 6.2f, window, window + 3.5f, kLitWindow);
        z = window + 3.5f;
    }
    piece(front, 5.0f, 6.2f, z, to, wall);
    piece(front, 6.2f, 8.5f, from, to, wall);
    constexpr Color kRoof = Rgb(0.28f, 0.3f, 0.32f);
    Block(s, {side * (front + 1.0f), 8.5f, from}, {side * (back - 1.0f), 9.3f, to}, kRoof);
    Block(s, {side * (front + 5.0f), 9.3f, from}, {side * (back - 5.0f), 10.0f, to}, kRoof);
}

void Warehouses(SceneObject& s, float length) {
    Mirrored(s, {kRoadHalfWidth, -0.02f, 0.0f}, {90.0f, 0.0f, length}, kDockConcrete, kGround);
    DockRoad(s, length);
    constexpr Color kWalls[] = {Rgb(0.5f, 0.26f, 0.2f), Rgb(0.36f, 0.42f, 0.4f),
                                Rgb(0.32f, 0.36f, 0.46f), Rgb(0.68f, 0.64f, 0.55f)};
    Dice dice{73u};
    for (const float side : {-1.0f, 1.0f}) {
        for (float z = dice.Next(1.0f, 4.0f); z < length - 20.0f;) {
            const float width = std::fmin(dice.Next(28.0f, 40.0f), length - 1.0f - z);
            Shed(s, dice, side, 10.0f, z, z + width,
                 kWalls[static_cast<int>(dice.Next(0.0f, 3.99f))]);
            z += width + dice.Next(4.0f, 8.0f);
        }
        // Street lamps over the kerb, their heads over the road's edge.
        for (float z = 12.0f; z < length; z += 26.0f) {
            Block(s, {side * 5.2f, 0.0f, z}, {side * 5.4f, 7.0f, z + 0.2f}, kMast);
            Block(s, {side * 3.9f, 6.85f, z}, {side * 5.2f, 7.0f, z + 0.2f}, kMast);
            Block(s, {side * 3.8f, 6.65f, z - 0.15f}, {side * 4.5f, 6.85f, z + 0.35f}, kSodium);
        }
    }
}

// A tyre at each corner under the body, which starts at clearance.
void Wheels(SceneObject& car, float axle, float radius, float clearance) {
    for (const float z : {-axle, axle})
        Mirrored(car, {0.6f, 0.0f, z - radius}, {0.92f, clearance, z + radius}, kTyre);
}

// A car body 4.2 long and 1.8 wide, painted in sections along its length, with its lamps cut
// out of its corners: a thin box stuck on a face can lose against the face in the painter's
// order, pieces of one face never overlap.
struct Section {
    float from, to;
    Color color;
};

void Body(SceneObject& car, std::initializer_list<Section> sections, float bottom, float top,
          float lampBottom, float lampTop) {
    constexpr float kHalfWidth = 0.9f;
    constexpr float kHalfLength = 2.1f;
    constexpr float kLampInner = 0.5f;
    constexpr float kLampDepth = 0.12f;
    constexpr float kRear = -kHalfLength + kLampDepth;
    constexpr float kFront = kHalfLength - kLampDepth;
    for (const Section& s : sections) {
        Block(car, {-kHalfWidth, bottom, s.from}, {kHalfWidth, lampBottom, s.to}, s.color);
        Block(car, {-kHalfWidth, lampTop, s.from}, {kHalfWidth, top, s.to}, s.color);
        Block(car, {-kLampInner, lampBottom, s.from}, {kLampInner, lampTop, s.to}, s.color);
        auto side = [&](float from, float to, Color color) {
            if (to > from)
                Mirrored(car, {kLampInner, lampBottom, from}, {kHalfWidth, lampTop, to}, color);
        };
        side(std::max(s.from, kRear), std::min(s.to, kFront), s.color);
        side(s.from, std::min(s.to, kRear), Rgb(0.9f, 0.05f, 0.05f));
        side(std::max(s.from, kFront), s.to, Rgb(1.0f, 0.97f, 0.8f));
    }
}

}  // namespace

void AddRoadSegmentLook(SceneObject& segment, float length, int preset) {
    switch (preset) {
        case kCityLook:
            City(segment, length);
            break;
        case kBridgeLook:
            Bridge(segment, length);
            break;
        case kDesertLook:
            Desert(segment, length);
            break;
        case kStartLook:
            Start(segment, length, Rgb(0.3f, 0.52f, 0.24f));
            break;
        case kContainerYardLook:
            ContainerYard(segment, length);
            break;
        case kQuayLook:
            Quay(segment, length);
            break;
        case kWarehouseLook:
            Warehouses(segment, length);
            break;
        case kHarbourStartLook:
            Start(segment, length, kDockConcrete);
            break;
        default:
            Road(segment, length, Rgb(0.2f, 0.2f, 0.22f));
            break;
    }
    engine::HideTouchingFaces(segment);
}

void AddStartLineLook(SceneObject& startPoint) {
    constexpr float kLine = 2.5f;
    Block(startPoint, {-kRoadHalfWidth, 0.0f, kLine}, {kRoadHalfWidth, 0.03f, kLine + 0.5f}, kWhite,
          kPaint);
    // The light tree stands off the road on the left, facing the cars: two ambers over a green,
    // set into the board rather than onto it, so that the painter never hides them.
    const float z = kLine + 1.0f;
    constexpr float kX = -5.4f;
    Block(startPoint, {kX - 0.1f, 0.0f, z}, {kX + 0.1f, 2.2f, z + 0.2f}, Rgb(0.2f, 0.2f, 0.22f));
    constexpr Color kAmber = Rgb(1.0f, 0.65f, 0.1f);
    constexpr Color kGreen = Rgb(0.2f, 0.95f, 0.3f);
    float y = 2.2f;
    for (const Color lamp : {kGreen, kAmber, kAmber}) {
        Block(startPoint, {kX - 0.35f, y, z - 0.05f}, {kX + 0.35f, y + 0.14f, z + 0.25f}, kBlack);
        y += 0.14f;
        float x = kX - 0.35f;
        for (const auto& [width, color] :
             {std::pair{0.07f, kBlack}, std::pair{0.24f, lamp}, std::pair{0.08f, kBlack},
              std::pair{0.24f, lamp}, std::pair{0.07f, kBlack}}) {
            Block(startPoint, {x, y, z - 0.05f}, {x + width, y + 0.32f, z + 0.25f}, color);
            x += width;
        }
        y += 0.32f;
    }
    Block(startPoint, {kX - 0.35f, y, z - 0.05f}, {kX + 0.35f, y + 0.14f, z + 0.25f}, kBlack);
    engine::HideTouchingFaces(startPoint);
}

void AddFinishGantryLook(SceneObject& finishPoint) {
    constexpr float kSquare = 0.5f;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 16; ++col) {
            const float x = -kRoadHalfWidth + kSquare * static_cast<float>(col);
            const float z = kSquare * static_cast<float>(row - 1);
            Block(finishPoint, {x, 0.0f, z}, {x + kSquare, 0.03f, z + kSquare},
                  (row + col) % 2 ? kBlack : kWhite, kPaint);
        }
    constexpr Color kFrame = Rgb(0.85f, 0.85f, 0.88f);
    Mirrored(finishPoint, {5.0f, 0.0f, -0.3f}, {5.6f, 7.2f, 0.3f}, kFrame);
    Block(finishPoint, {-5.6f, 7.2f, -0.3f}, {5.6f, 7.6f, 0.3f}, kFrame);
    // The banner between the pillars: two rows of chequers.
    constexpr float kCheck = 0.8f;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 12; ++col) {
            const float x = -4.8f + kCheck * static_cast<float>(col);
            const float y = 5.6f + kCheck * static_cast<float>(row);
            Block(finishPoint, {x, y, -0.25f}, {x + kCheck, y + kCheck, 0.25f},
                  (row + col) % 2 ? kBlack : kWhite);
        }
    engine::HideTouchingFaces(finishPoint);
}

void AddPlayerCarLook(SceneObject& car) {
    constexpr Color kPaintwork = Rgb(1.0f, 0.45f, 0.05f);
    Wheels(car, 1.35f, 0.33f, 0.3f);
    Body(car, {{-2.1f, 2.1f, kPaintwork}}, 0.3f, 0.72f, 0.5f, 0.64f);
    Block(car, {-0.7f, 0.72f, -1.1f}, {0.7f, 1.12f, 0.6f}, kGlass);
    Block(car, {-0.62f, 1.12f, -0.85f}, {0.62f, 1.2f, 0.3f}, kPaintwork);
    // A wing on two struts over the tail.
    Mirrored(car, {0.5f, 0.72f, -1.95f}, {0.6f, 1.0f, -1.8f}, kBlack);
    Block(car, {-0.85f, 1.0f, -2.1f}, {0.85f, 1.07f, -1.7f}, kBlack);
    engine::HideTouchingFaces(car);
}

void AddPoliceCarLook(SceneObject& car) {
    Wheels(car, 1.3f, 0.34f, 0.3f);
    Body(car, {{-2.1f, -0.95f, kBlack}, {-0.95f, 0.85f, kWhite}, {0.85f, 2.1f, kBlack}}, 0.3f, 0.9f,
         0.62f, 0.78f);
    Block(car, {-0.78f, 0.9f, -1.1f}, {0.78f, 1.35f, 0.75f}, kGlass);
    Block(car, {-0.72f, 1.35f, -0.95f}, {0.72f, 1.42f, 0.6f}, kWhite);
    // The light bar: red on the driver's side, blue on the other, on a black base.
    Block(car, {-0.6f, 1.42f, -0.3f}, {0.6f, 1.47f, 0.0f}, kBlack);
    Block(car, {-0.58f, 1.47f, -0.28f}, {-0.02f, 1.6f, -0.02f}, Rgb(1.0f, 0.08f, 0.08f));
    Block(car, {0.02f, 1.47f, -0.28f}, {0.58f, 1.6f, -0.02f}, Rgb(0.1f, 0.3f, 1.0f));
    Block(car, {-0.8f, 0.3f, 2.1f}, {0.8f, 0.6f, 2.25f}, kBlack);
    engine::HideTouchingFaces(car);
}

// Pieces across the car's width, each in its own colour: painted stripes along a panel that stay
// on top in the painter's order, where a stripe laid on the panel could sink under it.
struct Strip {
    float from, to;
    Color color;
};

void Across(SceneObject& car, std::initializer_list<Strip> strips, float bottom, float top,
            float from, float to) {
    for (const Strip& strip : strips)
        Block(car, {strip.from, bottom, from}, {strip.to, top, to}, strip.color);
}

void AddMuscleCarLook(SceneObject& car) {
    constexpr Color kGreen = Rgb(0.05f, 0.3f, 0.17f);
    Wheels(car, 1.4f, 0.36f, 0.3f);
    Body(car, {{-2.1f, 2.1f, kGreen}}, 0.3f, 0.72f, 0.5f, 0.64f);
    // The deck over the whole body in the stripes' five lanes; over the bonnet the middle three
    // rise into the bulge.
    auto lanes = [&](float from, float to, float top, float middleTop) {
        Across(car, {{-0.9f, -0.3f, kGreen}}, 0.72f, top, from, to);
        Across(car, {{-0.3f, -0.12f, kWhite}, {-0.12f, 0.12f, kGreen}, {0.12f, 0.3f, kWhite}},
               0.72f, middleTop, from, to);
        Across(car, {{0.3f, 0.9f, kGreen}}, 0.72f, top, from, to);
    };
    lanes(-2.1f, 0.55f, 0.8f, 0.8f);
    lanes(0.55f, 1.9f, 0.8f, 0.9f);
    lanes(1.9f, 2.1f, 0.8f, 0.8f);
    Block(car, {-0.75f, 0.8f, -0.95f}, {0.75f, 1.18f, 0.45f}, kGlass);
    Across(car,
           {{-0.7f, -0.3f, kGreen},
            {-0.3f, -0.12f, kWhite},
            {-0.12f, 0.12f, kGreen},
            {0.12f, 0.3f, kWhite},
            {0.3f, 0.7f, kGreen}},
           1.18f, 1.26f, -0.8f, 0.3f);
    // A black ducktail over the boot.
    Block(car, {-0.85f, 0.8f, -2.1f}, {0.85f, 0.92f, -1.88f}, kBlack);
    engine::HideTouchingFaces(car);
}

void AddCoupeCarLook(SceneObject& car) {
    constexpr Color kYellow = Rgb(1.0f, 0.82f, 0.08f);
    Wheels(car, 1.25f, 0.32f, 0.28f);
    Body(car, {{-2.1f, 2.1f, kYellow}}, 0.28f, 0.7f, 0.48f, 0.62f);
    // Rounded by steps: a shoulder, a glasshouse reaching back to the hatch, a smaller roof.
    Block(car, {-0.84f, 0.7f, -1.95f}, {0.84f, 0.8f, 1.7f}, kYellow);
    Block(car, {-0.74f, 0.8f, -1.75f}, {0.74f, 1.22f, 0.55f}, kGlass);
    Block(car, {-0.64f, 1.22f, -1.5f}, {0.64f, 1.32f, 0.3f}, kYellow);
    Block(car, {-0.8f, 0.28f, 2.1f}, {0.8f, 0.42f, 2.2f}, kBlack);
    engine::HideTouchingFaces(car);
}

void AddPickupLook(SceneObject& car) {
    constexpr Color kRed = Rgb(0.78f, 0.08f, 0.07f);
    constexpr float kBedFront = -0.3f;
    constexpr float kBedWall = 0.96f;  // low, so that a view from behind sees into the bed
    Wheels(car, 1.35f, 0.42f, 0.45f);
    Body(car, {{-2.1f, 2.1f, kRed}}, 0.45f, 0.8f, 0.55f, 0.72f);
    Block(car, {-0.9f, 0.8f, kBedFront}, {0.9f, 1.08f, 2.1f}, kRed);
    Block(car, {-0.82f, 1.08f, kBedFront + 0.05f}, {0.82f, 1.52f, 0.95f}, kGlass);
    Block(car, {-0.82f, 1.52f, kBedFront + 0.05f}, {0.82f, 1.66f, 0.8f}, kRed);
    // The open bed: a dark floor inside its walls and the tailgate.
    Block(car, {-0.75f, 0.8f, -1.98f}, {0.75f, 0.84f, kBedFront}, Rgb(0.34f, 0.33f, 0.33f));
    Mirrored(car, {0.75f, 0.8f, -2.1f}, {0.9f, kBedWall, kBedFront}, kRed);
    Block(car, {-0.75f, 0.8f, -2.1f}, {0.75f, kBedWall, -1.98f}, kRed);
    // A bumper under the headlamps.
    Block(car, {-0.85f, 0.45f, 2.1f}, {0.85f, 0.55f, 2.22f}, Rgb(0.7f, 0.7f, 0.72f));
    engine::HideTouchingFaces(car);
}

void AddRoadsterLook(SceneObject& car) {
    constexpr Color kSilver = Rgb(0.78f, 0.8f, 0.84f);
    constexpr Color kLeather = Rgb(0.45f, 0.1f, 0.08f);
    constexpr float kCockpitRear = -1.05f;
    constexpr float kCockpitFront = 0.15f;
    constexpr float kSill = 0.72f;
    Wheels(car, 1.3f, 0.31f, 0.26f);
    Body(car, {{-2.1f, 2.1f, kSilver}}, 0.26f, 0.5f, 0.34f, 0.46f);
    // The upper body round the open cockpit, whose floor is the interior's dark leather.
    Block(car, {-0.9f, 0.5f, kCockpitFront}, {0.9f, 0.64f, 2.1f}, kSilver);
    Block(car, {-0.9f, 0.5f, -2.1f}, {0.9f, 0.64f, kCockpitRear}, kSilver);
    Mirrored(car, {kSill, 0.5f, kCockpitRear}, {0.9f, 0.64f, kCockpitFront}, kSilver);
    Block(car, {-kSill, 0.5f, kCockpitRear}, {kSill, 0.54f, kCockpitFront}, kLeather);
    Mirrored(car, {0.12f, 0.54f, -0.75f}, {0.62f, 0.64f, -0.2f}, kLeather);
    Mirrored(car, {0.12f, 0.54f, -0.95f}, {0.62f, 0.95f, -0.75f}, kLeather);
    // Roll hoops on the deck behind the seats, and the windscreen on the front deck.
    Mirrored(car, {0.17f, 0.64f, kCockpitRear - 0.1f}, {0.57f, 1.0f, kCockpitRear}, kSilver);
    Block(car, {-0.74f, 0.64f, kCockpitFront}, {0.74f, 0.95f, kCockpitFront + 0.08f}, kGlass);
    engine::HideTouchingFaces(car);
}

// How far above the flying prop's point the helicopter is drawn.
constexpr float kHelicopterLift = 7.0f;

void AddHelicopterLook(SceneObject& flier) {
    // The prop flies to a point 4 m over the start line; drawn that low it would hover in the
    // cameras' upper edge over the race's progress line, so the machine sits above its pivot.
    SceneObject& heli =
        Turned(flier, {0.0f, kHelicopterLift, 0.0f}, engine::Quaternion::Identity());
    constexpr Color kBody = Rgb(0.1f, 0.16f, 0.36f);
    constexpr Color kMetal = Rgb(0.3f, 0.3f, 0.32f);
    Mirrored(heli, {0.7f, 0.0f, -1.4f}, {0.8f, 0.1f, 1.6f}, kMetal);
    Mirrored(heli, {0.7f, 0.1f, -0.8f}, {0.8f, 0.5f, -0.65f}, kMetal);
    Mirrored(heli, {0.7f, 0.1f, 0.8f}, {0.8f, 0.5f, 0.95f}, kMetal);
    // The cabin in three layers round a white band, the glass nose in front.
    Block(heli, {-0.8f, 0.5f, -1.5f}, {0.8f, 1.0f, 1.0f}, kBody);
    Block(heli, {-0.8f, 1.0f, -1.5f}, {0.8f, 1.2f, 1.0f}, kWhite);
    Block(heli, {-0.8f, 1.2f, -1.5f}, {0.8f, 2.0f, 1.0f}, kBody);
    Block(heli, {-0.7f, 0.6f, 1.0f}, {0.7f, 1.8f, 2.0f}, kGlass);
    Block(heli, {-0.22f, 1.3f, -5.2f}, {0.22f, 1.7f, -1.5f}, kBody);
    Block(heli, {-0.06f, 1.7f, -5.3f}, {0.06f, 2.7f, -4.7f}, kBody);
    Block(heli, {0.06f, 1.9f, -5.15f}, {0.1f, 2.9f, -4.95f}, kMetal);
    Block(heli, {-0.12f, 2.0f, -0.35f}, {0.12f, 2.35f, -0.1f}, kMetal);
    // Two blades across each other, turned off the body's axes; the second in two halves, so
    // that no two boxes share space.
    SceneObject& rotor =
        Turned(heli, {0.0f, 2.4f, -0.22f}, engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Block(rotor, {-4.0f, -0.03f, -0.15f}, {4.0f, 0.03f, 0.15f}, kBlack);
    Block(rotor, {-0.15f, -0.03f, -4.0f}, {0.15f, 0.03f, -0.15f}, kBlack);
    Block(rotor, {-0.15f, -0.03f, 0.15f}, {0.15f, 0.03f, 4.0f}, kBlack);
    engine::HideTouchingFaces(rotor);
    engine::HideTouchingFaces(heli);
}

}  // namespace game

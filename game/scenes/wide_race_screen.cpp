#include "game/scenes/wide_race_screen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/scenes/race_screen.h"
#include "game/scenes/ui_build.h"

namespace game {
namespace {

using ui::Place;

struct WideSpot {
    const char* name;
    Place place;
};

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// The car stands in the middle of the window, from 0.45 to 0.6 of its height: the countdown and
// the judgements sit below it, between the drive buttons, by fractions of the height as in a
// portrait window.
const WideSpot kRaceSpots[] = {
    {"RaceProgress", Place::At({0.5f, 1.0f}, {0.0f, -170.0f}, {1040.0f, 300.0f})},
    // Below the launch banner, which comes up while the count's zero still stands.
    {"LaunchCountdown", Place::At({0.5f, 0.15f}, {}, {900.0f, 240.0f})},
    {"LaunchBanner", Place::At({0.5f, 0.33f}, {}, {1000.0f, 190.0f})},
    {"ShiftLabel", Place::At({0.5f, 0.17f}, {}, {640.0f, 120.0f})},
    {"FinishBanner", Place::At({0.5f, 0.3f}, {}, {860.0f, 230.0f})},
    {"ThrottleButton", Place::At({0.0f, 0.0f}, {260.0f, 190.0f}, {440.0f, 300.0f})},
    {"UpshiftButton", Place::At({1.0f, 0.0f}, {-260.0f, 190.0f}, {440.0f, 300.0f})},
    {"Tachometer", Place::At({1.0f, 0.0f}, {-260.0f, 595.0f}, {440.0f, 440.0f})},
    {kStartMenu, Place::At({0.5f, 0.0f}, {0.0f, 170.0f}, {960.0f, 300.0f})},
};

// The results: who won and by how much on the left, the stage-complete moment over them; on
// the right the pay, then the buttons.
const WideSpot kResultSpots[] = {
    {"ResultsCard", Place::At(kCentre, {}, {1960.0f, 900.0f})},
    {"Headline", Place::At(kCentre, {-470.0f, 320.0f}, {900.0f, 180.0f})},
    {"Margin", Place::At(kCentre, {-470.0f, 185.0f}, {700.0f, 100.0f})},
    {"NewBest", Place::At(kCentre, {-470.0f, 95.0f}, {700.0f, 90.0f})},
    {"Result1", Place::At(kCentre, {-470.0f, -70.0f}, {900.0f, 160.0f})},
    {"Result2", Place::At(kCentre, {-470.0f, -240.0f}, {900.0f, 160.0f})},
    {"StageComplete", Place::At(kCentre, {-480.0f, 40.0f}, {940.0f, 720.0f})},
    // The portrait card made smaller, its lines as tall as the slip's.
    {"PayCard", Place::At(kCentre, {480.0f, 290.0f}, {1000.0f, 430.0f}).Scaled(0.62f)},
    {"TryAgainButton", Place::At(kCentre, {160.0f, 0.0f}, {290.0f, 180.0f})},
    {"RacesButton", Place::At(kCentre, {480.0f, 0.0f}, {290.0f, 180.0f})},
    {"NextButton", Place::At(kCentre, {800.0f, 0.0f}, {290.0f, 180.0f})},
#ifdef __EMSCRIPTEN__
    {"TimeSlipButton", Place::At(kCentre, {480.0f, -230.0f}, {880.0f, 160.0f})},
#else
    {"TimeSlipButton", Place::At(kCentre, {250.0f, -230.0f}, {420.0f, 160.0f})},
    {"WatchReplayButton", Place::At(kCentre, {710.0f, -230.0f}, {420.0f, 160.0f})},
#endif
};

// The slip as tall as the wide room: its title and close button on the left, the names and
// columns on the right.
const WideSpot kSlipSpots[] = {
    {"TimeSlip", Place::At(kCentre, {}, {1900.0f, 1000.0f})},
    {"SlipTitle", Place::At(kCentre, {-620.0f, 150.0f}, {560.0f, 140.0f})},
    {"CloseSlipButton", Place::At(kCentre, {-620.0f, -250.0f}, {500.0f, 150.0f})},
};

// An element that keeps its portrait width and its place across, moved right by dx, to a new
// height y, and to a new size up the screen unless that is 0.
struct MovedSpot {
    const char* name;
    float dx;
    float y;
    float height;
};

// The slip's names and columns line up as in a portrait window, from just under its top.
const MovedSpot kSlipColumns[] = {
    {"PlayerName", 400.0f, 440.0f, 0.0f},     {"OpponentName", 400.0f, 440.0f, 0.0f},
    {"SlipLabels", 400.0f, -50.0f, 880.0f},   {"SlipPlayer", 400.0f, -50.0f, 880.0f},
    {"SlipOpponent", 400.0f, -50.0f, 880.0f},
};

void NotFound(const char* name) {
    engine::Log::Warning(std::string("[Layout] The race screen has no ") + name +
                         " to place in a wide window");
}

template <size_t N>
void PlaceAll(engine::Scene& scene, const WideSpot (&spots)[N]) {
    for (const WideSpot& spot : spots) {
        if (engine::SceneObject* element = scene.Find(spot.name))
            ui::PlaceWhenWide(*element, spot.place);
        else
            NotFound(spot.name);
    }
}

}  // namespace

void PlaceRaceScreenWhenWide(engine::Scene& scene) {
    PlaceAll(scene, kRaceSpots);
    PlaceAll(scene, kResultSpots);
    PlaceAll(scene, kSlipSpots);
    for (const MovedSpot& spot : kSlipColumns) {
        engine::SceneObject* element = scene.Find(spot.name);
        if (!element) {
            NotFound(spot.name);
            continue;
        }
        Place wide = ui::PlaceOf(*element);
        wide.position = {wide.position.x + spot.dx, spot.y};
        if (spot.height > 0.0f) wide.size.y = spot.height;
        ui::PlaceWhenWide(*element, wide);
    }
}

}  // namespace game

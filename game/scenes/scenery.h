#pragma once

#include "engine/core/scene_object.h"

namespace game {

/// Road presets, in the order the gameplay scene lays its recycled segments out.
inline constexpr int kCityLook = 0;    ///< towers with rows of windows, pavements, street lamps
inline constexpr int kBridgeLook = 1;  ///< a steel truss over water on concrete piers
inline constexpr int kDesertLook = 2;  ///< sand, dunes, cacti and far red mesas
/// Racing kerbs and grandstands round the starting grid, which it takes to lie halfway along the
/// segment, and a pad for the helicopter 14 units left of the road and 6 behind the grid.
inline constexpr int kStartLook = 3;
inline constexpr int kContainerYardLook = 4;  ///< stacked containers, a gantry crane, floodlights
inline constexpr int kQuayLook = 5;  ///< bollards along a dock basin, a moored ship, a quay crane
inline constexpr int kWarehouseLook = 6;  ///< long dock sheds with lit windows and loading doors
/// The start's kerbs, stands and pad on a dock's concrete instead of grass.
inline constexpr int kHarbourStartLook = 7;

/// Dresses a road segment that runs length units along its local +z from its origin: the road
/// with its lane markings and edges, and the scenery of the preset (a k...Look value; any other
/// number gets the bare road). The look is made of BoxVisuals, some on child objects.
void AddRoadSegmentLook(engine::SceneObject& segment, float length, int preset);
/// A white line across the road 2.5 units ahead of the object, just ahead of the noses of cars
/// standing at it, and a tree of start lights beside the road on the left.
void AddStartLineLook(engine::SceneObject& startPoint);
/// A gantry over the road with a chequered banner, and a chequered line across the road at the
/// object.
void AddFinishGantryLook(engine::SceneObject& finishPoint);
/// A low orange sports car, 1.8 x 1.25 x 4.2 over the car's origin at road level, nose to +z.
void AddPlayerCarLook(engine::SceneObject& car);
/// A black and white police saloon with a red and blue light bar, 1.8 x 1.6 x 4.2, nose to +z.
void AddPoliceCarLook(engine::SceneObject& car);
/// A long, low dark green coupe with twin white stripes over a bulging bonnet, 1.8 x 1.26 x 4.2.
void AddMuscleCarLook(engine::SceneObject& car);
/// A short-nosed, rounded yellow hatchback with a long glasshouse, 1.8 x 1.32 x 4.2.
void AddCoupeCarLook(engine::SceneObject& car);
/// A tall red pickup truck with an open bed behind its cab, 1.8 x 1.66 x 4.2.
void AddPickupLook(engine::SceneObject& car);
/// A very low silver two-seater with an open cockpit, its seats and roll hoops in view,
/// 1.8 x 1.0 x 4.2.
void AddRoadsterLook(engine::SceneObject& car);
/// A dark blue helicopter standing on its skids at the object, nose to +z, rotor 8 across.
void AddHelicopterLook(engine::SceneObject& heli);

}  // namespace game

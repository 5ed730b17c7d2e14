#pragma once
// The garage's studio behind the menu, made as meshes so that it needs no
// lights of its own to read: an infinity cove (a floor that curves up into a
// round wall) with its light baked into the vertex colours, brightest in a
// pool round the car and in a band behind it, so that a black car stands out
// as well as a white one; the turntable and its ring of lamps; and the soft
// shadow a car leaves on the floor, the same at every graphics level.
//
// Names: "showroom/studio" (draw self-lit), "showroom/turntable",
// "showroom/turntable-lamps" (self-lit), "showroom/shadow" (an ellipse of
// radius 1, dark in the middle and clear at the edge: scale it to the car).

#include <memory>
#include <string>

#include "engine/core/mesh.h"

namespace game::world {

// Null for another name.
std::shared_ptr<engine::Mesh> showroomMesh(const std::string& name);

}  // namespace game::world

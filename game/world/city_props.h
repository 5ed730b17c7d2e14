#pragma once
// The city's destructible props: what each kind looks like, how big and heavy
// it is (light enough to fly when the car smashes through it), the tag its
// kind carries, and the pieces of its broken version. The parked cars that
// are smashed too come from the car looks. Meshes by name: "city/<model>",
// "city/<model>-piece<k>" and the target marker "city/marker".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/mesh.h"

namespace game::world {

struct PropPiece {
    engine::Vec3 centre;  // in the prop's space
    engine::Vec3 size;
    engine::Color color;
    bool shard = false;  // a thin wedge of glass, not a box
};

struct PropKind {
    const char* model;              // "barrel"
    const char* tag;                // "BarrelProp"
    engine::Vec3 size;              // of its collider, standing on the ground
    float mass;                     // kg
    bool round;                     // an upright cylinder of the size's width
    std::vector<PropPiece> pieces;  // the broken version; none for props knocked away whole
};

// Every prop kind but the parked car.
const std::vector<PropKind>& cityPropKinds();
const PropKind* cityPropKind(const std::string& tag);

// A generated mesh of the city's props, or null for a name that means nothing.
std::shared_ptr<engine::Mesh> cityPropMesh(const std::string& name);

}  // namespace game::world

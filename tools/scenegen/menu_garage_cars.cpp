// STAND-IN car models of the garage, built from boxes and cylinders until the
// world content's car models land: eight silhouettes after the cars' names (a
// compact rally coupe, an off-road pickup, a grand tourer, a long-nosed
// coupe, a low hypercar with a wing, a muscle car, a wedge supercar, a family
// crossover), each in police livery with its light bar. addGarageCar is the
// one place to swap.

#include <algorithm>

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

namespace {

struct Shape {
    float length, width;          // body, metres
    float sill, belt;             // bottom and top of the lower body
    float roof;                   // top of the cabin
    float cabinFront, cabinBack;  // z of the windscreen base and the rear window base
    float noseDrop;               // how far the bonnet falls toward the nose
    float wheel;                  // radius
    float wheelBase;
    bool dark;              // black body (else white)
    bool wing, scoop, bed;  // rear wing, bonnet scoop, open pickup bed
};

// Index = the garage's car index.
constexpr Shape kShapes[8] = {
    {3.9f, 1.80f, 0.28f, 0.86f, 1.36f, 0.55f, -1.05f, 0.10f, 0.33f, 2.45f, false, false, false, false},
    {5.3f, 2.05f, 0.55f, 1.28f, 1.95f, 0.70f, -0.55f, 0.05f, 0.46f, 3.30f, true, false, false, true},
    {4.7f, 1.92f, 0.26f, 0.84f, 1.30f, 0.20f, -1.45f, 0.14f, 0.35f, 2.80f, false, false, false, false},
    {4.7f, 1.96f, 0.24f, 0.80f, 1.22f, -0.10f, -1.55f, 0.18f, 0.35f, 2.70f, true, false, false, false},
    {4.7f, 2.00f, 0.20f, 0.70f, 1.12f, 0.45f, -0.95f, 0.22f, 0.34f, 2.70f, false, true, false, false},
    {5.0f, 1.95f, 0.28f, 0.92f, 1.38f, 0.10f, -1.35f, 0.04f, 0.36f, 2.95f, true, false, true, false},
    {4.5f, 2.04f, 0.20f, 0.74f, 1.10f, 0.70f, -0.75f, 0.34f, 0.34f, 2.65f, false, true, false, false},
    {4.9f, 1.92f, 0.40f, 1.02f, 1.70f, 0.85f, -2.05f, 0.10f, 0.38f, 2.90f, false, false, false, false},
};

Object& part(Object& parent, const std::string& name, const std::string& mesh, const std::string& material,
             engine::Vec3 at, engine::Vec3 size, engine::Vec3 turn = {0, 0, 0}) {
    Object& o = parent.child(name).position(at).scale(size).rotation(turn);
    o.add("MeshRenderer").set("mesh", asset("builtin:" + mesh)).set("material", asset(material));
    return o;
}

}  // namespace

void addGarageCar(Object& parent, int car) {
    const Shape& s = kShapes[car];
    const std::string body = s.dark ? "materials/garage/police_black" : "materials/footage/police_white";
    const std::string panel = s.dark ? "materials/footage/police_white" : "materials/garage/police_navy";
    const float half = s.length / 2;
    const float lowH = s.belt - s.sill;
    // Lower body, with the bonnet dropping toward the nose.
    part(parent, "Body", "cube", body, {0, s.sill + lowH / 2, -0.1f}, {s.width, lowH, s.length - 0.2f});
    part(parent, "Nose", "cube", body, {0, s.sill + (lowH - s.noseDrop) / 2, half - 0.35f},
         {s.width - 0.04f, lowH - s.noseDrop, 0.7f});
    // The livery: a panel along each side and on the doors.
    for (float side : {-1.0f, 1.0f})
        part(parent, side < 0 ? "PanelL" : "PanelR", "cube", panel,
             {side * (s.width / 2 + 0.005f), s.sill + lowH * 0.45f, (s.cabinFront + s.cabinBack) / 2},
             {0.02f, lowH * 0.42f, (s.cabinFront - s.cabinBack) + 0.5f});
    // Cabin: glass with a roof of the body colour.
    const float cabinLen = s.cabinFront - s.cabinBack;
    const float cabinH = s.roof - s.belt;
    part(parent, "Cabin", "cube", "materials/footage/tinted_glass",
         {0, s.belt + cabinH / 2 - 0.02f, (s.cabinFront + s.cabinBack) / 2}, {s.width - 0.22f, cabinH, cabinLen});
    part(parent, "Roof", "cube", body, {0, s.roof - 0.02f, (s.cabinFront + s.cabinBack) / 2 - 0.05f},
         {s.width - 0.26f, 0.06f, cabinLen * 0.72f});
    if (s.bed) {
        part(parent, "Bed", "cube", "materials/footage/tyre", {0, s.belt + 0.01f, (s.cabinBack - half) / 2},
             {s.width - 0.24f, 0.04f, half + s.cabinBack - 0.25f});
    }
    if (s.wing) {
        part(parent, "Wing", "cube", body, {0, s.belt + 0.38f, -half + 0.28f}, {s.width - 0.1f, 0.05f, 0.42f},
             {-8, 0, 0});
        for (float x : {-0.55f, 0.55f})
            part(parent, x < 0 ? "WingPostL" : "WingPostR", "cube", body, {x, s.belt + 0.18f, -half + 0.3f},
                 {0.06f, 0.36f, 0.16f});
    }
    if (s.scoop)
        part(parent, "Scoop", "cube", "materials/garage/police_black", {0, s.belt + 0.06f, half - 1.1f},
             {0.7f, 0.12f, 0.9f});
    // The light bar on the roof: red left, blue right.
    const float barY = s.roof + 0.06f, barZ = (s.cabinFront + s.cabinBack) / 2 - 0.1f;
    part(parent, "LightBarBase", "cube", "materials/garage/police_black", {0, barY - 0.02f, barZ},
         {std::min(1.3f, s.width - 0.4f), 0.05f, 0.3f});
    part(parent, "LightRed", "cube", "materials/footage/siren_red", {-0.3f, barY + 0.05f, barZ}, {0.56f, 0.12f, 0.26f});
    part(parent, "LightBlue", "cube", "materials/footage/siren_blue", {0.3f, barY + 0.05f, barZ},
         {0.56f, 0.12f, 0.26f});
    // Lights front and back.
    for (float x : {-1.0f, 1.0f}) {
        const float lx = x * (s.width / 2 - 0.3f);
        part(parent, x < 0 ? "HeadL" : "HeadR", "cube", "materials/garage/headlight",
             {lx, s.sill + lowH - s.noseDrop - 0.1f, half - 0.01f}, {0.42f, 0.1f, 0.04f});
        part(parent, x < 0 ? "TailL" : "TailR", "cube", "materials/garage/taillight",
             {lx, s.belt - 0.14f, -half + 0.09f}, {0.46f, 0.12f, 0.04f});
    }
    // Wheels: tyres with bright rims, standing on the ground (y = 0).
    int k = 0;
    for (float z : {s.wheelBase / 2, -s.wheelBase / 2})
        for (float x : {-1.0f, 1.0f}) {
            const std::string n = std::to_string(k++);
            const float wx = x * (s.width / 2 - 0.1f);
            part(parent, "Tyre" + n, "cylinder", "materials/footage/tyre", {wx, s.wheel, z},
                 {s.wheel * 2, 0.14f, s.wheel * 2}, {0, 0, 90});
            part(parent, "Rim" + n, "cylinder", "materials/garage/rim", {wx + x * 0.02f, s.wheel, z},
                 {s.wheel * 1.25f, 0.14f, s.wheel * 1.25f}, {0, 0, 90});
        }
}

}  // namespace scenegen::menu

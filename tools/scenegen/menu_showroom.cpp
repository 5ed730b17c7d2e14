// The showroom behind the menu: a night garage with a turntable that turns
// the shown car, the orbit camera around it, and red and blue police lights
// flashing on the walls.

#include <string>
#include <vector>

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

namespace {

Object& solid(Object& parent, const std::string& name, const std::string& mesh, const std::string& material,
              engine::Vec3 at, engine::Vec3 size, engine::Vec3 turn = {0, 0, 0}) {
    Object& o = parent.child(name).position(at).scale(size).rotation(turn);
    o.add("MeshRenderer").set("mesh", asset("builtin:" + mesh)).set("material", asset(material));
    return o;
}

constexpr float kFloor = -0.16f;  // where CarSelectionYTrans puts the cars

}  // namespace

void addShowroom(Scene& scene, Menu& m) {
    scene.root("Environment")
        .add("RenderEnvironment")
        .set("skybox", asset("builtin:sky-night"))
        .set("ambientLight", color({0.42f, 0.46f, 0.6f, 1}))
        .set("fogColor", "#070b1a")
        .set("fogDensity", 0.02f);

    Object& room = scene.root("Showroom");
    solid(room, "Floor", "plane", "materials/garage/floor", {0, kFloor - 0.01f, 0}, {8, 1, 8});
    solid(room, "BackWall", "cube", "materials/garage/wall", {0, 4, 14}, {40, 10, 0.5f});
    for (float x : {-14.0f, 14.0f})
        solid(room, x < 0 ? "WallL" : "WallR", "cube", "materials/garage/wall", {x, 4, 0}, {0.5f, 10, 40});
    // Neon strips along the back wall, and the police lights that flash.
    solid(room, "StripRed", "cube", "materials/garage/neon_red", {-5, 2.4f, 13.7f}, {8, 0.12f, 0.1f});
    solid(room, "StripBlue", "cube", "materials/garage/neon_blue", {5, 2.4f, 13.7f}, {8, 0.12f, 0.1f});
    Object& lights = room.child("PoliceLights");
    Object& blue = lights.child("LightBlue");
    blue.child("Lamp")
        .position({6, 3.2f, 3})
        .add("Light")
        .set("type", 1)
        .set("color", color(ui::palette::kPoliceBlue))
        .set("intensity", 3.0f)
        .set("range", 14.0f);
    solid(blue, "Glow", "sphere", "materials/garage/neon_blue", {9, 3.6f, 11}, {0.5f, 0.5f, 0.5f});
    Object& red = lights.child("RedBlue").active(false);
    red.child("Lamp")
        .position({-6, 3.2f, 3})
        .add("Light")
        .set("type", 1)
        .set("color", color(ui::palette::kPoliceRed))
        .set("intensity", 3.0f)
        .set("range", 14.0f);
    solid(red, "Glow", "sphere", "materials/garage/neon_red", {-9, 3.6f, 11}, {0.5f, 0.5f, 0.5f});
    lights.add("PoliceLights")
        .set("LightBlue", ref("Showroom/PoliceLights/LightBlue"))
        .set("RedBlue", ref("Showroom/PoliceLights/RedBlue"));
    // A soft key light from the front and a cool rim from behind.
    room.child("KeyLight")
        .rotation({38, 152, 0})
        .add("Light")
        .set("type", 0)
        .set("intensity", 1.8f)
        .set("color", "#dfe7ff")
        .set("shadows", 2);
    room.child("FillLight")
        .position({0, 4.5f, 4})
        .add("Light")
        .set("type", 1)
        .set("intensity", 2.4f)
        .set("range", 12.0f)
        .set("color", "#cfd8ff");
    room.child("RimLight")
        .position({0, 3.5f, -5})
        .add("Light")
        .set("type", 1)
        .set("intensity", 2.0f)
        .set("range", 10.0f)
        .set("color", "#9fb8ff");

    // The turntable turns the car (about its own down axis: clockwise from above).
    Object& table = room.child("Turntable").position({0, kFloor, 0});
    solid(table, "Disc", "cylinder", "materials/garage/turntable", {0, -0.04f, 0}, {7, 0.04f, 7});
    solid(table, "Rim", "cylinder", "materials/garage/ring_blue", {0, -0.05f, 0}, {7.2f, 0.03f, 7.2f});
    table.add("MenuCarRotation").set("speed", 14.0f);
    std::vector<std::string> cars;
    for (int k = 0; k < 8; ++k) {
        const std::string name = "SelectCar" + std::to_string(k + 1);
        Object& car = table.child(name).active(k == 0);
        car.add("CarSelectionYTrans");
        addGarageCar(car, k, "Showroom/Turntable/" + name);
        m.field(name, ref("Showroom/Turntable/" + name));
        cars.push_back("Showroom/Turntable/" + name);
    }
    table.add("ShowroomCar").set("cars", refs(cars)).set("garagePanel", ref(std::string(kRoot) + "/SelectCarPanel"));

    // The camera orbits slowly the other way, a little above the car.
    Object& target = room.child("CameraTarget").position({0, 0.7f, 0}).rotation({0, 200, 0});
    target.add("MenuCamRotation").set("speed", -5.0f);
    Object& camera = scene.root("Main Camera").tag("MainCamera").position({3.93f, 1.7f, 10.81f});
    camera.add("Camera").set("clearFlags", 0).set("fieldOfView", 42.0f).set("farClipPlane", 120.0f);
    camera.add("AudioListener");
    camera.add("SmoothFollowMenu")
        .set("target", ref("Showroom/CameraTarget:Transform"))
        .set("distance", 11.5f)
        .set("height", 1.0f)
        .set("rotationDamping", 3.0f)
        .set("heightDamping", 2.0f);
}

}  // namespace scenegen::menu

// The showroom behind the menu: a round studio with its light baked in, a
// turntable that turns the shown car with a soft shadow under it, the orbit
// camera round it with its key, fill and rim lights, and red and blue police
// lights flashing on the car.

#include <string>
#include <vector>

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

namespace {

constexpr float kFloor = -0.16f;  // where CarSelectionYTrans puts the cars

}  // namespace

void addShowroom(Scene& scene, Menu& m) {
    scene.root("Environment")
        .add("RenderEnvironment")
        .set("skybox", asset("builtin:sky-night"))
        .set("ambientLight", color({0.30f, 0.33f, 0.44f, 1}))
        .set("fog", false);

    // A round studio: the floor curves up into the wall all round, so that the
    // orbiting camera always sees the same lit backdrop behind the car.
    Object& room = scene.root("Showroom");
    room.child("Studio")
        .position({0, kFloor - 0.01f, 0})
        .add("ModelMesh")
        .set("model", "showroom/studio")
        .set("surface", "beacon")
        .set("castShadows", false);
    // Red and blue police lights that wash the car and the turntable in turn.
    Object& lights = room.child("PoliceLights");
    Object& blue = lights.child("LightBlue");
    blue.child("Lamp")
        .position({5.5f, 2.6f, 2})
        .add("Light")
        .set("type", 1)
        .set("color", color(ui::palette::kPoliceBlue))
        .set("intensity", 2.2f)
        .set("range", 11.0f);
    Object& red = lights.child("RedBlue").active(false);
    red.child("Lamp")
        .position({-5.5f, 2.6f, 2})
        .add("Light")
        .set("type", 1)
        .set("color", color(ui::palette::kPoliceRed))
        .set("intensity", 2.2f)
        .set("range", 11.0f);
    lights.add("PoliceLights")
        .set("LightBlue", ref("Showroom/PoliceLights/LightBlue"))
        .set("RedBlue", ref("Showroom/PoliceLights/RedBlue"));

    // The turntable turns the car (about its own down axis: clockwise from above).
    Object& table = room.child("Turntable").position({0, kFloor, 0});
    Object& disc = table.child("Disc");
    disc.add("ModelMesh").set("model", "showroom/turntable").set("surface", "matte").set("castShadows", false);
    disc.child("Lamps")
        .add("ModelMesh")
        .set("model", "showroom/turntable-lamps")
        .set("surface", "beacon")
        .set("castShadows", false);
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

    // The camera orbits slowly the other way, a little above the car. The
    // key, fill and rim lights go round with it, so that every side of the
    // turning car is lit the same way: the key from above the camera's left,
    // a soft fill from its right, and two rims from behind the car that draw
    // its outline against the backdrop.
    Object& target = room.child("CameraTarget").position({0, 0.42f, 0}).rotation({0, 200, 0});
    target.add("MenuCamRotation").set("speed", -5.0f);
    target.child("KeyLight")
        .rotation({38, 32, 0})
        .add("Light")
        .set("type", 0)
        .set("intensity", 1.6f)
        .set("color", "#f2f4ff")
        .set("shadows", 2);
    target.child("FillLight")
        .position({3.8f, 1.4f, -4.5f})
        .add("Light")
        .set("type", 1)
        .set("intensity", 1.3f)
        .set("range", 14.0f)
        .set("color", "#c9d6ff");
    for (float side : {-1.0f, 1.0f})
        target.child(side < 0 ? "RimLeft" : "RimRight")
            .position({side * 3.2f, 2.4f, 3.6f})
            .add("Light")
            .set("type", 1)
            .set("intensity", 3.2f)
            .set("range", 9.0f)
            .set("color", "#dfe8ff");
    Object& camera = scene.root("Main Camera").tag("MainCamera").position({2.9f, 1.4f, 8.1f});
    camera.add("Camera").set("clearFlags", 0).set("fieldOfView", 42.0f).set("farClipPlane", 60.0f);
    camera.add("AudioListener");
    camera.add("SmoothFollowMenu")
        .set("target", ref("Showroom/CameraTarget:Transform"))
        .set("distance", 8.6f)
        .set("height", 1.0f)
        .set("rotationDamping", 3.0f)
        .set("heightDamping", 2.0f);
}

}  // namespace scenegen::menu

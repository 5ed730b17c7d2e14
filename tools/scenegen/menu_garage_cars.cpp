// The garage's car models: the world's eight police cars (their bodies,
// wheels and light bars, the same meshes the gameplay scenes drive), without
// the physics and the driving parts, standing on the turntable.

#include <string>

#include "game/world/asset_names.h"
#include "game/world/car_models.h"
#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

namespace names = game::world::asset_names;

namespace {

Object& model(Object& parent, const std::string& name, const std::string& mesh, const std::string& surface,
              engine::Vec3 at) {
    Object& o = parent.child(name).position(at);
    o.add("ModelMesh").set("model", mesh).set("surface", surface);
    return o;
}

}  // namespace

void addGarageCar(Object& parent, int car, const std::string& path) {
    const game::world::CarShape& s = game::world::policeCarShape(car);
    Object& body = model(parent, "Body", names::police(car, "body"), "paint", {0, 0, 0});
    model(body, "Glass", names::police(car, "glass"), "glass", {0, 0, 0});
    model(body, "Lamps", names::police(car, "lamps"), "beacon", {0, 0, 0}).set("ModelMesh", "castShadows", false);
    // Its soft shadow on the floor, a little larger than the car.
    parent.child("Shadow")
        .position({0, 0.006f, 0})
        .scale({s.width() * 0.62f, 1, s.length() * 0.58f})
        .add("ModelMesh")
        .set("model", "showroom/shadow")
        .set("surface", "contact-shadow")
        .set("castShadows", false);
    int k = 0;
    for (float z : {s.wheelBase / 2, -s.wheelBase / 2})
        for (float x : {-s.track / 2, s.track / 2})
            model(parent, "Wheel" + std::to_string(k++), names::police(car, "wheel"), "matte", {x, s.wheelRadius, z});
    // The light bar flashes blue and red, as on the road.
    Object& bar = model(parent, "LightBar", names::police(car, "lightbar"), "matte", {0, s.roofHeight(), s.roofZ()});
    for (int side : {-1, 1}) {
        const bool blue = side < 0;
        Object& lamp = model(bar, blue ? "Blue" : "Red", names::lens(blue ? "blue" : "red"),
                             blue ? "glow-blue" : "glow-red", {side * 0.3f, 0.1f, 0});
        lamp.set("ModelMesh", "castShadows", false);
        lamp.add("Light")
            .set("type", 1)
            .set("color", color(blue ? engine::Color{0.2f, 0.35f, 1.0f, 1} : engine::Color{1.0f, 0.1f, 0.08f, 1}))
            .set("range", 6.0f)
            .set("intensity", 1.6f);
        if (!blue) lamp.active(false);
    }
    bar.add("PoliceLights").set("LightBlue", ref(path + "/LightBar/Blue")).set("RedBlue", ref(path + "/LightBar/Red"));
}

}  // namespace scenegen::menu

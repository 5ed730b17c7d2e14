// PLACEHOLDER world of the city scene, to be replaced by the world content
// (city, levels, traffic): a flat ground, a sun, a fixed
// camera, the 30 spawn points, a few reset points, a plain police car as every
// car template, and empty objects for everything the level controller
// switches, so that every mode and level can be played through.

#include <string>

#include "tools/scenegen/scenes.h"

namespace scenegen {

namespace {

std::string n(const std::string& base, int i) { return base + std::to_string(i); }

// A box or another built-in mesh with a material: the stand-in's geometry.
Object& solid(Object& parent, const std::string& name, const std::string& mesh, const std::string& material,
              engine::Vec3 at, engine::Vec3 size) {
    Object& o = parent.child(name).position(at).scale(size);
    o.add("MeshRenderer").set("mesh", asset("builtin:" + mesh)).set("material", asset("materials/footage/" + material));
    return o;
}

// A drivable box with the player car's components: enough for the HUD, the
// scorers and the nitro to find what they look for.
void definePlaceholderCar(Scene& scene) {
    Object& car = scene.prefab("PlaceholderPoliceCar").tag("Player");
    car.add("Rigidbody").set("mass", 1350.0f);
    car.child("Body").position({0, 0.7f, 0}).add("BoxCollider").set("size", vec(1.8f, 0.9f, 4.2f));
    // White body, blue doors, a dark cabin and the light bar on its roof.
    Object& look = car.child("Look");
    solid(look, "Shell", "cube", "police_white", {0, 0.62f, 0}, {1.8f, 0.6f, 4.2f});
    solid(look, "Doors", "cube", "police_blue", {0, 0.6f, -0.1f}, {1.84f, 0.3f, 1.9f});
    solid(look, "Cabin", "cube", "tinted_glass", {0, 1.12f, -0.25f}, {1.5f, 0.45f, 2.1f});
    solid(look, "Roof", "cube", "police_white", {0, 1.36f, -0.3f}, {1.46f, 0.06f, 1.7f});
    solid(look, "LightRed", "cube", "siren_red", {-0.35f, 1.46f, -0.2f}, {0.62f, 0.14f, 0.3f});
    solid(look, "LightBlue", "cube", "siren_blue", {0.35f, 1.46f, -0.2f}, {0.62f, 0.14f, 0.3f});
    struct Wheel {
        const char* name;
        float x, z;
        bool front;
    };
    for (const Wheel& w : {Wheel{"Wheel_FL", -0.775f, 1.3f, true}, Wheel{"Wheel_FR", 0.775f, 1.3f, true},
                           Wheel{"Wheel_RL", -0.775f, -1.3f, false}, Wheel{"Wheel_RR", 0.775f, -1.3f, false}}) {
        Object& tyre = solid(look, "Tyre" + std::string(w.name).substr(5), "cylinder", "tyre",
                             {w.x * 1.08f, 0.34f, w.z}, {0.68f, 0.26f, 0.68f});
        tyre.rotation({0, 0, 90});
        car.child(w.name)
            .position({w.x, 0.5f, w.z})
            .add("WheelCollider")
            .set("radius", 0.34f)
            .set("suspensionDistance", 0.22f)
            .set("steered", w.front)
            .set("powered", !w.front)
            .set("handbraked", !w.front);
    }
    car.add("CarController").set("playerInput", true);
    // Exhaust flames, blue-white at the core, orange at the edge, pointing back.
    car.child("NitroFlames")
        .tag("nos")
        .position({0, 0.45f, -2.2f})
        .rotation({-90, 0, 0})
        .add("ParticleSystem")
        .set("preset", 2)
        .set("rate", 90.0f)
        .set("lifetime", 0.18f)
        .set("startSpeed", 6.0f)
        .set("startSize", 0.22f)
        .set("startColor", "#e6f0ffff")
        .set("endColor", "#ff7a1a00")
        .set("spread", 8.0f)
        .set("worldSpace", false);
    car.child("DriftSmoke")
        .position({0, 0.2f, -1.8f})
        .add("ParticleSystem")
        .set("preset", 1)
        .set("rate", 40.0f)
        .set("lifetime", 1.4f)
        .set("startSpeed", 1.2f)
        .set("startSize", 0.8f)
        .set("startColor", "#d8d8d8b0")
        .set("endColor", "#c0c0c000")
        .set("gravity", -0.05f);
    car.child("Driver").position({-0.4f, 1.0f, 0});
    car.child("DrivingHands").position({-0.4f, 1.0f, 0.3f}).active(false);
    car.add("DriftController")
        .set("DriftSmoke", ref("DriftSmoke"))
        .set("Driver", ref("Driver"))
        .set("DrivingHands", ref("DrivingHands"));
    car.add("PlayerResetScriptt")
        .set("SparkEffect", prefabRef("ImpactSparks"))
        .set("MetalSound", asset("sounds/hit_medium"))
        .set("MetalPoleSound", asset("sounds/hit_large"));
    car.add("PlayerCarCollision")
        .set("SparkEffect", prefabRef("ImpactSparks"))
        .set("MetalSound", asset("sounds/hit_small"));
    car.add("AudioSource").set("playOnAwake", false);
}

void switchable(Object& parent, Object& gm, const std::string& name, const std::string& field, bool active = false) {
    parent.child(name).active(active);
    gm.set("GameManagerzz", field, ref(parent.name() + "/" + name));
}

}  // namespace

Object& addPlaceholderWorld(Scene& scene, Object& gm) {
    scene.root("PLACEHOLDER: world content replaces everything up to the HUD");
    scene.root("Environment")
        .add("RenderEnvironment")
        .set("skybox", asset("builtin:sky-day"))
        .set("ambientLight", color({0.55f, 0.58f, 0.66f, 1}))
        .set("fogColor", "#c9d6e3")
        .set("fogDensity", 0.004f);
    Object& ground = scene.root("Ground");
    ground.child("Collider").position({0, -0.5f, 0}).add("BoxCollider").set("size", vec(600, 1, 600));
    solid(ground, "Lot", "plane", "concrete", {0, 0, 0}, {60, 1, 60});
    // A straight road through the spawn points, with its centre line.
    // In short pieces: fog and light are worked out at the corners of a mesh.
    for (int i = 0; i < 20; ++i) {
        const float z = static_cast<float>(i) * 30.0f - 285.0f;
        solid(ground, n("Road", i), "cube", "asphalt", {0, 0.01f, z}, {16, 0.02f, 30});
        solid(ground, n("Dash", i), "cube", "road_line", {0, 0.025f, z}, {0.25f, 0.01f, 6});
    }
    Object& sun = scene.root("Sun").rotation({50, -30, 0});
    sun.add("Light").set("type", 0).set("intensity", 1.1f).set("shadows", 2).set("color", "#fff1d6");
    // The vehicle camera follows the player's car once it is placed.
    Object& camera = scene.root("Main Camera").tag("MainCamera").position({0, 6, -14}).rotation({18, 0, 0});
    camera.add("Camera").set("farClipPlane", 900.0f);
    camera.add("AudioListener");
    camera.add("VehicleCamera");

    definePlaceholderCar(scene);
    Json cars = Json::array();
    for (int i = 0; i < 8; ++i) cars.push_back(prefabRef("PlaceholderPoliceCar"));
    gm.set("GameManagerzz", "PlayerCars", cars);

    // Entries 0..19 are the road tracks' start points, 20..29 the city's.
    Object& spawns = scene.root("SpawnPoints");
    Json points = Json::array();
    for (int i = 0; i < 30; ++i) {
        if (i < 20) {
            points.push_back(nullptr);
            continue;
        }
        const int k = i - 20;
        spawns.child(n("Spawn", i))
            .position({static_cast<float>(k % 5) * 12.0f - 24.0f, 0.1f, static_cast<float>(k / 5) * 30.0f - 45.0f});
        points.push_back(ref(n("SpawnPoints/Spawn", i)));
    }
    gm.set("GameManagerzz", "PlayerInsPoint", points);

    Object& city = scene.root("City").active(false);
    gm.set("GameManagerzz", "City", ref("City"));
    switchable(city, gm, "Day", "City_Day");
    switchable(city, gm, "Night", "City_Night");
    switchable(city, gm, "Snow", "City_Snow");
    Object& levels = scene.root("Levels");
    for (int i = 1; i <= 10; ++i) switchable(levels, gm, n("Des_Level_", i), n("Des_Level_", i));
    scene.root("Siren").tag("Sirenn").add("AudioSource").set("clip", asset("sounds/siren")).set("loop", true);
    return camera;
}

}  // namespace scenegen

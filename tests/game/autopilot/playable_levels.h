#pragma once
// Playable stand-ins for the gameplay scenes, built in code: the level
// fixture's controller and HUD, plus a walled square with real cars on real
// physics, a criminal that flees round it in every chase level, the props
// each destruction level wants, road points for free ride and tutorial pages.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_builder.h"
#include "engine/vehicle/vehicle_controls.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/autopilot/Autopilot.h"
#include "game/level/TUTScriptt.h"
#include "game/vehicle/PlayerResetScriptt.h"
#include "tests/game/level/level_fixture.h"

namespace playable {

using engine::GameObject;
using engine::Vec3;

constexpr float kHalf = 100;  // the square is 200 m across

// The criminal: drives a loop through four corners; each new contact with the
// player takes a share of the health bar, as a criminal car does.
class FleeingCar : public engine::Component {
public:
    float kmh = 60;
    float share = 0.25f;
    std::vector<Vec3> corners{{60, 0, -60}, {60, 0, 60}, {-60, 0, 60}, {-60, 0, -60}};
    void update() override;
    void onCollisionEnter(const engine::Collision& c) override;

private:
    size_t next_ = 0;
};

inline engine::Image* healthBar() {
    GameObject* bar = engine::findWithTag("EnemyHealthbar");
    return bar ? bar->getComponent<engine::Image>() : nullptr;
}

inline void FleeingCar::update() {
    auto* ai = gameObject().getComponent<engine::VehicleAIDriver>();
    auto* self = gameObject().getComponent<engine::CarController>();
    engine::Image* bar = healthBar();
    if (bar && bar->fillAmount() <= 0) {
        ai->throttleInput = 0, ai->brakeInput = 1;
        return;
    }
    Vec3 p = transform().position();
    if (std::hypot(p.x - corners[next_].x, p.z - corners[next_].z) < 12) next_ = (next_ + 1) % corners.size();
    Vec3 local = transform().inverseTransformPoint(corners[next_]);
    ai->steerInput = std::clamp(std::atan2(local.x, local.z) * 2.0f, -1.0f, 1.0f);
    ai->throttleInput = self->speed() < kmh ? 1.0f : 0.0f;
    ai->brakeInput = self->speed() > kmh + 10 ? 0.5f : 0.0f;
}

inline void FleeingCar::onCollisionEnter(const engine::Collision& c) {
    engine::Image* bar = healthBar();
    if (bar && c.gameObject && c.gameObject->transform().root()->gameObject().compareTag("Player"))
        bar->setFillAmount(bar->fillAmount() - share);
}

inline GameObject* box(const std::string& name, Vec3 at, Vec3 size, GameObject* parent = nullptr) {
    GameObject* go = parent ? GameObject::create(name, parent) : GameObject::create(name);
    go->transform().setPosition(at);
    go->addComponent<engine::BoxCollider>()->size = size;
    return go;
}

// What each destruction level wants (tag, count).
struct Want {
    const char* tag;
    int count;
};
inline const std::vector<std::vector<Want>>& destructionWants() {
    static const std::vector<std::vector<Want>> wants = {
        {{"BarrelProp", 5}, {"TrafficBlock", 5}, {"PoleProp", 5}, {"StaticCar", 2}},
        {{"BarrelProp", 10}, {"TrafficBlock", 10}, {"TrafficSigns", 7}, {"WindowGlass", 2}},
        {{"BarrelProp", 8}, {"TrafficBlock", 10}, {"Crate", 8}, {"Bricks", 3}},
        {{"BarrelProp", 10}, {"Scaffolding", 3}, {"WindowGlass", 8}, {"Bricks", 8}},
        {{"BarrelProp", 8}, {"Door", 4}, {"TrafficBlock", 8}, {"OxygenTank", 8}},
        {{"BarrelProp", 8}, {"WindowGlass", 5}, {"TrafficBlock", 8}, {"StaticCar", 5}},
        {{"BarrelProp", 10}, {"WindowGlass", 5}, {"Door", 6}, {"Scaffolding", 5}},
        {{"Crate", 10}, {"WindowGlass", 8}, {"Bricks", 6}, {"StaticCar", 6}},
        {{"Crate", 14}, {"WindowGlass", 10}, {"BarrelProp", 8}, {"WaterTank", 8}},
        {{"Crate", 14}, {"WindowGlass", 10}, {"TrafficSignSpecial", 8}, {"WaterTank", 8}},
    };
    return wants;
}

inline GameObject* carTemplate(GameObject* holder, int index) {
    GameObject* car = GameObject::create("Car" + std::to_string(index), holder);
    car->setTag("Player");
    engine::vehicle::buildCar(*car);
    car->addComponent<game::PlayerResetScriptt>();
    auto* drift = car->addComponent<game::DriftController>();
    GameObject* flames = GameObject::create("Flames", car);
    flames->setTag("nos");
    drift->DrivingHands = GameObject::create("Hands", car);
    drift->Driver = GameObject::create("Driver", car);
    drift->DriftSmoke = GameObject::create("Smoke", car);
    return car;
}

inline void addTutorial(GameObject* panel) {
    auto* pager = panel->addComponent<game::TUTScriptt>();
    pager->Step1 = GameObject::create("Step1", panel);
    pager->Step2 = GameObject::create("Step2", panel);
    pager->Step3 = GameObject::create("Step3", panel);
    pager->Step4 = GameObject::create("Step4", panel);
}

// The level fixture made playable.
inline void buildPlayable(level_test::LevelScene& s) {
    level_test::buildLevelScene(s);
    box("Ground", {0, -0.5f, 0}, {2 * kHalf + 40, 1, 2 * kHalf + 40});
    box("WallN", {0, 1.5f, kHalf}, {2 * kHalf, 3, 1});
    box("WallS", {0, 1.5f, -kHalf}, {2 * kHalf, 3, 1});
    box("WallE", {kHalf, 1.5f, 0}, {1, 3, 2 * kHalf});
    box("WallW", {-kHalf, 1.5f, 0}, {1, 3, 2 * kHalf});
    for (const char* panel : {"TutorialPanel", "DriftingTutorialPanel", "DestructionTutorialPanel"})
        addTutorial(s[panel]);

    // Real cars in place of the fixture's bare templates, all starting in one place.
    GameObject* holder = GameObject::create("PlayableCars");
    holder->setActive(false);
    for (int i = 0; i < 8; ++i) s.gm->PlayerCars[static_cast<size_t>(i)] = carTemplate(holder, i);
    for (auto& point : s.gm->PlayerInsPoint)
        point->transform().setPositionAndRotation({0, 0.05f, -85}, engine::Quat::identity());

    // Reset points along the square, for the reset and for free ride.
    GameObject* road = GameObject::create("Road");
    road->setTag("Path1");
    int n = 0;
    for (Vec3 p : {Vec3{-70, 0, -70}, Vec3{-70, 0, 70}, Vec3{70, 0, 70}, Vec3{70, 0, -70}})
        GameObject::create("Point" + std::to_string(n++), road)->transform().setPosition(p);

    // A criminal in every chase level.
    for (int level = 1; level <= 20; ++level) {
        GameObject* criminal = GameObject::create("Criminal", s["Level_" + std::to_string(level)]);
        criminal->setTag("EnemyCar");
        criminal->transform().setPositionAndRotation({-60, 0.05f, 0}, engine::Quat::euler(0, 90, 0));
        engine::vehicle::buildCar(*criminal)->playerInput = false;
        criminal->addComponent<engine::VehicleAIDriver>();
        criminal->addComponent<FleeingCar>();
    }
    // Each destruction level's props, two more of each than it wants, on rings round the middle.
    for (int level = 1; level <= 10; ++level) {
        GameObject* content = s["Des_Level_" + std::to_string(level)];
        float ring = 25;
        for (const Want& want : destructionWants()[static_cast<size_t>(level - 1)]) {
            int count = want.count + 2;
            for (int i = 0; i < count; ++i) {
                float a = static_cast<float>(i) / static_cast<float>(count) * 2 * engine::kPi + ring * 0.013f;
                GameObject* prop =
                    box(want.tag, {std::cos(a) * ring, 0.5f, std::sin(a) * ring}, {0.8f, 1.0f, 0.8f}, content);
                prop->setTag(want.tag);
                prop->addComponent<engine::Rigidbody>()->setMass(30);
            }
            ring += 17;
        }
    }
}

// A build list whose gameplay scenes are the playable fixture.
inline void setPlayableBuildList(engine::Runtime& rt, level_test::LevelScene* latest) {
    auto empty = [] { return std::make_unique<engine::FunctionSceneSource>([](engine::Scene&) {}); };
    auto level = [latest] {
        return std::make_unique<engine::FunctionSceneSource>([latest](engine::Scene&) {
            *latest = level_test::LevelScene{};
            buildPlayable(*latest);
        });
    };
    rt.buildList() = {{"startup", empty}, {"menu", empty}, {"roads", level}, {"city", level}};
}

// A test on the playable build list with the autopilot driving.
struct PlayableTest : level_test::LevelTest {
    level_test::LevelScene scene;

    void SetUp() override {
        level_test::LevelTest::SetUp();
        engine::Input::reset();
        engine::mobile_input::clear();
        engine::physics::setGravity({0, -9.81f, 0});
        engine::navigation::install(rt_);
        setPlayableBuildList(rt_, &scene);
        game::Autopilot::create();
    }
    void TearDown() override {
        engine::mobile_input::clear();
        engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::SemiArcade);
        level_test::LevelTest::TearDown();
    }
};

}  // namespace playable

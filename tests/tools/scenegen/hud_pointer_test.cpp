// The generated gameplay HUD in the real road-track scene, laid out on a
// 1280x720 screen: a click at the centre of any button of the HUD, or of any
// dialog over it, reaches that button, and every button is big enough for a
// thumb.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/state/game_mode.h"
#include "tests/game/world/road_tracks_fixture.h"

namespace {

class HudPointerTest : public ::testing::Test {
protected:
    HudPointerTest() {
        engine::platform::resetForTests();
        engine::platform::setScreenSize(1280, 720);
        engine::Input::reset();
    }
    ~HudPointerTest() override { engine::Input::reset(); }

    // The button a click at a screen point reaches: the top-most target's own or its parents'.
    engine::Button* buttonAt(engine::UiSubsystem& ui, engine::Vec2 p) const {
        for (engine::GameObject* go = ui.raycast(p); go;) {
            if (auto* b = go->getComponent<engine::Button>()) return b;
            engine::Transform* parent = go->transform().parent();
            go = parent ? &parent->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Checks every active button under `root`; returns how many.
    int checkButtons(engine::UiSubsystem& ui, engine::GameObject& root) {
        int checked = 0;
        for (engine::Button* b : root.getComponentsInChildren<engine::Button>()) {
            auto* rect = b->gameObject().getComponent<engine::RectTransform>();
            if (!rect || !b->interactable) continue;
            const engine::UiRect r = rect->screenRect();
            if (r.width <= 0 || r.height <= 0) continue;
            ++checked;
            const std::string where = root.name + ": " + b->gameObject().name;
            EXPECT_EQ(buttonAt(ui, r.center()), b) << where << " is covered at its centre";
            // 96 units of the 1920x1080 reference, 64 pixels here.
            EXPECT_GE(std::min(r.width, r.height), 64.0f - 0.5f) << where << " is small";
        }
        return checked;
    }
};

TEST_F(HudPointerTest, EveryButtonOfTheHudAndItsDialogsTakesAClickAtItsCentre) {
    world_test::RoadTracks world(game::mode::kDrift, 2, 0);
    world.rt.addSubsystem<engine::InputSubsystem>();
    auto& ui = world.rt.addSubsystem<engine::UiSubsystem>();
    world.play(0.5f);

    engine::GameObject* buttons = engine::find("GamePlayCanvas/GamePlayBtns");
    engine::GameObject* dialogs = engine::find("DialogCanvas");
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(dialogs, nullptr);
    std::vector<engine::GameObject*> panels;
    for (engine::Transform* t : dialogs->transform().children()) panels.push_back(&t->gameObject());
    for (engine::GameObject* p : panels) p->setActive(false);
    // The music switch shows once a drift level's points pass 20.
    for (engine::Transform* t : buttons->transform().children())
        if (t->gameObject().name == "DriftMusic") t->gameObject().setActive(true);
    world.play(0.5f);
    int checked = checkButtons(ui, *buttons);
    EXPECT_GE(checked, 7);  // pause, controls, siren, music, repair, reset, nitro

    for (engine::GameObject* panel : panels) {
        for (engine::GameObject* other : panels) other->setActive(other == panel);
        world.play(0.5f);  // past the dialog's intro
        checked += checkButtons(ui, *panel);
    }
    EXPECT_GT(checked, 25);
}

}  // namespace

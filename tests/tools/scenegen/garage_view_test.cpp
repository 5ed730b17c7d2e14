// The garage as the generated menu scene draws it: every one of the eight
// cars stands out from the studio behind it (a black car as well as a white
// one), and sits in the middle of the view, big. Drawn offscreen with the
// game's own renderer and the interface hidden; each car is drawn once on its
// turntable and once taken away, so that the pixels it covers can be told
// from the backdrop they hide.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/scene/scene_file.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuCamRotation.h"
#include "game/menu/MenuCarRotation.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 480, kHeight = 270;

float luma(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

struct Rect {
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    int width() const { return x1 - x0 + 1; }
    float centreX() const { return (x0 + x1) * 0.5f; }
};

class GarageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::resetForTests();
        engine::Prefs::setInt("PolicyCheckDB", 1);
        engine::Prefs::setInt("GraphicDB", 1);
        engine::Prefs::setInt("FTime", 1);
        engine::Prefs::setString("PlayDate", "01/01/2099 10:00:00");
        engine::quality::setLevel(0);
        std::string error;
        auto surface = engine::render::openOffscreen(kWidth, kHeight, false, error);
        if (!surface) GTEST_SKIP() << "EGL cannot start here: " << error;
        renderer = &rt.addSubsystem<engine::render::Renderer>(std::move(surface));
        engine::assets::setRoot(std::string(PURSUIT_SOURCE_DIR) + "/assets");
        engine::SceneLoadResult r =
            engine::loadSceneFile(std::string(PURSUIT_SOURCE_DIR) + "/assets/scenes/menu.json", 1);
        ASSERT_TRUE(r.ok) << r.error;
        menu = engine::findObjectOfType<game::MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override { engine::quality::setLevel(0); }

    engine::render::Image draw() {
        rt.frame(1.0f / 60);
        engine::render::Image img;
        EXPECT_TRUE(renderer->readFrame(img));
        return img;
    }

    // Where the car's meshes fall on the screen.
    Rect screenRect(engine::GameObject& car) const {
        auto* cam = engine::findWithTag("MainCamera")->getComponent<engine::Camera>();
        const engine::Mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
        Rect r;
        for (auto* mr : car.getComponentsInChildren<engine::MeshRenderer>()) {
            if (!mr->mesh || !mr->gameObject().activeInHierarchy()) continue;
            const Vec3 lo = mr->mesh->boundsMin(), hi = mr->mesh->boundsMax();
            for (int k = 0; k < 8; ++k) {
                const Vec3 local{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
                const Vec3 ndc = vp.transformPoint(mr->transform().transformPoint(local));
                const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
                const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
                r.x0 = std::clamp(std::min(r.x0, x), 0, kWidth - 1);
                r.x1 = std::clamp(std::max(r.x1, x), 0, kWidth - 1);
                r.y0 = std::clamp(std::min(r.y0, y), 0, kHeight - 1);
                r.y1 = std::clamp(std::max(r.y1, y), 0, kHeight - 1);
            }
        }
        return r;
    }

    engine::ScopedPrefsStore prefs;  // outlives the runtime
    engine::Runtime rt;
    engine::render::Renderer* renderer = nullptr;
    game::MainMenu* menu = nullptr;
};

TEST_F(GarageViewTest, EveryCarStandsOutFromTheBackdropCentredAndBig) {
    // The interface off, and the turntable and the camera's orbit held still:
    // the same views of every car, three-quarter and from the side.
    engine::find("MenuCanvas")->setActive(false);
    engine::findObjectOfType<game::MenuCarRotation>()->speed = 0;
    engine::findObjectOfType<game::MenuCamRotation>()->speed = 0;
    rt.frame(1.0f / 60);  // the menu starts on its main panel
    menu->Garage_Click();
    const struct {
        float turn;        // of the turntable, degrees
        float widthShare;  // of the screen the car spans at least
    } views[] = {{35, 0.28f}, {290, 0.42f}};
    for (int car = 0; car < 8; ++car) {
        for (const auto& view : views) {
            SCOPED_TRACE("car " + std::to_string(car) + " turned " + std::to_string(static_cast<int>(view.turn)));
            engine::find("Showroom/Turntable")->transform().setLocalEulerAngles({0, view.turn, 0});
            menu->CarSelectionBool = true;
            menu->SelectCarcounter = car;
            for (int i = 0; i < 90; ++i) rt.frame(1.0f / 60);  // the camera settles behind the car
            engine::GameObject* model = menu->SelectCar[static_cast<size_t>(car)].get();
            ASSERT_NE(model, nullptr);
            const engine::render::Image shown = draw();
            const Rect r = screenRect(*model);
            ASSERT_FALSE(r.empty());
            // The same view with the car taken off the turntable: what it stands in front of.
            menu->CarSelectionBool = false;
            model->setActive(false);
            const engine::render::Image backdrop = draw();
            model->setActive(true);
            if (const char* dir = std::getenv("GARAGE_VIEW_DUMP"))
                engine::render::writePng(std::string(dir) + "/car" + std::to_string(car) + "_" +
                                             std::to_string(static_cast<int>(view.turn)) + ".png",
                                         shown);

            int covered = 0, pixels = 0;
            double difference = 0;
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) {
                    const float d = std::abs(luma(shown.pixel(x, y)) - luma(backdrop.pixel(x, y)));
                    ++pixels;
                    difference += d;
                    covered += d > 2.0f / 255;
                }
            ASSERT_GT(pixels, 0);
            const double share = static_cast<double>(covered) / pixels;
            if (std::getenv("GARAGE_VIEW_DUMP"))
                std::printf(
                    "car %d turn %d: rect %d..%d (%.2f of the width), centre %.2f, covered %.2f, "
                    "difference %.3f over the rectangle, %.3f over the car\n",
                    car, static_cast<int>(view.turn), r.x0, r.x1, r.width() / static_cast<float>(kWidth),
                    r.centreX() / kWidth, share, difference / pixels, difference / std::max(covered, 1));
            // The rectangle differs from the backdrop it hides by a clear margin,
            // and the car's own pixels do.
            EXPECT_GT(difference / pixels, 0.09) << "the car's rectangle reads as the backdrop";
            EXPECT_GT(share, 0.4) << "the car fills too little of its rectangle";
            EXPECT_GT(difference / std::max(covered, 1), 0.17) << "the car's pixels are too close to the backdrop's";
            EXPECT_GT(r.width(), kWidth * view.widthShare) << "the car is small on the screen";
            EXPECT_NEAR(r.centreX(), kWidth * 0.5f, kWidth * 0.08f) << "the car is off the middle";
        }
    }
}

}  // namespace

/*
 * Gives each UI test a fresh runtime and short helpers to build a scene, feed it input and see
 * what it draws. Input, platform and draw2d hold static state, so it is reset around each test.
 * Helpers such as press() set Input and then run one frame, because the UI reacts only when a
 * frame runs.
 */
#pragma once
// A runtime with input and the UI, a canvas builder and helpers that press the
// mouse and read what the UI submitted to the overlay.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        // Static state is cleared before the subsystems are added, and input is added ahead of the
        // UI that reads it.
        platform::resetForTests();
        Input::reset();
        runtime.addSubsystem<InputSubsystem>();
        ui = &runtime.addSubsystem<UiSubsystem>();
    }
    ~UiFixture() override {
        // This body runs before the runtime member is destroyed, so the scene's objects still
        // exist here.
        Input::reset();
        draw2d::clear();
    }

    GameObject* canvas(int sortingOrder = 0, GameObject* parent = nullptr) {
        GameObject* go = parent ? GameObject::create("Canvas", parent) : GameObject::create("Canvas");
        go->addComponent<RectTransform>();
        go->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // An element by anchors, pivot, position and size in canvas units.
    GameObject* element(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                        Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::create(name, parent);
        auto* rt = go->addComponent<RectTransform>();
        // Both anchors are one point, so sizeDelta is the element's real size; a test that wants
        // stretching moves anchorMax afterwards.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    }

    // A button with an image and a click counter.
    Button* button(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, int* clicks) {
        GameObject* go = element(parent, name, anchor, position, size);
        go->addComponent<Image>();
        auto* b = go->addComponent<Button>();
        // The listener keeps the pointer, so the counter must outlive every click. Null means no
        // listener.
        if (clicks) b->addListener([clicks] { ++*clicks; });
        return b;
    }

    void frame() { runtime.frame(1.0f / 60.0f); }

    // Leaves the button held, so later frames continue the press until release().
    void press(Vec2 p) {
        Input::setMousePosition(p);
        Input::setMouseButtonHeld(0, true);
        frame();
    }
    void release(Vec2 p) {
        Input::setMousePosition(p);
        Input::setMouseButtonHeld(0, false);
        frame();
    }
    void click(Vec2 p) {
        // Takes two frames, as a press and a release within one frame would leave the UI only the
        // final state.
        press(p);
        release(p);
    }

    // Paints the UI alone, without running a frame. The list belongs to draw2d, and the next
    // clear() changes it.
    const std::vector<draw2d::Batch>& paint() {
        draw2d::clear();
        ui->paint();
        return draw2d::batches();
    }

    Runtime runtime;
    UiSubsystem* ui = nullptr;
};

// Area covered by a batch's triangles, pixels².
inline float triangleArea(const draw2d::Batch& b) {
    float area = 0;
    // Stops before an incomplete last triangle and gives 0 for an empty batch.
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
        Vec2 p = b.vertices[b.indices[i]].position, q = b.vertices[b.indices[i + 1]].position,
             r = b.vertices[b.indices[i + 2]].position;
        // Half the cross product of two edges: (0,0), (4,0), (0,3) gives 12 / 2 = 6. The absolute
        // value makes winding irrelevant; overlapping triangles count twice.
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine::testing

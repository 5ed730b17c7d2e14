#pragma once
// The laid-out elements of every active canvas, back to front. Events and
// drawing both walk this list. Internal to the UI module.

#include <unordered_map>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {
class Canvas;
class Image;
class Text;
class Button;
}  // namespace engine

namespace engine::ui {

// Uniform scale about a point, from pressed buttons and their parents.
struct Affine {
    float s = 1;
    Vec2 t;
    Vec2 apply(Vec2 p) const { return {p.x * s + t.x, p.y * s + t.y}; }
    UiRect apply(const UiRect& r) const { return {r.x * s + t.x, r.y * s + t.y, r.width * s, r.height * s}; }
    Affine then(const Affine& outer) const { return {s * outer.s, outer.apply(t)}; }
};

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    UiRect rect;               // laid out, pixels
    Affine xform;              // how it is drawn: rect → xform.apply(rect)
    float scale = 1;           // canvas units to pixels
    float alpha = 1;           // canvas groups
    bool interactable = true;
    bool blocksRaycasts = true;
    Image* image = nullptr;  // active and enabled graphics of the object
    Text* text = nullptr;
    Button* button = nullptr;

    UiRect drawnRect() const { return xform.apply(rect); }
    bool isRaycastTarget() const;
};

struct UiFrame {
    std::vector<UiNode> nodes;  // root canvases in drawing order, each tree depth first

    // Index of the top-most raycast target under a screen point, or -1.
    int raycast(Vec2 screenPoint) const;
    const UiNode* node(const GameObject* object) const;

private:
    // Made by the first `node` call: most frames look nothing up.
    mutable std::unordered_map<const GameObject*, size_t> index_;
    mutable bool indexed_ = false;
};

UiFrame collectFrame();

}  // namespace engine::ui

/*
 * Flattens the canvas hierarchies into one list of laid-out nodes, then answers hit tests and
 * object lookups on it. collectFrame picks the enabled canvases that have no canvas above them,
 * sorts them and hands each to visit. visit appends an object before its children and passes rect,
 * scale, alpha, flags and drawing transform down by value. A later node is therefore drawn over an
 * earlier one, which is why raycast walks the list from its end.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

template <class T>
T* enabledComponent(const GameObject& go) {
    T* c = go.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

void visit(GameObject& go, const UiNode& parent, std::vector<UiNode>& out, bool canvasRoot) {
    // Starting from a copy of the parent gives the node its canvas, scale, alpha and flags;
    // without a RectTransform it keeps the parent's rect too.
    UiNode n = parent;
    n.object = &go;
    n.image = enabledComponent<Image>(go);
    n.text = enabledComponent<Text>(go);
    n.button = enabledComponent<Button>(go);
    // Must come before the children are visited: it writes the handle's anchors, which rectIn
    // reads when the walk reaches the handle.
    if (auto* sb = enabledComponent<Scrollbar>(go)) sb->layoutHandle();
    auto* rt = canvasRoot ? nullptr : go.getComponent<RectTransform>();
    if (rt) n.rect = rt->rectIn(parent.rect, n.scale);
    if (auto* g = enabledComponent<CanvasGroup>(go)) {
        n.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        n.interactable = n.interactable && g->interactable;
        n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
    }
    // The object's own scale (a pulsing or zooming panel) and a pressed
    // button's shrink act about the element's centre, children included.
    float s = go.transform().localScale().x;
    if (!std::isfinite(s) || s <= 0) s = 1;
    if (n.button) s *= n.button->currentScale();
    if (s != 1.0f) {
        Vec2 c = n.rect.center();
        // The offset keeps the centre in place: with centre x 100 and s 0.9 it is 10, so 100 maps
        // to 100 and 0 maps to 10. The own scale applies first, then the parent's.
        n.xform = Affine{s, {c.x * (1 - s), c.y * (1 - s)}}.then(parent.xform);
    }
    out.push_back(n);
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeInHierarchy()) visit(child->gameObject(), n, out, false);
}

}  // namespace

bool UiNode::isRaycastTarget() const {
    if (!blocksRaycasts) return false;
    return (image && image->raycastTarget) || (text && text->raycastTarget);
}

UiFrame collectFrame() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::enabledCanvases()) {
        if (!c->gameObject().activeInHierarchy()) continue;
        Transform* p = c->transform().parent();
        if (p && p->gameObject().getComponentInParent<Canvas>()) continue;  // drawn with its parent canvas
        roots.push_back(c);
    }
    // Equal orders keep hierarchy order: scene, then sibling positions from the root.
    std::vector<std::pair<Canvas*, std::vector<int>>> ordered;
    for (Canvas* c : roots) {
        std::vector<int> key;
        for (Transform* t = &c->transform(); t; t = t->parent()) key.push_back(t->siblingIndex());
        Scene* scene = c->gameObject().scene();
        // Pushed last but first after the reverse, so the active scene leads: {0, 2, 1} sorts
        // before {0, 3}, and both before {1, 0}.
        key.push_back(scene && Runtime::exists() && scene == &Runtime::current().activeScene() ? 0 : 1);
        std::reverse(key.begin(), key.end());
        ordered.emplace_back(c, std::move(key));
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder != b.first->sortingOrder ? a.first->sortingOrder < b.first->sortingOrder
                                                              : a.second < b.second;
    });

    UiRect screen{0, 0, static_cast<float>(platform::screenWidth()), static_cast<float>(platform::screenHeight())};
    UiFrame frame;
    std::vector<UiNode>& nodes = frame.nodes;
    // A frame holds about as many elements as the last one did.
    static thread_local size_t lastCount = 0;
    nodes.reserve(lastCount);
    for (auto& [canvas, key] : ordered) {
        UiNode root;
        root.canvas = canvas;
        root.rect = screen;
        root.scale = canvas->scaleFactor();
        // The canvas object itself fills the screen; its RectTransform is ignored.
        visit(canvas->gameObject(), root, nodes, true);
    }
    lastCount = nodes.size();
    return frame;
}

int UiFrame::raycast(Vec2 p) const {
    for (size_t i = nodes.size(); i-- > 0;)
        if (nodes[i].isRaycastTarget() && nodes[i].drawnRect().contains(p)) return static_cast<int>(i);
    return -1;
}

const UiNode* UiFrame::node(const GameObject* object) const {
    // The index stores positions in nodes and is built once, so the list must not change after the
    // first lookup.
    if (!indexed_) {
        index_.reserve(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) index_[nodes[i].object] = i;
        indexed_ = true;
    }
    auto it = index_.find(object);
    return it == index_.end() ? nullptr : &nodes[it->second];
}

}  // namespace engine::ui

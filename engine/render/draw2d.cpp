/*
 * Collects the overlay's triangle batches in one shared list that lasts until clear(). Painters
 * are callbacks that runPainters() calls to fill that list, so it has to run before batches() is
 * read; clear() drops the batches but keeps the painters.
 */
#include "engine/render/draw2d.h"

#include <algorithm>

namespace engine::draw2d {
namespace {

struct Painter {
    int id;
    int order;
    std::function<void()> fn;
};

struct Overlay {
    std::vector<Batch> batches;
    std::vector<Painter> painters;
    int nextId = 1;
};

Overlay& overlay() {
    static Overlay o;
    return o;
}

}  // namespace

void submit(Batch batch) { overlay().batches.push_back(std::move(batch)); }

void quad(float x, float y, float w, float h, Color color, const AssetRef<Texture>& texture, Vec2 uv0, Vec2 uv1,
          ClipRect clip) {
    Batch b;
    b.texture = texture;
    b.clip = clip;
    // Positions grow upwards while uv0.y goes to the top edge, so the first texture row appears at
    // the top of the quad.
    b.vertices = {{{x, y}, {uv0.x, uv1.y}, color},
                  {{x + w, y}, {uv1.x, uv1.y}, color},
                  {{x + w, y + h}, {uv1.x, uv0.y}, color},
                  {{x, y + h}, {uv0.x, uv0.y}, color}};
    b.indices = {0, 1, 2, 0, 2, 3};
    submit(std::move(b));
}

int addPainter(std::function<void()> painter, int order) {
    Overlay& o = overlay();
    int id = o.nextId++;
    o.painters.push_back({id, order, std::move(painter)});
    // The stable sort keeps painters of equal order in the sequence they were added.
    std::stable_sort(o.painters.begin(), o.painters.end(),
                     [](const Painter& a, const Painter& b) { return a.order < b.order; });
    return id;
}

void removePainter(int id) {
    std::erase_if(overlay().painters, [id](const Painter& p) { return p.id == id; });
}

void runPainters() {
    auto painters = overlay().painters;  // a painter may add or remove painters
    for (auto& p : painters) p.fn();
}

const std::vector<Batch>& batches() { return overlay().batches; }
void clear() { overlay().batches.clear(); }

}  // namespace engine::draw2d

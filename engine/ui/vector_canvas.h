#pragma once
// A tiny anti-aliased vector rasteriser for the generated interface art:
// strokes with round caps, arcs, discs, polygons and rounded rectangles,
// painted into or erased from a coverage mask. Shapes are given in design
// units (y down) that map onto the square mask. Internal to the UI module.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui_art {

class VectorCanvas {
public:
    VectorCanvas(int width, int height, float pixelsPerUnit);

    void stroke(const std::vector<Vec2>& points, float width, bool closed = false);
    // Degrees, measured from +x toward +y (clockwise on screen, y down).
    void arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width);
    void ring(Vec2 centre, float radius, float width) { arc(centre, radius, 0, 360, width); }
    void disc(Vec2 centre, float radius);
    void polygon(const std::vector<Vec2>& points);
    // width 0 fills it.
    void roundRect(Vec2 min, Vec2 max, float radius, float width = 0);
    // Later shapes cut away instead of painting, until set back.
    void setErase(bool erase) { erase_ = erase; }

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<float>& coverage() const { return mask_; }

    // Signed distance of a rounded box, pixels (negative inside); shared with
    // the shadow generator.
    static float roundBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);

private:
    // Paints the pixels near [min, max] (units) by a signed distance in units.
    void shape(Vec2 min, Vec2 max, const std::function<float(Vec2)>& signedDistance);

    int w_, h_;
    float ppu_;
    bool erase_ = false;
    std::vector<float> mask_;
};

}  // namespace engine::ui_art

/*
 * Rasterises shapes into a mask of coverage values from 0 to 1. Each drawing method builds a
 * bounding box and a signed distance function in design units, negative inside, and hands both to
 * shape, which samples the function at pixel centres and merges the result into the mask. Call
 * order matters once erasing is involved, because an erase cuts only what is already painted.
 */
#include "engine/ui/vector_canvas.h"

#include <cmath>

namespace engine::ui_art {
namespace {

float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float d = ab.x * ab.x + ab.y * ab.y;
    // Clamping t to the segment is what rounds the stroke's ends. A zero-length segment falls back
    // to the distance from a.
    float t = d > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / d, 0.0f, 1.0f) : 0.0f;
    return len(p - (a + ab * t));
}

// pts must not be empty; the callers check the size first.
void bounds(const std::vector<Vec2>& pts, Vec2& lo, Vec2& hi) {
    lo = hi = pts.front();
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

}  // namespace

VectorCanvas::VectorCanvas(int width, int height, float ppu)
    : w_(width), h_(height), ppu_(ppu), mask_(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f) {}

void VectorCanvas::shape(Vec2 lo, Vec2 hi, const std::function<float(Vec2)>& sd) {
    // The two extra pixels leave room for the soft edge. Clamping to the mask keeps the index in
    // range, and a box wholly outside gives an empty loop.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x * ppu_)) - 2);
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y * ppu_)) - 2);
    int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(hi.x * ppu_)) + 2);
    int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(hi.y * ppu_)) + 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) / ppu_, (static_cast<float>(y) + 0.5f) / ppu_};
            // A ramp one pixel wide: 0.5 on the edge, 0.75 a quarter pixel inside, 0 from half a
            // pixel outside.
            float c = std::clamp(0.5f - sd(p) * ppu_, 0.0f, 1.0f);
            float& m = mask_[static_cast<size_t>(y * w_ + x)];
            // Taking the maximum keeps overlapping shapes from adding up, so shared soft edges do
            // not thicken.
            m = erase_ ? std::min(m, 1.0f - c) : std::max(m, c);
        }
}

void VectorCanvas::stroke(const std::vector<Vec2>& pts, float width, bool closed) {
    if (pts.size() < 2) return;
    Vec2 lo, hi;
    bounds(pts, lo, hi);
    float r = width * 0.5f;
    shape(lo - Vec2{r, r}, hi + Vec2{r, r}, [&](Vec2 p) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i], pts[i + 1]));
        if (closed) d = std::min(d, segmentDistance(p, pts.back(), pts.front()));
        return d - r;
    });
}

void VectorCanvas::arc(Vec2 c, float radius, float from, float to, float width) {
    float a0 = from * kDeg2Rad, a1 = to * kDeg2Rad;
    // The order of the angles is ignored, so 350 to 10 draws the long way, 340 degrees. To cross
    // +x, pass 350 to 370.
    if (a1 < a0) std::swap(a0, a1);
    // The tolerance absorbs rounding in the conversion to radians, so that a ring closes.
    bool full = a1 - a0 >= 2 * kPi - 1e-4f;
    Vec2 e0{c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius};
    Vec2 e1{c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius};
    float r = width * 0.5f;
    float ext = radius + r;
    shape(c - Vec2{ext, ext}, c + Vec2{ext, ext}, [&](Vec2 p) {
        Vec2 d = p - c;
        float ang = std::atan2(d.y, d.x);
        // Bring the angle into [a0, a0 + 2π).
        while (ang < a0) ang += 2 * kPi;
        while (ang >= a0 + 2 * kPi) ang -= 2 * kPi;
        // Beyond the sweep the nearer end point counts, which gives round caps.
        float dist = full || ang <= a1 ? std::abs(len(d) - radius) : std::min(len(p - e0), len(p - e1));
        return dist - r;
    });
}

void VectorCanvas::disc(Vec2 c, float radius) {
    shape(c - Vec2{radius, radius}, c + Vec2{radius, radius}, [&](Vec2 p) { return len(p - c) - radius; });
}

void VectorCanvas::polygon(const std::vector<Vec2>& pts) {
    if (pts.size() < 3) return;
    Vec2 lo, hi;
    bounds(pts, lo, hi);
    shape(lo, hi, [&](Vec2 p) {
        float d = 1e9f;
        bool in = false;
        // j trails i by one and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, segmentDistance(p, pts[j], pts[i]));
            // Even-odd rule: each edge crossed to the right of p flips the side. Horizontal edges
            // fail the first test, which also keeps the division from being by zero.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        }
        return in ? -d : d;
    });
}

float VectorCanvas::roundBoxDistance(Vec2 p, Vec2 c, Vec2 half, float radius) {
    // q is measured from the centre of the corner's circle. With half {10, 10} and radius 4, a
    // point 10 to the right of c has q = {4, -6} and distance 4 + 0 - 4 = 0, on the edge.
    Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    float outside = len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)});
    return outside + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

void VectorCanvas::roundRect(Vec2 lo, Vec2 hi, float radius, float width) {
    Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // A radius over half the shorter side is cut down: a 100 by 20 box takes at most 10.
    float r = std::min({radius, half.x, half.y});
    float w = width * 0.5f;
    shape(lo - Vec2{w, w}, hi + Vec2{w, w}, [&](Vec2 p) {
        float d = roundBoxDistance(p, c, half, r);
        // The outline straddles the edge, half its width on each side.
        return width > 0 ? std::abs(d) - w : d;
    });
}

}  // namespace engine::ui_art

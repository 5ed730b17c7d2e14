/*
 * Keeps a table from icon name to drawing function and draws an icon onto a canvas when asked by
 * name. Shapes are given in units of a 24 by 24 grid whose y axis points down, and the canvas's
 * scale turns them into pixels. The table is built once, on first use: the basic icons come first,
 * then the driving and menu sets are added to the same map. Both the list of names and the lookup
 * read that one table, so an icon added to it shows up in both.
 */
#include "engine/ui/ui_icons.h"

#include <cmath>
#include <functional>
#include <map>

namespace engine::ui_art {
namespace {

// In grid units, like the coordinates. Strokes extend 1.1 to either side of their points, so
// shapes need that much room to the edge of the grid.
constexpr float kW = 2.2f;  // line width of every icon

using Draw = std::function<void(VectorCanvas&)>;

// Because y points down, angles run clockwise on screen: 0 is right, 90 is down and -90 is up. The
// arcs below use the same sense.
Vec2 polar(Vec2 c, float r, float degrees) {
    return {c.x + std::cos(degrees * kDeg2Rad) * r, c.y + std::sin(degrees * kDeg2Rad) * r};
}

// Turns points about the grid's centre by quarter turns (arrows).
std::vector<Vec2> turn(std::vector<Vec2> pts, int quarters) {
    // One quarter turns (19, 12) into (12, 19), so right becomes down. The double remainder brings
    // negative counts into 0 to 3, so -1 means three turns. Both old coordinates are read before p
    // is replaced.
    for (auto& p : pts)
        for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q) p = {24 - p.y, p.x};
    return pts;
}

// Drawn pointing right, then turned: 1 is down, 2 is left and 3 is up. Shaft and head share the
// tip at (19, 12) and must be turned by the same count.
void arrow(VectorCanvas& c, int quarters) {
    c.stroke(turn({{5, 12}, {19, 12}}, quarters), kW);
    c.stroke(turn({{13, 6}, {19, 12}, {13, 18}}, quarters), kW);
}

void chevron(VectorCanvas& c, int quarters) { c.stroke(turn({{9, 5}, {16, 12}, {9, 19}}, quarters), kW); }

// A circle of arrow going clockwise (or, mirrored, the other way).
void circularArrow(VectorCanvas& c, bool mirrored) {
    Vec2 centre{12, 12.5f};
    float r = 7.5f;
    // The arc covers 280 degrees and leaves an 80 degree gap on the right, where the arrowhead
    // goes.
    float from = 40, to = 320;
    // Mirrors about x = 12. The circle's centre lies on that line, so it stays where it is.
    auto m = [&](Vec2 p) { return mirrored ? Vec2{24 - p.x, p.y} : p; };
    if (mirrored) {
        // Mirroring turns angle a into 180 - a, which reverses the order of the ends. They are
        // swapped to keep the start below the end: 40 to 320 becomes -140 to 140.
        c.arc(centre, r, 180 - to, 180 - from, kW);
    } else {
        c.arc(centre, r, from, to, kW);
    }
    // The head is worked out for the unmirrored arc, with the tangent pointing clockwise, and m is
    // applied to the finished corners. The tip lies 3.2 ahead of the arc's end and the base 1.2
    // behind it, 3.4 to either side.
    Vec2 end = polar(centre, r, to);
    Vec2 tangent{-std::sin(to * kDeg2Rad), std::cos(to * kDeg2Rad)};
    Vec2 normal{std::cos(to * kDeg2Rad), std::sin(to * kDeg2Rad)};
    c.polygon(
        {m(end + tangent * 3.2f), m(end + normal * 3.4f - tangent * 1.2f), m(end - normal * 3.4f - tangent * 1.2f)});
}

// The last argument closes the outline along the left side. The shape stops at x = 12.5 and leaves
// the right half for the waves or the cross.
void speaker(VectorCanvas& c) {
    c.stroke({{3.5f, 9}, {7.5f, 9}, {12.5f, 4.5f}, {12.5f, 19.5f}, {7.5f, 15}, {3.5f, 15}}, kW, true);
}

std::vector<Vec2> star(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> pts;
    // Ten points 36 degrees apart, even ones on the outer radius and odd ones on the inner.
    // Starting at -90 puts the first tip at the top.
    for (int i = 0; i < 10; ++i)
        pts.push_back(polar(centre, i % 2 ? inner : outer, -90.0f + 36.0f * static_cast<float>(i)));
    return pts;
}

// The keys are the names that callers use after "ui/icon/", so renaming one breaks whoever asks
// for it.
std::map<std::string, Draw> basicIcons() {
    return {
        {"arrow_right", [](VectorCanvas& c) { arrow(c, 0); }},
        {"arrow_down", [](VectorCanvas& c) { arrow(c, 1); }},
        {"arrow_left", [](VectorCanvas& c) { arrow(c, 2); }},
        {"arrow_up", [](VectorCanvas& c) { arrow(c, 3); }},
        {"chevron_right", [](VectorCanvas& c) { chevron(c, 0); }},
        {"chevron_left", [](VectorCanvas& c) { chevron(c, 2); }},
        {"back", [](VectorCanvas& c) { arrow(c, 2); }},
        {"close",
         [](VectorCanvas& c) {
             c.stroke({{6, 6}, {18, 18}}, kW);
             c.stroke({{18, 6}, {6, 18}}, kW);
         }},
        {"pause",
         [](VectorCanvas& c) {
             // Wider than kW, since two bars have to carry the whole icon; a gap of 2.8 remains
             // between them.
             c.stroke({{9, 6}, {9, 18}}, 3.2f);
             c.stroke({{15, 6}, {15, 18}}, 3.2f);
         }},
        {"play",
         [](VectorCanvas& c) {
             std::vector<Vec2> t{{8.5f, 5.5f}, {19, 12}, {8.5f, 18.5f}};
             c.polygon(t);
             // Stroking the filled triangle's own outline grows it by 0.8 on each side.
             c.stroke(t, 1.6f, true);
         }},
        {"restart", [](VectorCanvas& c) { circularArrow(c, false); }},
        {"reset",
         [](VectorCanvas& c) {
             circularArrow(c, true);
             c.disc({12, 12.5f}, 1.8f);
         }},
        {"home",
         [](VectorCanvas& c) {
             // The walls start at y = 9.5, where the roof line passes at about 9.1, so the strokes
             // overlap and leave no gap.
             c.stroke({{3, 11.5f}, {12, 3.8f}, {21, 11.5f}}, kW);
             c.stroke({{5.8f, 9.5f}, {5.8f, 20}, {18.2f, 20}, {18.2f, 9.5f}}, kW);
             c.stroke({{10, 20}, {10, 14.5f}, {14, 14.5f}, {14, 20}}, kW);
         }},
        {"gear",
         [](VectorCanvas& c) {
             c.ring({12, 12}, 3.2f, kW);
             c.ring({12, 12}, 6.8f, kW);
             for (int i = 0; i < 8; ++i) {
                 // The half step of 22.5 turns the teeth so that gaps, not teeth, face up, down
                 // and sideways. They start at 7.6, inside the ring's outer edge of 7.9, so they
                 // join it.
                 float a = 22.5f + 45.0f * static_cast<float>(i);
                 c.stroke({polar({12, 12}, 7.6f, a), polar({12, 12}, 9.6f, a)}, 3.2f);
             }
         }},
        {"car",
         [](VectorCanvas& c) {
             c.stroke({{2.5f, 16.5f},
                       {2.5f, 12.5f},
                       {5.5f, 11.2f},
                       {8, 6.8f},
                       {16, 6.8f},
                       {18.5f, 11.2f},
                       {21.5f, 12.5f},
                       {21.5f, 16.5f}},
                      kW, true);
             c.stroke({{5.5f, 11.2f}, {18.5f, 11.2f}}, 1.6f);
             // Order matters here: the body is drawn first, then holes of radius 3.4 are cut from
             // it, then wheels of radius 2.3 go in, leaving a clear band of 1.1 around them.
             // Erasing must be off again before the wheels, or they would remove more instead of
             // drawing.
             c.setErase(true);
             c.disc({7, 16.5f}, 3.4f);
             c.disc({17, 16.5f}, 3.4f);
             c.setErase(false);
             c.disc({7, 16.5f}, 2.3f);
             c.disc({17, 16.5f}, 2.3f);
         }},
        {"star",
         [](VectorCanvas& c) {
             // The centre sits below 12 because a five-pointed star reaches less far down than up.
             // Its tips run from y = 3.3 to about 20.5, which looks centred on the grid.
             c.stroke(star({12, 12.8f}, 9.5f, 4.2f), kW, true);
         }},
        {"star_filled",
         [](VectorCanvas& c) {
             auto s = star({12, 12.8f}, 9.5f, 4.2f);
             // The outline is concave, so polygon has to fill more than convex shapes; the nitro
             // bolt needs this too.
             c.polygon(s);
             c.stroke(s, 1.4f, true);
         }},
        {"lock",
         [](VectorCanvas& c) {
             c.roundRect({5, 10.5f}, {19, 20.5f}, 2, kW);
             // 180 to 360 is the upper half, since y points down. It ends at x = 7.8 and 16.2,
             // where the short strokes carry it down to the body.
             c.arc({12, 9}, 4.2f, 180, 360, kW);
             c.stroke({{7.8f, 9}, {7.8f, 10.5f}}, kW);
             c.stroke({{16.2f, 9}, {16.2f, 10.5f}}, kW);
             c.disc({12, 14.8f}, 1.5f);
             c.stroke({{12, 14.8f}, {12, 17.3f}}, 1.6f);
         }},
        {"sound_on",
         [](VectorCanvas& c) {
             speaker(c);
             // Both waves are centred on the middle of the speaker's mouth and open to the right.
             c.arc({12.5f, 12}, 4, -50, 50, kW);
             c.arc({12.5f, 12}, 7.8f, -55, 55, kW);
         }},
        {"sound_off",
         [](VectorCanvas& c) {
             speaker(c);
             c.stroke({{16, 9}, {22, 15}}, kW);
             c.stroke({{22, 9}, {16, 15}}, kW);
         }},
        {"music",
         [](VectorCanvas& c) {
             c.disc({7, 17.5f}, 2.8f);
             c.disc({17, 15.5f}, 2.8f);
             // The stems stand just inside the right edges of the note heads. The second note is 2
             // higher at both ends, so the stems are equally long and the beam slants.
             c.stroke({{9.6f, 17.5f}, {9.6f, 5.5f}}, kW);
             c.stroke({{19.6f, 15.5f}, {19.6f, 3.5f}}, kW);
             c.stroke({{9.6f, 5.5f}, {19.6f, 3.5f}}, 3.0f);
         }},
        {"vibration",
         [](VectorCanvas& c) {
             c.roundRect({8, 3.5f}, {16, 20.5f}, 2, kW);
             c.stroke({{4.5f, 7}, {2.5f, 9.5f}, {4.5f, 12}, {2.5f, 14.5f}, {4.5f, 17}}, 1.8f);
             // The left zigzag mirrored about x = 12; change both together.
             c.stroke({{19.5f, 7}, {21.5f, 9.5f}, {19.5f, 12}, {21.5f, 14.5f}, {19.5f, 17}}, 1.8f);
         }},
        {"nitro",
         [](VectorCanvas& c) {
             std::vector<Vec2> bolt{{13.5f, 2}, {5, 13.5f}, {11, 13.5f}, {9.5f, 22}, {19, 9.5f}, {13, 9.5f}};
             c.polygon(bolt);
             c.stroke(bolt, 1.2f, true);
         }},
        {"wrench",
         [](VectorCanvas& c) {
             // The missing quarter, 270 to 360, is the upper right, which leaves the jaw open
             // there. The handle starts on the arc at its lower left.
             c.arc({16, 8}, 4.2f, 0, 270, 3.0f);
             c.stroke({{13, 11}, {5, 19}}, 3.4f);
         }},
        {"siren",
         [](VectorCanvas& c) {
             c.arc({12, 14}, 6, 180, 360, kW);
             c.stroke({{6, 14}, {6, 18}}, kW);
             c.stroke({{18, 14}, {18, 18}}, kW);
             c.stroke({{3.5f, 18.5f}, {20.5f, 18.5f}}, kW);
             c.stroke({{12, 2.5f}, {12, 4.5f}}, 1.8f);
             c.stroke({{4, 5}, {5.5f, 6.5f}}, 1.8f);
             c.stroke({{20, 5}, {18.5f, 6.5f}}, 1.8f);
         }},
        {"share",
         [](VectorCanvas& c) {
             c.disc({18, 5}, 2.6f);
             c.disc({6, 12}, 2.6f);
             c.disc({18, 19}, 2.6f);
             c.stroke({{6, 12}, {18, 5}}, 1.8f);
             c.stroke({{6, 12}, {18, 19}}, 1.8f);
         }},
        {"trophy",
         [](VectorCanvas& c) {
             // 0 to 180 is the lower half, the bowl's bottom, and its ends meet the open sides of
             // the rim outline at y = 7.5. The stem starts at y = 13, the lowest point of the arc.
             c.arc({12, 7.5f}, 5.5f, 0, 180, kW);
             c.stroke({{6.5f, 7.5f}, {6.5f, 3.5f}, {17.5f, 3.5f}, {17.5f, 7.5f}}, kW);
             c.arc({6.5f, 7}, 2.5f, 90, 270, 1.8f);
             c.arc({17.5f, 7}, 2.5f, -90, 90, 1.8f);
             c.stroke({{12, 13}, {12, 17}}, kW);
             c.roundRect({7.5f, 17}, {16.5f, 20.5f}, 1, kW);
         }},
        {"cash",
         [](VectorCanvas& c) {
             c.roundRect({2, 6}, {22, 18}, 2, kW);
             c.ring({12, 12}, 3.2f, kW);
             c.disc({5.8f, 12}, 1.1f);
             c.disc({18.2f, 12}, 1.1f);
         }},
        {"menu",
         [](VectorCanvas& c) {
             for (float y : {7.0f, 12.0f, 17.0f}) c.stroke({{4, y}, {20, y}}, kW);
         }},
        {"check",
         [](VectorCanvas& c) {
             c.stroke({{5, 12.5f}, {10, 17.5f}, {19.5f, 7}}, kW);
         }},
        {"plus",
         [](VectorCanvas& c) {
             c.stroke({{12, 5}, {12, 19}}, kW);
             c.stroke({{5, 12}, {19, 12}}, kW);
         }},
        {"gift",
         [](VectorCanvas& c) {
             c.roundRect({4.5f, 10.5f}, {19.5f, 20.5f}, 1.5f, kW);
             // Shares the line y = 10.5 with the top of the box and is wider by 1.5 on either
             // side.
             c.roundRect({3, 7}, {21, 10.5f}, 1, kW);
             c.stroke({{12, 7}, {12, 20.5f}}, kW);
             c.ring({9.6f, 5}, 2.1f, 1.6f);
             c.ring({14.4f, 5}, 2.1f, 1.6f);
         }},
        {"steering",
         [](VectorCanvas& c) {
             c.ring({12, 12}, 9, kW);
             c.ring({12, 12}, 2.2f, kW);
             // The spokes start on the hub's ring and end inside the rim's line, so no gap shows
             // at either end.
             c.stroke({{3.5f, 11}, {9.8f, 12}}, kW);
             c.stroke({{14.2f, 12}, {20.5f, 11}}, kW);
             c.stroke({{12, 14.2f}, {12, 20.8f}}, kW);
         }},
        {"camera",
         [](VectorCanvas& c) {
             c.roundRect({3, 7}, {21, 19}, 2, kW);
             c.ring({12, 13}, 3.6f, kW);
             c.stroke({{8, 7}, {9.5f, 4.5f}, {14.5f, 4.5f}, {16, 7}}, kW);
         }},
        {"video",
         [](VectorCanvas& c) {
             c.roundRect({2.5f, 5.5f}, {21.5f, 18.5f}, 2.5f, kW);
             c.polygon({{10, 8.8f}, {15.8f, 12}, {10, 15.2f}});
         }},
        {"leaderboard",
         [](VectorCanvas& c) {
             // The three bars share the base y = 20 and differ in height: 8, 15 and 11.
             c.roundRect({3, 12}, {8, 20}, 1, kW);
             c.roundRect({9.5f, 5}, {14.5f, 20}, 1, kW);
             c.roundRect({16, 9}, {21, 20}, 1, kW);
         }},
        {"info",
         [](VectorCanvas& c) {
             c.ring({12, 12}, 9, kW);
             c.stroke({{12, 11}, {12, 17}}, kW);
             c.disc({12, 7.5f}, 1.3f);
         }},
        {"flag",
         [](VectorCanvas& c) {
             c.stroke({{5, 21}, {5, 3}}, kW);
             // Starts and ends on the pole, which closes the cloth without a closing stroke. The
             // point at (15, 8) cuts the notch.
             c.stroke({{5, 4}, {18.5f, 4}, {15, 8}, {18.5f, 12}, {5, 12}}, kW);
         }},
        {"timer",
         [](VectorCanvas& c) {
             c.ring({12, 13.5f}, 8, kW);
             c.stroke({{12, 13.5f}, {12, 9}}, kW);
             c.stroke({{12, 13.5f}, {15, 15.5f}}, kW);
             c.stroke({{10, 2.8f}, {14, 2.8f}}, kW);
         }},
    };
}

const std::map<std::string, Draw>& icons() {
    static const std::map<std::string, Draw> kIcons = [] {
        auto all = basicIcons();
        // The driving set assigns by key, so a name that is already in the table would be replaced
        // without notice. Keep names distinct across the sets.
        addDrivingIcons(all);
        addMenuIcons(all);
        return all;
    }();
    return kIcons;
}

}  // namespace

const std::vector<std::string>& iconList() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> n;
        // Copied from a std::map, so the names come out sorted, not in the order they were added.
        for (const auto& [name, draw] : icons()) n.push_back(name);
        return n;
    }();
    return kNames;
}

bool drawIcon(const std::string& name, VectorCanvas& c) {
    auto it = icons().find(name);
    // An unknown name returns before anything is drawn, so the canvas stays as it was.
    if (it == icons().end()) return false;
    it->second(c);
    return true;
}

}  // namespace engine::ui_art

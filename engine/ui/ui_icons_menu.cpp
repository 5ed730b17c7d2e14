// Line icons of the menu: the social and store links, the options, the
// destruction maps and handling choices, help and exit. Same grid and line as
// the basic icons.

#include <cmath>

#include "engine/ui/ui_icons.h"

namespace engine::ui_art {
namespace {

// The usual line width in grid units; secondary detail passes its own thinner width, 1.4 to 1.8,
// to stay lighter than the outline.
constexpr float kW = 2.2f;

// Angles are in degrees and y grows downward, so 0 points right, 90 down and 270 up: polar({12,
// 12}, 9.8f, 270) is (12, 2.2).
Vec2 polar(Vec2 c, float r, float degrees) {
    return {c.x + std::cos(degrees * kDeg2Rad) * r, c.y + std::sin(degrees * kDeg2Rad) * r};
}

}  // namespace

// Stores one drawing routine per name and replaces an entry that already has that name. The
// lambdas capture nothing, so they can run at any time after this call.
void addMenuIcons(std::map<std::string, std::function<void(VectorCanvas&)>>& icons) {
    icons["globe"] = [](VectorCanvas& c) {
        c.ring({12, 12}, 9, kW);
        c.stroke({{3, 12}, {21, 12}}, 1.8f);
        // The meridians: two half ellipses drawn as polylines.
        std::vector<Vec2> left, right;
        for (int i = 0; i <= 16; ++i) {
            // The angle runs from -90 to 90 degrees, so both curves start at the top of the ring
            // (12, 3), bulge to x = 7.8 and x = 16.2 at i = 8, and meet again at (12, 21).
            float a = (-90.0f + 180.0f * static_cast<float>(i) / 16.0f) * kDeg2Rad;
            left.push_back({12 - std::cos(a) * 4.2f, 12 + std::sin(a) * 9});
            right.push_back({12 + std::cos(a) * 4.2f, 12 + std::sin(a) * 9});
        }
        c.stroke(left, 1.8f);
        c.stroke(right, 1.8f);
        c.stroke({{5, 7.5f}, {19, 7.5f}}, 1.5f);
        c.stroke({{5, 16.5f}, {19, 16.5f}}, 1.5f);
    };
    icons["like"] = [](VectorCanvas& c) {
        c.roundRect({3, 10.5f}, {7, 20.5f}, 1, kW);
        c.stroke(
            {{9, 10.5f}, {12.5f, 3.5f}, {14.5f, 4.5f}, {14, 9.5f}, {19.5f, 9.5f}, {21, 11.5f}, {19, 20.5f}, {9, 20.5f}},
            kW, true);
    };
    icons["people"] = [](VectorCanvas& c) {
        c.ring({9, 8}, 3.4f, kW);
        c.arc({9, 20}, 6.5f, 180, 360, kW);
        c.ring({17, 9}, 2.7f, 1.8f);
        c.arc({17.5f, 19.5f}, 5, 200, 340, 1.8f);
    };
    icons["power"] = [](VectorCanvas& c) {
        // The sweep leaves 80 degrees open, from 230 round to 310. That gap is centred on 270,
        // straight up, where the bar passes through.
        c.arc({12, 13}, 8, -50, 230, kW);
        c.stroke({{12, 3}, {12, 12}}, kW);
    };
    icons["gamepad"] = [](VectorCanvas& c) {
        c.roundRect({2.5f, 7}, {21.5f, 18}, 5, kW);
        c.stroke({{7.5f, 10}, {7.5f, 15}}, 1.8f);
        c.stroke({{5, 12.5f}, {10, 12.5f}}, 1.8f);
        c.disc({16, 11}, 1.3f);
        c.disc({18.5f, 13.8f}, 1.3f);
    };
    icons["display"] = [](VectorCanvas& c) {
        c.roundRect({2.5f, 4}, {21.5f, 16.5f}, 1.5f, kW);
        c.stroke({{12, 16.5f}, {12, 20}}, kW);
        c.stroke({{7.5f, 20.5f}, {16.5f, 20.5f}}, kW);
        c.polygon({{15, 7}, {18.5f, 13.5f}, {11.5f, 13.5f}});
    };
    icons["shield"] = [](VectorCanvas& c) {
        c.stroke({{12, 2.5f}, {19.5f, 5.5f}, {19, 12}, {12, 21.5f}, {5, 12}, {4.5f, 5.5f}}, kW, true);
        c.stroke({{8.5f, 12}, {11, 14.5f}, {15.5f, 9}}, kW);
    };
    icons["sun"] = [](VectorCanvas& c) {
        c.ring({12, 12}, 4.2f, kW);
        for (int i = 0; i < 8; ++i) {
            float a = 45.0f * static_cast<float>(i);
            c.stroke({polar({12, 12}, 7, a), polar({12, 12}, 9.8f, a)}, kW);
        }
    };
    icons["moon"] = [](VectorCanvas& c) {
        c.disc({11, 12.5f}, 8.5f);
        // Erasing bites a circle out of the disc just drawn, which leaves the crescent.
        c.setErase(true);
        c.disc({15.5f, 9}, 7.2f);
        // Erase mode has to end here: the two small discs lie inside or across the bitten circle
        // and would otherwise remove paint instead of adding it.
        c.setErase(false);
        c.disc({18.5f, 16}, 1.1f);
        c.disc({20, 5}, 0.9f);
    };
    icons["snowflake"] = [](VectorCanvas& c) {
        const Vec2 m{12, 12};
        for (int i = 0; i < 6; ++i) {
            // Starting at 30 degrees puts arms at 90 and 270, so one points straight down and one
            // straight up.
            float a = 30.0f + 60.0f * static_cast<float>(i);
            c.stroke({m, polar(m, 9.5f, a)}, kW);
            Vec2 b = polar(m, 6, a);
            c.stroke({polar(b, 3, a - 50), b, polar(b, 3, a + 50)}, 1.6f);
        }
    };
    icons["question"] = [](VectorCanvas& c) {
        c.ring({12, 12}, 9.5f, kW);
        // The end angle passes a full turn: 400 is the same direction as 40, so the hook goes over
        // the top and ends near (14.5, 11.4), where the next stroke takes over.
        c.arc({12, 9.3f}, 3.3f, 180, 400, kW);
        c.stroke({{14.3f, 11.6f}, {12, 13.5f}, {12, 15}}, kW);
        c.disc({12, 18}, 1.3f);
    };
    icons["chat"] = [](VectorCanvas& c) {
        c.stroke({{4, 4.5f}, {20, 4.5f}, {20, 16}, {10, 16}, {5.5f, 20}, {6, 16}, {4, 16}}, kW, true);
        for (float x : {8.0f, 12.0f, 16.0f}) c.disc({x, 10.3f}, 1.2f);
    };
    icons["briefcase"] = [](VectorCanvas& c) {
        c.roundRect({3, 7.5f}, {21, 19.5f}, 2, kW);
        c.stroke({{9, 7.5f}, {9, 4.5f}, {15, 4.5f}, {15, 7.5f}}, kW);
        c.stroke({{3, 12.5f}, {21, 12.5f}}, 1.6f);
    };
    icons["smile"] = [](VectorCanvas& c) {
        c.ring({12, 12}, 9.5f, kW);
        c.disc({8.7f, 9.5f}, 1.4f);
        c.disc({15.3f, 9.5f}, 1.4f);
        // With 90 pointing down, 25 to 155 is the lower part of the circle, so the corners turn
        // up.
        c.arc({12, 12}, 5.2f, 25, 155, kW);
    };
    icons["speedometer"] = [](VectorCanvas& c) {
        c.arc({12, 14}, 9, 150, 390, kW);
        for (int i = 0; i <= 4; ++i) {
            // Five ticks from 150 to 390 degrees, so the first and last sit at the two ends of the
            // dial arc.
            float a = 150.0f + 60.0f * static_cast<float>(i);
            c.stroke({polar({12, 14}, 6, a), polar({12, 14}, 7.4f, a)}, 1.5f);
        }
        c.stroke({{12, 14}, polar({12, 14}, 6.5f, 300)}, kW);
        c.disc({12, 14}, 1.8f);
    };
    icons["tyre"] = [](VectorCanvas& c) {
        c.ring({12, 12}, 8.5f, 3.2f);
        c.ring({12, 12}, 3.2f, kW);
        for (int i = 0; i < 5; ++i) {
            // The -90 turns the first spoke straight up.
            float a = 72.0f * static_cast<float>(i) - 90;
            c.stroke({polar({12, 12}, 3.2f, a), polar({12, 12}, 6.6f, a)}, 1.4f);
        }
    };
    icons["cart"] = [](VectorCanvas& c) {
        c.stroke({{2.5f, 4}, {5.5f, 4}, {8, 15.5f}, {18.5f, 15.5f}, {20.5f, 7.5f}, {6.5f, 7.5f}}, kW);
        c.disc({9.5f, 19.5f}, 1.7f);
        c.disc({17, 19.5f}, 1.7f);
    };
}

}  // namespace engine::ui_art

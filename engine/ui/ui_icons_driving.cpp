// Line icons of the gameplay HUD: pedals, the control schemes, and the props
// a destruction level asks the player to smash. Same grid and line as the
// basic icons.

#include <cmath>

#include "engine/ui/ui_icons.h"

namespace engine::ui_art {
namespace {

// Private to this file and equal to the width used by the basic icons; change both together, or
// the two sets will look different side by side.
constexpr float kW = 2.2f;

// Turns p about c, clockwise on screen for positive degrees because y points down: (16, 12) about
// (12, 12) by 90 gives (12, 16).
Vec2 rotated(Vec2 p, Vec2 c, float degrees) {
    float s = std::sin(degrees * kDeg2Rad), k = std::cos(degrees * kDeg2Rad);
    Vec2 d{p.x - c.x, p.y - c.y};
    return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}

}  // namespace

// Called once, while the shared icon table is being built. The lambdas capture nothing, so they
// can be stored and run later for any canvas.
void addDrivingIcons(std::map<std::string, std::function<void(VectorCanvas&)>>& icons) {
    // The pedals: a rubber plate with grip ribs on its hinge, tall for the
    // throttle, wide for the brake.
    icons["gas"] = [](VectorCanvas& c) {
        c.roundRect({7, 2.5f}, {17, 19}, 2.5f, kW);
        for (float y : {6.5f, 9.5f, 12.5f, 15.5f}) c.stroke({{9.8f, y}, {14.2f, y}}, kW);
        c.disc({12, 21}, 1.8f);
    };
    icons["brake"] = [](VectorCanvas& c) {
        c.roundRect({3, 6}, {21, 17.5f}, 2.5f, kW);
        for (float y : {9.5f, 14.0f}) c.stroke({{6.5f, y}, {17.5f, y}}, kW);
        c.disc({12, 19.8f}, 1.8f);
    };
    icons["handbrake"] = [](VectorCanvas& c) {
        c.ring({12, 12}, 7.5f, kW);
        // The letter P in three parts: stem with top bar, a half circle from (12.8, 8) to (12.8,
        // 12.6), and the bar back to the stem.
        c.stroke({{10, 16}, {10, 8}, {12.8f, 8}}, kW);
        c.arc({12.8f, 10.3f}, 2.3f, -90, 90, kW);
        c.stroke({{12.8f, 12.6f}, {10, 12.6f}}, kW);
        // The side arcs clear the ring by 1.1 and reach 11.9 from the centre, just inside the
        // grid's 12. A larger radius or a wider line would be cut off.
        c.arc({12, 12}, 10.8f, 140, 220, kW);
        c.arc({12, 12}, 10.8f, -40, 40, kW);
    };
    icons["tilt"] = [](VectorCanvas& c) {
        const Vec2 centre{12, 12};
        std::vector<Vec2> phone;
        // The phone is given upright and its corners are turned by 24 degrees. The dot below must
        // use the same angle and centre to stay in place on it.
        for (Vec2 p : {Vec2{8, 4}, Vec2{16, 4}, Vec2{16, 20}, Vec2{8, 20}}) phone.push_back(rotated(p, centre, 24));
        c.stroke(phone, kW, true);
        c.disc(rotated({12, 17.2f}, centre, 24), 1.1f);
        // The two arcs are half a turn apart, at the upper left and lower right.
        c.arc(centre, 10.8f, 195, 240, kW);
        c.arc(centre, 10.8f, 15, 60, kW);
    };
    icons["joystick"] = [](VectorCanvas& c) {
        c.roundRect({4, 17}, {20, 21}, 2, kW);
        // Ends at y = 10.5, the lowest point of the ring's centre line, so stick and knob touch.
        c.stroke({{12, 17}, {12, 10.5f}}, kW);
        c.ring({12, 7}, 3.5f, kW);
    };
    icons["barrel"] = [](VectorCanvas& c) {
        c.roundRect({6, 3}, {18, 21}, 3, kW);
        c.stroke({{6, 9}, {18, 9}}, kW);
        c.stroke({{6, 15}, {18, 15}}, kW);
    };
    icons["cone"] = [](VectorCanvas& c) {
        c.stroke({{12, 3}, {16.5f, 18}, {7.5f, 18}}, kW, true);
        // At y = 12 the sides stand at x = 9.3 and 14.7, so the band ends within their lines.
        c.stroke({{9.4f, 12}, {14.6f, 12}}, kW);
        c.stroke({{4, 21}, {20, 21}}, kW);
    };
    icons["lamp_post"] = [](VectorCanvas& c) {
        c.stroke({{8, 21}, {8, 5}, {10.5f, 3}, {15, 3}}, kW);
        // Overlaps the end of the post's arm between x = 14 and 15, which joins the two.
        c.stroke({{14, 3}, {20, 3}, {18.5f, 6.5f}, {15.5f, 6.5f}}, kW, true);
        c.stroke({{5, 21}, {11, 21}}, kW);
    };
    icons["road_sign"] = [](VectorCanvas& c) {
        c.ring({12, 8.5f}, 6, kW);
        c.stroke({{9, 8.5f}, {15, 8.5f}}, kW);
        c.stroke({{12, 14.5f}, {12, 21.5f}}, kW);
    };
    icons["warning_sign"] = [](VectorCanvas& c) {
        c.stroke({{12, 2.5f}, {19.5f, 14.5f}, {4.5f, 14.5f}}, kW, true);
        c.stroke({{12, 6.8f}, {12, 10}}, kW);
        c.disc({12, 12.3f}, 1);
        c.stroke({{12, 14.5f}, {12, 21.5f}}, kW);
    };
    icons["window"] = [](VectorCanvas& c) {
        c.roundRect({4, 4}, {20, 20}, 1.5f, kW);
        c.stroke({{12, 4}, {12, 20}}, kW);
        c.stroke({{4, 12}, {20, 12}}, kW);
        // Thinner than the frame and kept inside the upper right pane, so it doesn't merge with
        // the bars.
        c.stroke({{14.5f, 5.8f}, {16.8f, 8.4f}, {15.6f, 10.2f}}, 1.3f);
    };
    icons["door"] = [](VectorCanvas& c) {
        c.roundRect({6, 3}, {18, 21}, 1.5f, kW);
        c.disc({15, 12.5f}, 1.3f);
    };
    icons["crate"] = [](VectorCanvas& c) {
        c.roundRect({4, 5}, {20, 19}, 1.5f, kW);
        // The diagonals stop 0.8 short of the corners on both axes, so their ends don't stick out
        // past the rounded frame.
        c.stroke({{4.8f, 5.8f}, {19.2f, 18.2f}}, kW);
        c.stroke({{19.2f, 5.8f}, {4.8f, 18.2f}}, kW);
    };
    icons["bricks"] = [](VectorCanvas& c) {
        c.roundRect({3, 5}, {21, 19}, 1, kW);
        c.stroke({{3, 12}, {21, 12}}, kW);
        // Two joints above at 9 and 15, one below at 12, so the rows are offset like laid bricks.
        c.stroke({{9, 5}, {9, 12}}, kW);
        c.stroke({{15, 5}, {15, 12}}, kW);
        c.stroke({{12, 12}, {12, 19}}, kW);
    };
    icons["fence"] = [](VectorCanvas& c) {
        for (float x : {5.0f, 12.0f, 19.0f}) c.stroke({{x, 5}, {x, 21}}, kW);
        c.stroke({{3, 9}, {21, 9}}, kW);
        c.stroke({{3, 16}, {21, 16}}, kW);
    };
    icons["gas_tank"] = [](VectorCanvas& c) {
        c.roundRect({8, 6.5f}, {16, 21}, 3.5f, kW);
        c.stroke({{12, 6.5f}, {12, 3.5f}}, kW);
        c.stroke({{9.5f, 3.2f}, {14.5f, 3.2f}}, kW);
    };
    icons["scaffold"] = [](VectorCanvas& c) {
        c.roundRect({4, 3}, {20, 21}, 1, kW);
        c.stroke({{4, 12}, {20, 12}}, kW);
        // Both braces have the same slope, one for each bay, and are inset from the frame like
        // those of the crate.
        c.stroke({{4.8f, 20.2f}, {19.2f, 12.8f}}, kW);
        c.stroke({{4.8f, 11.2f}, {19.2f, 3.8f}}, kW);
    };
    icons["water_tank"] = [](VectorCanvas& c) {
        c.roundRect({4, 3.5f}, {20, 13.5f}, 3, kW);
        c.stroke({{7, 13.5f}, {5, 21}}, kW);
        c.stroke({{17, 13.5f}, {19, 21}}, kW);
        // The legs spread downward and stand at about x = 5.9 and 18.1 at this height, so the
        // brace has to be wider than the gap at the top.
        c.stroke({{6, 17.5f}, {18, 17.5f}}, kW);
    };
}

}  // namespace engine::ui_art

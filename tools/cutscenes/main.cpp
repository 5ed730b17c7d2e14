// cutscenegen OUTDIR: writes the four intro cutscene scenes (cutscene1.json ..
// cutscene4.json) into OUTDIR. They are surveillance footage: each shot is a
// camera over a night street with staged vehicles and a helicopter moved by
// the scripted movers (materials in assets/materials/footage);
// over it a CCTV overlay with the shot's camera label, a blinking REC label
// and a skip button; at the end a loading screen with flashing police lights.
//
// The committed files in assets/scenes are this program's output; regenerate
// with `cutscenegen assets/scenes` after a change.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "scene_json.h"

namespace {

using scenegen::asset;
using scenegen::Json;
using scenegen::Node;
using scenegen::refTo;
using scenegen::vec2;
using scenegen::Vec3;

// The canvas and each node made by ui() carry this layer, so the whole overlay shares one layer
// apart from the staged street.
constexpr int kUiLayer = 5;
// The interface palette (engine/ui/ui_art.h) in scene-file colours.
constexpr const char* kNightBlueDeep = "#070b1a";
constexpr const char* kPoliceRed = "#e63333";
constexpr const char* kPoliceBlue = "#236bf2";
constexpr const char* kTextMuted = "#b9c6e3";
// The footage's tint: a faint green cast, as old security cameras have.
constexpr const char* kCctvTint = "#17301c30";
constexpr const char* kBoldFont = "fonts/latin-bold";
constexpr const char* kFont = "fonts/latin";

// --- interface pieces -------------------------------------------------------------

struct Rect {
    float anchorMinX, anchorMinY, anchorMaxX, anchorMaxY;  // fractions of the parent
    // The point of the element's own box that x and y place, again as fractions. An element held
    // to a screen edge uses the same value for anchor and pivot, so its offset is the gap to that
    // edge.
    float pivotX, pivotY;
    // Where the two anchors differ, width and height are added to the span between them; where
    // they coincide, they are the full size.
    float x, y, width, height;  // canvas units
};
// Anchors at opposite corners with zero extra size: the element fills its parent.
constexpr Rect kFull{0, 0, 1, 1, 0.5f, 0.5f, 0, 0, 0, 0};

// Base of each overlay element below the canvas. The caller gets the node by value and chains
// further components, ids and children onto it before moving it into its parent.
Node ui(const std::string& name, const Rect& r) {
    Node n(name);
    n.layer(kUiLayer).component("RectTransform", {{"anchorMin", vec2(r.anchorMinX, r.anchorMinY)},
                                                  {"anchorMax", vec2(r.anchorMaxX, r.anchorMaxY)},
                                                  {"pivot", vec2(r.pivotX, r.pivotY)},
                                                  {"anchoredPosition", vec2(r.x, r.y)},
                                                  {"sizeDelta", vec2(r.width, r.height)}});
    return n;
}

Node image(const std::string& name, const Rect& r, const std::string& sprite, const std::string& color) {
    Node n = ui(name, r);
    // Decoration opts out of raycasts, so the full-screen tint and the loading backdrop do not
    // take pointer hits. The skip button sets up its own Image instead of using this helper,
    // because it has to be hit.
    n.component("Image", {{"sprite", asset(sprite)}, {"color", color}, {"raycastTarget", false}});
    return n;
}

Node text(const std::string& name, const Rect& r, const std::string& words, int size, const std::string& color,
          int alignment, const std::string& font = kBoldFont) {
    Node n = ui(name, r);
    // Wrapping is off, so a string stays on one line whatever its box width; the boxes mainly set
    // where the alignment places it.
    n.component("Text", {{"text", words},
                         {"font", asset(font)},
                         {"fontSize", size},
                         {"color", color},
                         {"alignment", alignment},
                         {"wrap", false}});
    return n;
}

// Image.type Sliced, for the round-ended button.
constexpr int kSliced = 1;
// TextAnchor values.
constexpr int kUpperLeft = 0, kMiddleLeft = 3, kMiddleCenter = 4;

// The four corner brackets of a camera frame.
Node frameCorners() {
    // Each bracket is two thin bars that start at the same point, one running across and one
    // running down or up.
    Node corners = ui("Corners", kFull);
    const float arm = 90, thick = 6, inset = 48;
    struct Corner {
        const char* name;
        float ax, ay, sx, sy;  // anchor, and the direction the arms point in
    };
    for (const Corner& c : {Corner{"TopLeft", 0, 1, 1, -1}, Corner{"TopRight", 1, 1, -1, -1},
                            Corner{"BottomLeft", 0, 0, 1, 1}, Corner{"BottomRight", 1, 0, -1, 1}}) {
        // The pivot sits at the bar end nearest the screen corner, so both bars grow inward.
        // TopLeft has sx 1 and sy -1, which gives pivot (0, 1) and position (48, -48): the 90x6
        // bar runs right from there and the 6x90 bar hangs down from the same point.
        const float px = c.sx > 0 ? 0 : 1, py = c.sy > 0 ? 0 : 1;
        corners.child(image(std::string(c.name) + "Across",
                            {c.ax, c.ay, c.ax, c.ay, px, py, c.sx * inset, c.sy * inset, arm, thick}, "ui/white",
                            "#ffffffcc"));
        corners.child(image(std::string(c.name) + "Down",
                            {c.ax, c.ay, c.ax, c.ay, px, py, c.sx * inset, c.sy * inset, thick, arm}, "ui/white",
                            "#ffffffcc"));
    }
    return corners;
}

// A soft round glow at the left (side 0) or right (side 1) edge, off at first.
Node glow(const std::string& name, const std::string& id, float side, float x, const std::string& rgb) {
    // `side` serves as anchor and pivot alike, so x alone moves the box past its edge. With side 0
    // and x -260, the left 260 of the 1200 units lie off screen; side 1 needs a positive x for the
    // same effect.
    Node n = ui(name, {side, 0.5f, side, 0.5f, side, 0.5f, x, 0, 1200, 1200});
    n.id(id).inactive();
    // Rings from the rim inward, each a little stronger: a soft falloff.
    constexpr int kRings = 8;
    // Sizes fall from 1200 to 444 while alpha rises from 0x12 to 0x66, and the overlapping circles
    // add up towards the middle. Keep the count at 12 or less: at i = 12 the factor 1 - 0.09 * i
    // drops below zero.
    for (int i = 0; i < kRings; ++i) {
        const float size = 1200 * (1.0f - 0.09f * static_cast<float>(i));
        // Room for two hex digits and the terminator. `rgb` must come as #rrggbb without alpha, as
        // these digits are appended to it.
        char alpha[3];
        std::snprintf(alpha, sizeof alpha, "%02x", 0x12 + i * 0x0c);
        n.child(image("Glow", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, size, size}, "ui/circle", rgb + alpha));
    }
    return n;
}

// What differs between the overlays and directors of the cutscenes. The staged content is kept
// apart, in Cutscene::shots.
struct Footage {
    std::string director;  // the director component's type
    // Picks the names of the director's shot fields: AnimObject1, AnimObject2 and so on when true,
    // Camera1, Camera2 when false. See shotField().
    bool threeShots;
    // The length also decides how many shot and label references director() writes, so it has to
    // match the number of shots. An extra label would refer to a shot id that no node has; a
    // missing one would leave a shot out of the director's fields.
    std::vector<std::string> labels;  // one camera label per shot
    // Fixed-width "YYYY-MM-DD  hh:mm:ss" with two spaces in the middle; overlay() cuts it up by
    // position.
    std::string timestamp;
};

// `i` counts from zero, while the component's fields and the shot ids count from one.
std::string shotField(const Footage& f, size_t i) {
    return (f.threeShots ? "AnimObject" : "Camera") + std::to_string(i + 1);
}

// The overlay canvas: the CCTV image, the labels, REC, the skip button and the loading screen.
Node overlay(const Footage& f) {
    // The ids given out here (cctv, camTextN, rec, skip, loading, lightBlue, redBlue) are the ones
    // director() refers to. Rename one and its reference there must follow.
    Node canvas("CCTVCanvas");
    canvas.layer(kUiLayer).component("Canvas", {{"sortingOrder", 1}});

    Node cctv = image("CCTVImage", kFull, "ui/white", kCctvTint);
    cctv.id("cctv");
    cctv.child(frameCorners());
    // "YYYY-MM-DD  hh:mm:ss": the date stays, the clock runs from the time.
    Node stamp =
        text("Timestamp", {0, 0, 0, 0, 0, 0, 80, 70, 900, 60}, f.timestamp, 40, "#ffffffdd", kMiddleLeft, kFont);
    // The date fills positions 0 to 9, the spaces 10 and 11, and the hour starts at 12.
    // "2026-12-23  02:14:07" gives 2, 14 and 7, so startSeconds is 7200 + 840 + 7 = 8047. With a
    // single space, the cuts would land one character late and read wrong numbers without an
    // error.
    const int h = std::stoi(f.timestamp.substr(12, 2)), m = std::stoi(f.timestamp.substr(15, 2)),
              sec = std::stoi(f.timestamp.substr(18, 2));
    stamp.component("FootageClock", {{"date", f.timestamp.substr(0, 10)}, {"startSeconds", h * 3600 + m * 60 + sec}});
    cctv.child(std::move(stamp));
    cctv.child(text("Source", {1, 0, 1, 0, 1, 0, -80, 70, 700, 60}, "POLICE SURVEILLANCE NETWORK", 32, kTextMuted,
                    kMiddleLeft, kFont));
    canvas.child(std::move(cctv));

    // The camera labels share one box at the top left and start switched off, so only one should
    // be on at a time.
    for (size_t i = 0; i < f.labels.size(); ++i)
        canvas.child(text("CamText" + std::to_string(i + 1), {0, 1, 0, 1, 0, 1, 80, -70, 1100, 70}, f.labels[i], 48,
                          "#ffffff", kUpperLeft)
                         .id("camText" + std::to_string(i + 1))
                         .inactive());

    Node rec = ui("RecText", {1, 1, 1, 1, 1, 1, -80, -70, 190, 70});
    rec.id("rec").inactive();
    rec.child(image("Dot", {0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 44, 44}, "ui/circle", kPoliceRed));
    // The label's box leaves out the dot: 190 - 60 = 130 units wide and moved 30 right of centre,
    // it spans 60 to 190, while the dot covers 0 to 44. The word is centred in what remains.
    rec.child(text("Label", {0, 0, 1, 1, 0.5f, 0.5f, 30, 0, -60, 0}, "REC", 48, kPoliceRed, kMiddleCenter));
    canvas.child(std::move(rec));

    Node skip = ui("SkipButton", {1, 0, 1, 0, 1, 0, -80, 150, 300, 110});
    skip.id("skip").inactive();
    skip.component("Image", {{"sprite", asset("ui/pill")}, {"color", kPoliceBlue}, {"type", kSliced}});
    // Targets and methods are parallel lists, paired by index, so they must stay the same length.
    // The target is the director's component id, not the id of the node that holds it.
    skip.component("Button", {{"onClickTargets", Json::array({refTo("#directorComponent")})},
                              {"onClickMethods", Json::array({"SkipClick"})}});
    // Moved 20 units left of centre to make room for the chevron, which takes up 216 to 272 of the
    // 300 units.
    skip.child(text("Label", {0, 0, 1, 1, 0.5f, 0.5f, -20, 0, 0, 0}, "SKIP", 48, "#ffffff", kMiddleCenter));
    skip.child(image("Icon", {1, 0.5f, 1, 0.5f, 1, 0.5f, -28, 0, 56, 56}, "ui/icon/chevron_right", "#ffffff"));
    canvas.child(std::move(skip));

    // Hidden at first, with the two glows inside it switched off on their own as well: showing the
    // loading screen does not by itself show either light.
    Node loading = image("Loading", kFull, "ui/white", kNightBlueDeep);
    loading.id("loading").inactive();
    // The glow of a light bar: a blue light on the left, a red one on the right,
    // each a few circles that fade outward.
    loading.child(glow("LightBlue", "lightBlue", 0, -260, "#236bf2"));
    loading.child(glow("RedBlue", "redBlue", 1, 260, "#e63333"));
    loading.child(image("Siren", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 120, 160, 160}, "ui/icon/siren", "#ffffff"));
    loading.child(text("Text", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, -60, 900, 100}, "LOADING...", 64, "#ffffff",
                       kMiddleCenter));
    canvas.child(std::move(loading));
    return canvas;
}

// Wires the director component to everything else by id. The keys are the component's field names
// and must match them exactly; the values rely on the ids set by ShotBuilder, overlay() and
// build().
Node director(const Footage& f) {
    Json fields;
    for (size_t i = 0; i < f.labels.size(); ++i) fields[shotField(f, i)] = refTo("#shot" + std::to_string(i + 1));
    fields["SoundOff"] = refTo("#soundOff");
    fields["CCTVImage"] = refTo("#cctv");
    fields["Loading"] = refTo("#loading");
    for (size_t i = 0; i < f.labels.size(); ++i)
        fields["CamText" + std::to_string(i + 1)] = refTo("#camText" + std::to_string(i + 1));
    fields["LightBlue"] = refTo("#lightBlue");
    fields["RedBlue"] = refTo("#redBlue");
    fields["RecText"] = refTo("#rec");
    fields["SkipButton"] = refTo("#skip");
    Node n("Director");
    // The third argument names the component itself, which is what the skip button's click target
    // refers to; id() names only the node.
    n.id("director").component(f.director, std::move(fields), "directorComponent");
    return n;
}

// --- staged content -------------------------------------------------------------------

// A shape drawn with one of the footage materials (assets/materials/footage).
Node solid(const std::string& name, const std::string& mesh, const std::string& material, Vec3 at, Vec3 size,
           bool isStatic = false) {
    Node n(name);
    // `size` goes in as the node's scale, so it multiplies the mesh's own dimensions: a cube gets
    // exactly this size, while a cylinder, two units high, ends up twice size.y. The street pieces
    // pass isStatic; parts of cars and helicopters must leave it false because their parents move.
    n.at(at).scaled(size).component("MeshRenderer", {{"mesh", asset("builtin:" + mesh)},
                                                     {"material", asset("materials/footage/" + material)},
                                                     {"isStatic", isStatic}});
    return n;
}

// A low-poly car body under a moving car object: body, cabin and four wheels.
void carBody(Node& car, const std::string& paint, const std::string& cabin) {
    // Heights are measured from the road, with the car's origin at ground level. The body spans
    // 0.25 to 0.95 and the cabin starts at 0.925, so the slight overlap leaves no gap between
    // them.
    car.child(solid("Body", "cube", paint, {0, 0.6f, 0}, {1.9f, 0.7f, 4.4f}));
    car.child(solid("Cabin", "cube", cabin, {0, 1.2f, -0.3f}, {1.7f, 0.55f, 2.2f}));
    // The cylinders are turned 90 degrees about z so that their axis runs across the car. With a
    // diameter of 0.7 and a centre at 0.35, the wheels just touch the ground.
    for (const auto& [name, x, z] : {std::tuple{"WheelFL", -0.95f, 1.4f}, std::tuple{"WheelFR", 0.95f, 1.4f},
                                     std::tuple{"WheelRL", -0.95f, -1.4f}, std::tuple{"WheelRR", 0.95f, -1.4f}})
        car.child(solid(name, "cylinder", "tyre", {x, 0.35f, z}, {0.7f, 0.14f, 0.7f}).turned({0, 0, 90}));
}

// A point light of a light bar, with the lens it lights.
Node barLight(const std::string& name, const std::string& id, const char* color, const std::string& lens, float x) {
    Node n(name);
    // The id sits on the node that holds the Light, and the lens is its child, so switching the
    // node off takes the lens with it.
    n.id(id).at({x, 0, 0}).component("Light", {{"type", 1}, {"color", color}, {"intensity", 3}, {"range", 12}});
    n.child(solid("Lens", "sphere", lens, {0, 0, 0}, {0.45f, 0.3f, 0.45f}));
    return n;
}

// A light bar on a car roof; `flasher` names the flasher component and its two
// light fields. `key` makes the lights' ids unique in the file.
struct Flasher {
    // The three strings go into the scene file as they are: a component type and two of its field
    // names.
    const char* type;
    const char* blueField;
    const char* redField;
};
constexpr Flasher kPoliceLights{"PoliceLights", "LightBlue", "RedBlue"};
constexpr Flasher kPoliceLightsGlow{"PoliceLightsGlow", "BlueLight_1", "RedLight_2"};

// `key` must be unique within the scene file, as both light ids are built from it:
// "Shot1PoliceCar" gives "Shot1PoliceCarBlue" and "Shot1PoliceCarRed". The height suits carBody():
// the steel bar spans 1.45 to 1.55 and the cabin roof is at 1.475, so the bar rests on the roof.
Node lightBar(const Flasher& flasher, const std::string& key) {
    Node bar("LightBar");
    bar.at({0, 1.62f, -0.3f})
        .component(flasher.type,
                   {{flasher.blueField, refTo("#" + key + "Blue")}, {flasher.redField, refTo("#" + key + "Red")}});
    bar.child(solid("Bar", "cube", "steel", {0, -0.12f, 0}, {1.3f, 0.1f, 0.35f}));
    bar.child(barLight("LightBlue", key + "Blue", kPoliceBlue, "siren_blue", -0.4f));
    bar.child(barLight("RedBlue", key + "Red", kPoliceRed, "siren_red", 0.4f));
    return bar;
}

// Mover fields by path: paths start at a root, and every shot is a root.
Json moverFields(const std::string& shot, const std::string& target, float speed) {
    // The target is found by path, for example "Shot1/GetawayEnd", so the shot needs a point() of
    // that very name. Because the shot is part of the path, two shots can use the same target
    // name.
    return {{"Target1", refTo(shot + "/" + target)}, {"speed", speed}};
}

// Builds one shot as a single root node. Camera, street, targets and vehicles all hang under it,
// so switching the root off turns off the whole shot.
struct ShotBuilder {
    // Used as the root's name, as the first part of target paths and as a prefix for light ids. It
    // has to stay declared before `root`, whose initialiser reads it.
    std::string name;  // "Shot1" ...
    Node root;

    explicit ShotBuilder(int n) : name("Shot" + std::to_string(n)), root(name) { root.id("shot" + std::to_string(n)); }

    void camera(Vec3 at, Vec3 lookAt, float fov = 50) {
        // The camera belongs to the shot's root, so an inactive shot brings no active camera of
        // its own.
        Node cam("Camera");
        cam.tag("MainCamera").at(at).aimedAt(lookAt).component("Camera", {{"fieldOfView", fov}, {"farClipPlane", 600}});
        root.child(std::move(cam));
    }
    // The street the shot watches: ground, a road along z with its centre
    // line, sodium lamps every 35 m and blocks of buildings either side.
    void street(float fromZ, float toZ, unsigned seed) {
        Node set("Street");
        set.child(solid("Ground", "plane", "verge", {0, 0, (fromZ + toZ) / 2}, {40, 1, 40}, true));
        const float length = toZ - fromZ;
        // The road's top is at 0.02 and the dashes span 0.02 to 0.03, so the line lies on the
        // asphalt instead of inside it.
        set.child(solid("Road", "cube", "asphalt", {0, 0.01f, (fromZ + toZ) / 2}, {10, 0.02f, length}, true));
        for (float z = fromZ + 5; z < toZ; z += 10)
            set.child(solid("Dash", "cube", "road_line", {0, 0.025f, z}, {0.2f, 0.01f, 4}, true));
        // The first pair stands 10 m into the street. From -40 to 120 that puts lamps at -30, 5,
        // 40, 75 and 110.
        for (float z = fromZ + 10; z < toZ; z += 35)
            for (float side : {-1.0f, 1.0f}) {
                set.child(solid("LampPost", "cylinder", "steel", {side * 6.5f, 2.5f, z}, {0.2f, 2.5f, 0.2f}, true));
                // Only a sphere with a lamp material, resting at the top of the 5 m post; no Light
                // component is added for it.
                set.child(solid("Lamp", "sphere", "sodium_lamp", {side * 6.5f, 5.1f, z}, {0.6f, 0.4f, 0.6f}, true));
            }
        // A fixed pseudo-random run of heights, so each street has its own skyline.
        unsigned state = seed;
        // A linear congruential step that relies on unsigned wrap-around. The result uses bits 8
        // to 23, as the lowest bits of such a generator repeat quickly, and lies between 0 and 1
        // inclusive. The same seed gives the same street, so regenerating does not disturb the
        // committed scenes.
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>((state >> 8) & 0xffff) / 65535.0f;
        };
        for (float z = fromZ; z < toZ; z += 16)
            for (float side : {-1.0f, 1.0f}) {
                // Each building draws two numbers, height first and then depth. Adding, dropping
                // or swapping a draw changes the buildings that follow it in the street. Heights
                // run from 6 to 36 and depths from 10 to 16.
                const float height = 6 + next() * 30, depth = 10 + next() * 6;
                // True when the height draw exceeds 0.6, so about two buildings in five become
                // glass towers.
                const bool tower = height > 24;
                // Half the depth is added to 14, so every front stands 14 units from the centre
                // line however deep the building is. A block is 13 long in a step of 16, which
                // leaves gaps of 3.
                set.child(solid("Building", "cube", tower ? "glass_tower" : "concrete",
                                {side * (14 + depth / 2), height / 2, z + 7}, {depth, height, 13}, true));
            }
        root.child(std::move(set));
    }
    // An empty node that only marks a place for a mover to head for. The name has to match the one
    // given to moverFields() or helicopter().
    void point(const std::string& target, Vec3 at) { root.child(std::move(Node(target).at(at))); }
    // A car driven to a target point by a mover.
    void car(const std::string& carName, const std::string& tag, Vec3 at, float yaw, const std::string& mover,
             Json fields, bool lights = false) {
        // `lights` decides the look as well as the light bar: police paint with it, the red
        // getaway car without. Cars with lights need different names within a shot, since the name
        // goes into the light ids.
        Node n(carName);
        n.tag(tag).at(at).turned({0, yaw, 0}).component(mover, std::move(fields));
        if (lights)
            carBody(n, "police_white", "police_blue");
        else
            carBody(n, "getaway_red", "tinted_glass");
        if (lights) n.child(lightBar(kPoliceLights, name + carName));
        root.child(std::move(n));
    }
    // A police car that glows red and blue on a fixed cycle while it waits.
    void parkedPoliceCar(Vec3 at, float yaw) {
        Node n("ParkedPoliceCar");
        n.at(at).turned({0, yaw, 0});
        carBody(n, "police_white", "police_blue");
        // The key holds no car name, so a shot can have only one parked police car before the
        // light ids repeat.
        n.child(lightBar(kPoliceLightsGlow, name + "Parked"));
        root.child(std::move(n));
    }
    void helicopter(Vec3 at, const std::string& target, float speed) {
        Node heli("Helicopter");
        // The target path is built from this shot's own name, so callers pass just the point's
        // name.
        heli.at(at).component("AnimationHeliMove", moverFields(name, target, speed));
        // The capsule stands upright by default; turning it about x lays it along the direction of
        // flight.
        heli.child(solid("Cabin", "capsule", "helicopter", {0, 0, 0}, {1.8f, 2.2f, 1.8f}).turned({90, 0, 0}));
        heli.child(solid("Tail", "cube", "helicopter", {0, 0.3f, -4}, {0.35f, 0.35f, 4}));
        heli.child(solid("Skids", "cube", "steel", {0, -1.0f, 0}, {1.6f, 0.08f, 3.2f}));
        Node rotor("Rotor");
        rotor.at({0, 1.05f, 0}).component("MainRotater");
        rotor.child(solid("BladeA", "cube", "steel", {0, 0, 0}, {9, 0.05f, 0.3f}));
        rotor.child(solid("BladeB", "cube", "steel", {0, 0, 0}, {0.3f, 0.05f, 9}));
        heli.child(std::move(rotor));
        Node tailRotor("TailRotor");
        // The turn about z stands the blade's plane upright, and the small x offset sets it beside
        // the tail boom instead of inside it.
        tailRotor.at({0.25f, 0.4f, -5.8f}).turned({0, 0, 90}).component("MainRotater");
        tailRotor.child(solid("Blade", "cube", "steel", {0, 0, 0}, {1.6f, 0.04f, 0.15f}));
        heli.child(std::move(tailRotor));
        heli.child(
            std::move(Node("Spotlight")
                          .at({0, -0.8f, 1})
                          .turned({60, 0, 0})
                          .component("Light", {{"type", 2}, {"intensity", 4}, {"range", 60}, {"spotAngle", 35}})));
        root.child(std::move(heli));
    }
};

struct Cutscene {
    std::string file;
    Footage footage;
    // One function per shot, in playing order; build() gives each a fresh ShotBuilder. Entry i
    // goes with footage.labels[i].
    std::vector<std::function<void(ShotBuilder&)>> shots;
};

// The table of all the footage. Street seeds differ from shot to shot so that no two share a
// skyline, and target points are placed before the vehicles that name them, which keeps each path
// easy to check.
std::vector<Cutscene> cutscenes() {
    return {
        {"cutscene1.json",
         {"Animations1Play",
          true,
          {"CAM 01  HIGHWAY 9 NORTH", "CAM 02  DOCKS ROAD", "CAM 03  MARKET SQUARE"},
          "2026-12-23  02:14:07"},
         {[](ShotBuilder& s) {
              s.camera({9, 8, -14}, {0, 0, 18});
              s.street(-40, 120, 11);
              s.point("GetawayEnd", {0, 0, 90});
              // Ten units short of GetawayEnd, so the police car's target lies behind the getaway
              // car's although it is given the higher speed.
              s.point("ChaseEnd", {0, 0, 80});
              s.car("CriminalCar", "EnemyCar", {0, 0, 4}, 0, "AnimationVehicleMove",
                    moverFields(s.name, "GetawayEnd", 16));
              s.car("PoliceCar", "Untagged", {-2, 0, -18}, 0, "Animatora", moverFields(s.name, "ChaseEnd", 17), true);
          },
          [](ShotBuilder& s) {
              s.camera({4, 2, -22}, {-8, 13, 10}, 60);
              s.street(-40, 80, 12);
              s.point("HoverPoint", {20, 17, 45});
              s.helicopter({-8, 20, 6}, "HoverPoint", 6);
              s.parkedPoliceCar({6, 0, 8}, -30);
          },
          [](ShotBuilder& s) {
              s.camera({-12, 10, -10}, {0, 0, 6});
              s.street(-40, 60, 13);
              s.point("SpinOut", {12, 0, 14});
              s.point("Impact", {4, 0, 8});
              s.point("Beyond", {9, 0, 12});
              Json spin = moverFields(s.name, "SpinOut", 9);
              // Fields beyond Target1 and speed are added to the Json before car() takes it over.
              spin["CrashCounter"] = 1;
              s.car("CriminalCar", "EnemyCar", {-6, 0, 2}, 45, "AnimationCarsAccident", spin);
              Json ram = moverFields(s.name, "Impact", 11);
              // A second target needs the full path too, starting with the shot's name.
              ram["Target2"] = refTo(s.name + "/Beyond");
              s.car("PoliceCar", "Untagged", {4, 0, -14}, 0, "AnimationVehicleCrash", ram, true);
          }}},
        {"cutscene2.json",
         {"Animations2Play", false, {"CAM 07  CAR PARK LEVEL 2", "CAM 08  EXIT RAMP"}, "2026-12-23  02:31:52"},
         {[](ShotBuilder& s) {
              s.camera({-8, 4, -6}, {4, 0, 10});
              s.street(-30, 60, 21);
              s.point("RampTop", {6, 0, 40});
              s.car("CriminalCar", "EnemyCar", {0, 0, 0}, 10, "AnimationVehicleMove",
                    moverFields(s.name, "RampTop", 9));
          },
          [](ShotBuilder& s) {
              s.camera({10, 6, -8}, {0, 1, 12});
              s.street(-30, 90, 22);
              s.point("Street", {-4, 0, 60});
              s.car("PoliceCar", "Untagged", {0, 0, 0}, 0, "AnimationVehicleMove", moverFields(s.name, "Street", 12),
                    true);
          }}},
        {"cutscene3.json",
         {"Animations3Play", false, {"CAM 12  RIVERSIDE DRIVE", "CAM 13  RAIL BRIDGE"}, "2026-12-23  02:47:19"},
         {[](ShotBuilder& s) {
              s.camera({12, 5, 0}, {0, 0, 20}, 45);
              s.street(-40, 160, 31);
              s.point("BridgeRamp", {0, 0, 120});
              s.car("CriminalCar", "EnemyCar", {0, 0, -10}, 0, "Animatora", moverFields(s.name, "BridgeRamp", 20));
          },
          [](ShotBuilder& s) {
              s.camera({-5, 2.5f, -30}, {0, 17, 15}, 60);
              s.street(-40, 100, 32);
              s.point("OverBridge", {10, 22, 60});
              s.helicopter({-10, 20, -10}, "OverBridge", 9);
          }}},
        {"cutscene4.json",
         {"Animations4Play", false, {"CAM 21  TUNNEL EAST", "CAM 22  TOLL PLAZA"}, "2026-12-23  03:02:44"},
         {[](ShotBuilder& s) {
              s.camera({3, 3, 30}, {0, 0, 0}, 55);
              s.street(-60, 100, 41);
              s.point("TunnelMouth", {0, 0, 70});
              s.point("ChaseEnd", {0, 0, 62});
              s.car("CriminalCar", "EnemyCar", {0, 0, -20}, 0, "AnimationVehicleMove",
                    moverFields(s.name, "TunnelMouth", 18));
              s.car("PoliceCar", "Untagged", {1, 0, -40}, 0, "Animatora", moverFields(s.name, "ChaseEnd", 19), true);
          },
          [](ShotBuilder& s) {
              s.camera({-12, 9, -12}, {0, 0, 8});
              s.street(-30, 50, 42);
              s.point("Booth", {2, 0, 16});
              Json spin = moverFields(s.name, "Booth", 8);
              spin["CrashCounter"] = 1;
              s.car("CriminalCar", "EnemyCar", {-3, 0, 0}, 20, "AnimationCarsAccident", spin);
              s.parkedPoliceCar({8, 0, 4}, -60);
          }}},
    };
}

Json build(const Cutscene& c) {
    // Each shot must go in as a root of its own, because target paths begin with the shot's name.
    std::vector<Node> roots;
    // Two in the morning: a night sky, dim blue ambient light and a murky fog.
    roots.push_back(std::move(Node("Environment")
                                  .component("RenderEnvironment", {{"skybox", asset("builtin:sky-night")},
                                                                   {"ambientLight", "#3a4660"},
                                                                   {"fogColor", "#1b2233"},
                                                                   {"fogDensity", 0.006f}})));
    roots.push_back(std::move(Node("Directional Light")
                                  .turned({35, -40, 0})
                                  .component("Light", {{"type", 0}, {"color", "#aebfe0"}, {"intensity", 0.5f}})));
    for (size_t i = 0; i < c.shots.size(); ++i) {
        // Numbering starts at one, so c.shots[0] becomes Shot1 with the id shot1, which the
        // director's first shot field refers to.
        ShotBuilder shot(static_cast<int>(i) + 1);
        c.shots[i](shot);
        // The director shows the first shot at start; the others wait switched off.
        if (i > 0) shot.root.inactive();
        roots.push_back(std::move(shot.root));
    }
    // Despite its name, this node is the siren sound itself, looping from the start; the
    // director's SoundOff field refers to it.
    Node sound("SoundOff");
    sound.id("soundOff")
        .component("AudioSource",
                   {{"clip", asset("sounds/siren_wail")}, {"volume", 0.35f}, {"loop", true}, {"playOnAwake", true}});
    roots.push_back(std::move(sound));
    // The overlay's skip button refers to the director and the director refers back to the
    // overlay, so neither order would put every id ahead of its use.
    roots.push_back(overlay(c.footage));
    roots.push_back(director(c.footage));
    return scenegen::sceneFile(roots);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage, 1 that at least one file could not be written, and 0 that
    // all were.
    if (argc != 2) {
        std::fprintf(stderr, "usage: cutscenegen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // With the error_code overload, a directory that cannot be made does not throw; the trouble
    // then shows as failed writes in the loop below.
    std::filesystem::create_directories(dir, ec);
    int failures = 0;
    for (const Cutscene& c : cutscenes()) {
        const std::string path = (dir / c.file).string();
        if (!scenegen::write(path, build(c))) {
            std::fprintf(stderr, "cutscenegen: cannot write %s\n", path.c_str());
            // The loop goes on after a failure, so one run names every file that could not be
            // written.
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

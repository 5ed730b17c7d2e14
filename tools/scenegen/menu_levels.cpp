// Mode selection and the four level lists: numbered tiles with the lock
// overlays that LevelsUnlockScriptss switches, the drift list's four practice
// buttons that are always open, and the free ride tracks.

#include <cstdio>

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

namespace {

// Fills one int into a printf pattern, for object names as well as handlers: "Level%02d_Click"
// with 7 gives Level07_Click. The pattern must hold exactly one int conversion. A result over 63
// characters would be cut by snprintf; the longest used here has 25.
std::string handlerName(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// A level tile: the number, "Level" under it and, for a level that can be
// locked, the overlay that hides it until it opens.
Object& levelTile(Kit& kit, Object& parent, const std::string& name, int n, const std::string& method,
                  engine::Color accent, bool lockable, engine::Vec2 size) {
    Object& t = kit.tileButton(parent, name, palette::kNightBlue, {{kMenu, method}});
    t.set("RectTransform", "sizeDelta", vec(size));
    // The edge is a bar across the foot of the tile. Its anchors are set after place() to span the
    // tile's width, which turns the -60 into an inset: a tile 250 wide gets a bar of 190.
    Object& edge = kit.image(t, "Edge", "ui/rounded-small", accent);
    place(edge, kBottom, {0, 14}, {-60, 8});
    edge.set("RectTransform", "anchorMin", vec(0, 0)).set("RectTransform", "anchorMax", vec(1, 0));
    Object& num = kit.text(t, "Number", std::to_string(n), numberStyle(72));
    place(num, kCenter, {0, 20}, {size.x - 20, 90});
    Object& cap = kit.label(t, "Caption", texts("level_word"), captionStyle());
    place(cap, kCenter, {0, -34}, {size.x - 20, 44});
    // The overlay is added last so that it covers the number and caption, and it is left active,
    // so a tile starts out locked. Its name, Lock, is the last part of the paths that lockRefs()
    // builds.
    if (lockable) {
        // Locked: the tile goes dark with a lock over a faint number.
        Object& lock = kit.image(t, "Lock", "ui/rounded", {0.035f, 0.055f, 0.13f, 1});
        fill(lock);
        place(kit.icon(lock, "Icon", "lock", withAlpha(palette::kTextMuted, 0.75f)), kCenter, {0, 14}, {60, 60});
        Object& faint = kit.text(lock, "Number", std::to_string(n), {30, withAlpha(palette::kTextMuted, 0.45f), true});
        place(faint, kBottom, {0, 16}, {size.x - 20, 40});
    }
    return t;
}

// Lays out count tiles row by row, centred in a group named Levels. That name is part of the paths
// used by lockRefs() and firstFocus(), so it can't change alone. Both patterns get the level
// number, which starts at 1.
void grid(Kit& kit, Object& parent, int count, int columns, engine::Vec2 tile, engine::Vec2 gap, engine::Vec2 centre,
          const char* namePattern, const char* methodPattern, engine::Color accent, bool lockable) {
    // Rounds up so that a part-filled last row still counts: 20 tiles in 5 columns give 24 / 5 = 4
    // rows, and 10 give 14 / 5 = 2.
    const int rows = (count + columns - 1) / columns;
    // There is one gap fewer than there are tiles. For the cop chase grid the width is 5 * 250 + 4
    // * 28 = 1362 and the height 4 * 170 + 3 * 26 = 758.
    const float w = static_cast<float>(columns) * tile.x + static_cast<float>(columns - 1) * gap.x;
    const float h = static_cast<float>(rows) * tile.y + static_cast<float>(rows - 1) * gap.y;
    Object& g = kit.group(parent, "Levels");
    place(g, kCenter, centre, {w, h});
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        const std::string name = handlerName(namePattern, n);
        // Level 1 gets no overlay even in a lockable grid, so there is a level to start from.
        // lockRefs() begins at 2 for the same reason.
        Object& t = levelTile(kit, g, name, n, handlerName(methodPattern, n), accent, lockable && n >= 2, tile);
        // Positions are tile centres measured from the middle of the group, with y pointing up. In
        // the cop chase grid the first tile is at x = 125 - 681 = -556 and y = 379 - 85 = 294, and
        // the last at 556, -294.
        const float x = static_cast<float>(i % columns) * (tile.x + gap.x) + tile.x / 2 - w / 2;
        const float y = h / 2 - static_cast<float>(i / columns) * (tile.y + gap.y) - tile.y / 2;
        place(t, kCenter, {x, y}, tile);
    }
}

// The paths of the lock overlays of a grid, for LevelsUnlockScriptss.
void lockRefs(Object& locks, const std::string& gridPath, const char* namePattern, const char* fieldPrefix, int count) {
    // Starts at 2 because the first tile has no Lock child. The field number isn't padded while
    // the tile name is: LevelLock_2 points to Level02/Lock. The name pattern must be the one given
    // to grid().
    for (int n = 2; n <= count; ++n)
        locks.set("LevelsUnlockScriptss", fieldPrefix + std::to_string(n),
                  ref(gridPath + "/Levels/" + handlerName(namePattern, n) + "/Lock"));
}

}  // namespace

void addModePanels(Menu& m) {
    Kit& kit = m.kit;
    Part p = screen(m, "SelectMode", "t_select_mode", {kMenu, "Mode_BackClick"});
    m.field("SelectMode", ref(p.path));
    struct Mode {
        const char* name;
        const char* icon;
        engine::Color accent;
        const char* title;
        const char* caption;
        const char* count;
        const char* method;
    };
    // The name is the button's object name, and firstFocus() below relies on CopChaseBtn. The
    // count is a fixed text key, so a change in the size of a level list needs a change here too.
    const Mode modes[] = {
        {"CopChaseBtn", "siren", palette::kPoliceRed, "cop_chase", "cop_chase_desc", "levels_20", "Mode_CopChaseClick"},
        {"DriftBtn", "tyre", palette::kPoliceBlue, "drift_mode", "drift_desc", "levels_20", "Mode_DriftClick"},
        {"FreeRideBtn", "steering", palette::kSuccess, "free_ride", "free_ride_desc", "levels_4", "Mode_FreeRideClick"},
        {"DestructionBtn", "bricks", palette::kGold, "destruction", "destruction_desc", "levels_10",
         "Mode_DestructionClick"},
    };
    // Four cards 400 wide with gaps of 22 make steps of 422. Starting at -633 puts the centres at
    // -633, -211, 211 and 633, even about the middle.
    float x = -633;
    for (const Mode& md : modes) {
        Object& c = card(m, p.obj, md.name, md.icon, md.accent, md.title, md.caption, {{kMenu, md.method}});
        place(c, kCenter, {x, -50}, {400, 640});
        Object& count = kit.label(c, "Count", texts(md.count), {type_scale::kCaption, md.accent, true});
        place(count, kBottom, {0, 40}, {360, 44});
        x += 422;
    }
    firstFocus(p.obj, p.path + "/CopChaseBtn");
}

// Builds the four lists one after another, each in a block of its own so that p always means the
// list at hand. The three lists with locks follow one pattern: the screen, the grid, the lock
// references, then the first focus.
void addLevelLists(Menu& m) {
    Kit& kit = m.kit;
    Object& controller = m.controller;
    // Must come before the lockRefs() calls, which set their fields on this component.
    controller.add("LevelsUnlockScriptss");
    const Handler back{kMenu, "LevelSelection_BackClick"};

    {
        Part p = screen(m, "CopChaseLevelSelectionPanel", "t_cop_chase", back);
        m.field("CopChaseLevelSelectionPanel", ref(p.path));
        place(kit.label(p.obj, "Hint", texts("locked_hint"), bodyStyle()), kBottom, {0, 56}, {1400, 56});
        grid(kit, p.obj, 20, 5, {250, 170}, {28, 26}, {0, -30}, "Level%02d", "Level%02d_Click", palette::kPoliceRed,
             true);
        lockRefs(controller, p.path, "Level%02d", "LevelLock_", 20);
        // Level 1 has no lock, so the first focus lands on a tile that can be played.
        firstFocus(p.obj, p.path + "/Levels/Level01");
    }
    {
        Part p = screen(m, "DriftModeLevelSelectionPanel", "t_drift", back);
        m.field("DriftModeLevelSelectionPanel", ref(p.path));
        place(kit.label(p.obj, "Hint", texts("locked_hint"), bodyStyle()), kBottom, {-230, 56}, {1200, 56});
        // The grid is shifted 300 to the left to make room for the practice panel. It is 5 * 210 +
        // 4 * 22 = 1138 wide and so ends at x = 269, while the panel starts at 380.
        grid(kit, p.obj, 20, 5, {210, 156}, {22, 24}, {-300, -30}, "Drift_Level%02d", "Drift_Level%02d_Click",
             palette::kPoliceBlue, true);
        lockRefs(controller, p.path, "Drift_Level%02d", "DriftingLevelLock_", 20);
        // The practice runs: drift levels 1 to 4, never locked.
        Object& side = kit.panel(p.obj, "Practice");
        // The height equals that of the grid, 4 * 156 + 3 * 24 = 696, and both are centred at -30,
        // so their tops and bottoms line up. Change the tile size and this has to follow.
        place(side, kCenter, {590, -30}, {420, 696});
        Object& heading = kit.label(side, "Title", texts("practice"), headingStyle());
        place(heading, kTop, {0, -20}, {380, 80});
        place(kit.label(side, "Caption", texts("always_open"), {type_scale::kCaption, palette::kSuccess, true}), kTop,
              {0, -98}, {380, 44});
        for (int n = 1; n <= 4; ++n) {
            Object& b = kit.pillButton(side, "DriftModeLevel_" + std::to_string(n), "tyre", numbered("track", n),
                                       palette::kPoliceBlue, {{kMenu, handlerName("DriftModeLevel_%d_Click", n)}});
            // Steps of 130 with buttons 108 high leave gaps of 22. The fourth starts at -546 and
            // ends at -654, inside the panel's 696.
            place(b, kTop, {0, -156.0f - static_cast<float>(n - 1) * 130.0f}, {350, 108});
        }
        firstFocus(p.obj, p.path + "/Levels/Drift_Level01");
    }
    {
        Part p = screen(m, "FREERideLevelSelectionPanel", "t_free_ride", back);
        m.field("FREERideLevelSelectionPanel", ref(p.path));
        place(kit.label(p.obj, "Hint", texts("choose_track"), bodyStyle()), kTop, {0, -190}, {1200, 56});
        struct Track {
            const char* icon;
            engine::Color accent;
            Texts name;
            const char* caption;
        };
        const Track tracks[] = {
            {"flag", palette::kPoliceBlue, numbered("track", 1), "day_or_night"},
            {"flag", palette::kPoliceRed, numbered("track", 2), "day_or_night"},
            {"flag", palette::kSuccess, numbered("track", 3), "day_or_night"},
            {"tyre", palette::kGold, texts("offroad"), "any_season"},
        };
        float x = -633;
        for (int n = 1; n <= 4; ++n) {
            const Track& t = tracks[n - 1];
            // card() takes a text key, but a numbered name has none. The card is built with
            // "track" as a placeholder, and languageTexts() then puts the real name on its Name
            // label.
            Object& c = card(m, p.obj, "FreeRideLevel_" + std::to_string(n), t.icon, t.accent, "track", t.caption,
                             {{kMenu, handlerName("FreeRideLevel_%d_Click", n)}});
            languageTexts(c.inside("Name"), t.name);
            place(c, kCenter, {x, -80}, {400, 540});
            x += 422;
        }
        firstFocus(p.obj, p.path + "/FreeRideLevel_1");
    }
    {
        Part p = screen(m, "DestructionLevelSelectionPanel", "t_destruction", back);
        m.field("DestructionLevelSelectionPanel", ref(p.path));
        place(kit.label(p.obj, "Hint", texts("locked_hint"), bodyStyle()), kBottom, {0, 90}, {1400, 56});
        // Ten levels make two rows here, so the tiles can be larger: the grid is 5 * 270 + 4 * 32
        // = 1478 wide and 2 * 220 + 36 = 476 high.
        grid(kit, p.obj, 10, 5, {270, 220}, {32, 36}, {0, -10}, "Destruction_Level%02d", "Destruction_Level%02d_Click",
             palette::kGold, true);
        lockRefs(controller, p.path, "Destruction_Level%02d", "DesLevelLock_", 10);
        firstFocus(p.obj, p.path + "/Levels/Destruction_Level01");
    }
}

}  // namespace scenegen::menu

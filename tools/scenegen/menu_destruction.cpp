// The destruction mode's two choices before the city loads: the handling
// preset, then the day, night or snow city.

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

// Both panels are built the same way: a table of Choice rows, one card per row, whose press calls
// the row's method on kMenu. The methods are found by these strings, so their spelling is part of
// the link. Each panel's path is also stored in a menu field with the panel's own name.
void addDestructionChoices(Menu& m) {
    struct Choice {
        const char* name;
        const char* icon;
        engine::Color accent;
        const char* title;
        const char* caption;
        const char* method;
    };
    {
        Part p = screen(m, "DestructionPhysicsPanel", "t_handling", {kMenu, "Destruction_CarPhsyics_BackClick"});
        m.field("DestructionPhysicsPanel", ref(p.path));
        const Choice choices[] = {
            {"ArcadeBtn", "gamepad", palette::kPoliceBlue, "arcade", "arcade_desc", "Destruction_ArcadePhsyicsClick"},
            {"RacingBtn", "flag", palette::kPoliceRed, "racing", "racing_desc", "Destruction_RacingPhsyicsClick"},
            {"DriftBtn", "tyre", palette::kSuccess, "drift_mode", "drift_handling_desc",
             "Destruction_DriftPhsyicsClick"},
            {"FunBtn", "smile", palette::kGold, "fun", "fun_desc", "Destruction_FunPhsyicsClick"},
        };
        // Four cards of 400 at a step of 422 leave gaps of 22 and centre the row: -633, -211, 211,
        // 633. Another card needs a new start and step.
        float x = -633;
        for (const Choice& c : choices) {
            place(card(m, p.obj, c.name, c.icon, c.accent, c.title, c.caption, {{kMenu, c.method}}), kCenter, {x, -60},
                  {400, 560});
            x += 422;
        }
        firstFocus(p.obj, p.path + "/ArcadeBtn");
    }
    {
        Part p = screen(m, "DestructionMapPanel", "t_map", {kMenu, "Destruction_Map_Back_Click"});
        m.field("DestructionMapPanel", ref(p.path));
        const Choice maps[] = {
            {"DayBtn", "sun", palette::kGold, "day", "day_desc", "Destruction_DayMapClick"},
            {"NightBtn", "moon", palette::kPoliceBlue, "night", "night_desc", "Destruction_NightMapClick"},
            {"SnowBtn", "snowflake", {0.78f, 0.88f, 1.0f, 1}, "snow", "snow_desc", "Destruction_SnowMapClick"},
        };
        // Each city card is tinted after its sky.
        const engine::Color skies[] = {
            {0.36f, 0.24f, 0.16f, 0.95f}, {0.05f, 0.07f, 0.2f, 0.95f}, {0.30f, 0.36f, 0.46f, 0.95f}};
        // Three cards of 460 at a step of 500 stand at -500, 0 and 500, with gaps of 40.
        float x = -500;
        for (int i = 0; i < 3; ++i) {
            // One index picks the card and its sky, so maps and skies must keep the same order and
            // length, and the loop bound has to follow both.
            const Choice& c = maps[i];
            Object& o = card(m, p.obj, c.name, c.icon, c.accent, c.title, c.caption, {{kMenu, c.method}});
            o.set("Image", "color", color(skies[i]));
            place(o, kCenter, {x, -60}, {460, 580});
            x += 500;
        }
        firstFocus(p.obj, p.path + "/DayBtn");
    }
}

}  // namespace scenegen::menu

// The destruction objective list: four boxes, one per target of the level,
// each with the icon of its prop and the number still to smash. The player car
// writes the numbers into one text (ObjectiveText, kept invisible) that each
// level's row splits into its boxes; a box pulses while its target is open in
// the last 30 seconds.

#include <array>

#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

using namespace ui;

namespace {

// The props each destruction level asks for, in the columns of the objective
// text, and which column each of the controller's Task1..Task4 follows (the
// same table as the player car's targets).
struct LevelRow {
    std::array<const char*, 4> icons;
    std::array<int, 4> taskColumn;
};
constexpr LevelRow kLevels[10] = {
    {{"barrel", "cone", "lamp_post", "car"}, {0, 1, 2, 3}},
    {{"barrel", "cone", "road_sign", "window"}, {3, 0, 1, 2}},
    {{"barrel", "cone", "crate", "bricks"}, {0, 1, 2, 3}},
    {{"barrel", "scaffold", "window", "bricks"}, {0, 1, 2, 3}},
    {{"barrel", "door", "cone", "gas_tank"}, {0, 1, 2, 3}},
    {{"barrel", "window", "cone", "car"}, {0, 1, 2, 3}},
    {{"barrel", "window", "door", "scaffold"}, {0, 1, 2, 3}},
    {{"crate", "window", "bricks", "car"}, {0, 1, 2, 3}},
    {{"crate", "window", "barrel", "water_tank"}, {0, 1, 2, 3}},
    {{"crate", "window", "warning_sign", "water_tank"}, {0, 1, 2, 3}},
};

constexpr const char* kTxtObjj = "GamePlayCanvas/GamePlayBtns/Objectives/TxtObjj";

}  // namespace

void addObjectives(Kit& kit, Object& buttons) {
    buttons.add("ObjectiveEnableScriptt").set("ObjectiveUIObjj", ref("GamePlayCanvas/GamePlayBtns/Objectives"));
    Object& panel = kit.image(buttons, "Objectives", "ui/rounded", palette::kNightBlue);
    place(panel, kTop, {0, -140}, {800, 150});
    Object& list = kit.group(panel, "TxtObjj");
    Object& source = kit.text(list, "ObjectiveText", "", numberStyle(40));
    source.set("Text", "color", color({1, 1, 1, 0}));

    for (int level = 1; level <= 10; ++level) {
        const LevelRow& row = kLevels[level - 1];
        const std::string rowName = "Level_" + std::to_string(level);
        const std::string rowPath = std::string(kTxtObjj) + "/" + rowName;
        Object& r = kit.group(list, rowName);
        r.add("ShownByPref").set("key", "DesLevelSelDB").set("values", Json::array({level}));
        Json counts = Json::array();
        for (int k = 0; k < 4; ++k) {
            const std::string cell = "Target" + std::to_string(k + 1);
            Object& box = kit.image(r, cell, "ui/rounded-small", withAlpha(palette::kPanelLine, 0.95f));
            // Centred in the panel, with room between the boxes for a pulse.
            place(box, kLeft, {26.0f + 192.0f * static_cast<float>(k), 0}, {172, 118});
            box.add("TweenAnimation").set("kind", 2).set("period", 0.6f).set("pulseScale", 1.08f);
            place(kit.icon(box, "Icon", row.icons[static_cast<size_t>(k)], palette::kText), kLeft, {14, 0}, {74, 74});
            Object& count = kit.text(box, "Count", "0", numberStyle(56));
            place(count, kRight, {-12, 0}, {84, 84});
            counts.push_back(ref(rowPath + "/" + cell + "/Count:Text"));
        }
        r.add("ObjectiveCounts")
            .set("source", ref(std::string(kTxtObjj) + "/ObjectiveText:Text"))
            .set("counts", counts);
        Component& anim = r.add("DesTaskChckAnim").set("GameManagerzzScript", ref(kLevelController));
        for (int task = 0; task < 4; ++task)
            anim.set("TaskAnimation" + std::to_string(task + 1),
                     ref(rowPath + "/Target" + std::to_string(row.taskColumn[static_cast<size_t>(task)] + 1) +
                         ":TweenAnimation"));
    }
}

}  // namespace scenegen

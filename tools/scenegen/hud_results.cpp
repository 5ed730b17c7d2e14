// The result dialogs of a won level: cop chase and destruction share one, drift
// has its own. Stars lit by the time left, the sums, and Menu, Restart, Next.

#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

using namespace ui;

namespace {

// Builds the result dialogs, hidden at first, and hands their parts to the GameManagerzz component
// as path references. addResultDialogs supplies the names and rows, addResult builds the stars,
// sums and buttons of one dialog, and addRow lays out a single line. The object names serve both
// as pieces of those paths and, for dialogs and stars, as the controller's field names, so a
// rename must be carried through to both.
constexpr const char* kDialogs = "DialogCanvas";

// One line of the sums. The colour tints the icon and the value but not the caption. Order matters
// in a list of these, since addResult treats the last one as the total.
struct Row {
    const char* name;  // the value's object
    const char* text;  // the caption
    const char* icon;
    engine::Color color;
    const char* field;  // the controller's text field
};

// One line of the sums: icon, caption on the left, value on the right.
void addRow(Kit& kit, Object& rows, const Row& r, float y, bool total) {
    // The group takes the value's name plus "Row", as in EarnedScoreTextRow, and the value inside
    // keeps the plain name. addResult puts the same path together for its reference, so both must
    // agree.
    Object& line = kit.group(rows, std::string(r.name) + "Row");
    place(line, kTop, {0, y}, {780, total ? 84.0f : 66.0f});
    place(kit.icon(line, "Icon", r.icon, r.color), kLeft, {0, 0}, {total ? 60.0f : 48.0f, total ? 60.0f : 48.0f});
    Object& caption = kit.label(line, "Caption", texts(r.text),
                                {total ? type_scale::kHeading - 8 : type_scale::kBody,
                                 total ? palette::kText : palette::kTextMuted, total, engine::TextAnchor::MiddleLeft});
    place(caption, kLeft, {80, 0}, {460, 60});
    Object& value = kit.text(line, r.name, "0",
                             {total ? 64 : type_scale::kBody + 4, r.color, true, engine::TextAnchor::MiddleRight});
    place(value, kRight, {0, 0}, {260, 70});
}

// Builds one dialog from a name, a star prefix and its rows. The name and the prefixed star names
// must be fields of the controller, as they are passed to it unchanged.
void addResult(Kit& kit, Object& canvas, Object& gameManager, const std::string& name, const std::string& badge,
               const std::vector<Row>& rows) {
    Object& dialog = kit.dialog(canvas, name, texts("level_complete"), {1120, 860}).active(false);
    dialog.inside("Panel/Title").set("Text", "color", color(palette::kGold));
    Object& panel = dialog.inside("Panel");
    const std::string base = std::string(kDialogs) + "/" + name + "/Panel/";

    // Dark stars under the lit ones: the controller switches each pair.
    for (int k = 1; k <= 3; ++k) {
        // The stars stand at x -190, 0 and 190; the middle one is larger and 30 higher.
        const float x = 190.0f * static_cast<float>(k - 2);
        const float y = k == 2 ? -140.0f : -170.0f;
        const engine::Vec2 size = k == 2 ? engine::Vec2{190, 190} : engine::Vec2{150, 150};
        const std::string dark = badge + "_Dark_" + std::to_string(k), lit = badge + "_" + std::to_string(k);
        place(kit.star(panel, dark, false), kTop, {x, y}, size);
        // The lit star has the same place and size as the dark one and is added after it, so it
        // covers it once turned on. It starts off, so a fresh dialog shows dark stars only.
        Object& star = kit.star(panel, lit, true).active(false);
        place(star, kTop, {x, y}, size);
        star.add("CanvasGroup");
        star.add("PanelIntro").set("offset", vec(0, 40)).set("fromScale", 0.5f).set("duration", 0.2f);
        gameManager.set("GameManagerzz", dark, ref(base + dark)).set("GameManagerzz", lit, ref(base + lit));
    }

    Object& sums = kit.image(panel, "Sums", "ui/rounded", withAlpha(palette::kNightBlueDeep, 0.6f));
    // The height grows with the rows: four give 312, three give 248.
    place(sums, kTop, {0, -345}, {860, 56.0f + 64.0f * static_cast<float>(rows.size())});
    float y = -18;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool total = i + 1 == rows.size();
        // The total is set apart by a rule and 12 more units. With four rows y is -210 here, so
        // the rule lies at -214 and the total at -222; its 84 units end at -306, within the box's
        // 312.
        if (total) {
            Object& rule = kit.image(sums, "Rule", "ui/white", withAlpha(palette::kPanelLine, 1));
            place(rule, kTop, {0, y - 4}, {780, 3});
            y -= 12;
        }
        addRow(kit, sums, rows[i], y, total);
        // For the first chase row this gives
        // DialogCanvas/LevelCompleteDialogue/Panel/Sums/EarnedScoreTextRow/EarnedScoreText:Text.
        gameManager.set("GameManagerzz", rows[i].field,
                        ref(base + "Sums/" + rows[i].name + "Row/" + rows[i].name + ":Text"));
        y -= 64;
    }

    place(kit.roundButton(panel, "MenuBtn", "home", palette::kPanelLine, {{kLevelController, "MainMenu"}}), kBottomLeft,
          {56, 48}, {116, 116});
    place(kit.roundButton(panel, "RestartBtn", "restart", palette::kPanelLine, {{kLevelController, "RestartLevel"}}),
          kBottomLeft, {196, 48}, {116, 116});
    place(kit.pillButton(panel, "NextBtn", "chevron_right", texts("next"), palette::kPoliceBlue,
                         {{kLevelController, "Next"}}),
          kBottomRight, {-56, 50}, {420, 112});
    // The dialog is inactive, so the controller gets this reference in order to show it.
    gameManager.set("GameManagerzz", name, ref(std::string(kDialogs) + "/" + name));
}

}  // namespace

void addResultDialogs(Kit& kit, Object& canvas, Object& gameManager, const HudOptions& options) {
    addResult(kit, canvas, gameManager, "LevelCompleteDialogue", "ChaseBadge",
              {{"EarnedScoreText", "earned", "cash", palette::kGold, "EarnedScoreText"},
               {"DeductedScoreText", "penalties", "close", palette::kPoliceRed, "DeductedScoreText"},
               {"BonusScoreText", "time_bonus", "timer", palette::kText, "BonusScoreText"},
               {"TotalWinsScoreText", "total", "cash", palette::kGold, "TotalWinsScoreText"}});
    // Without roads only the first dialog is built, and the drift fields of the controller are not
    // set here.
    if (!options.roads) return;
    addResult(kit, canvas, gameManager, "DriftLevelCompleteDialogue", "DriftBadge",
              {{"DriftPointsText", "drift_points", "star_filled", palette::kGold, "DriftPointsText"},
               {"DriftBonusScoreText", "time_bonus", "timer", palette::kText, "DriftBonusScoreText"},
               {"DriftTotalCoinsWinsText", "total", "cash", palette::kGold, "DriftTotalCoinsWinsText"}});
}

}  // namespace scenegen

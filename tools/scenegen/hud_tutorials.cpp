// The three tutorials (cop chase, drift, destruction): four pages each, paged
// by the panel's own pager; time stands still while one is open.

#include <array>

#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

using namespace ui;

namespace {

// Builds the tutorial dialogs, each hidden at first, with four pages stacked in one panel.
// addTutorials picks the tutorials for the scene, and addTutorial turns each description into
// pages, hands them to the TUTScriptt pager and gives the dialog to the controller. The name must
// match a controller field, and the prefix must have a title and body text for each page.
struct Tutorial {
    const char* name;   // the panel, as the controller's field names it
    const char* texts;  // key prefix of its pages
    std::array<const char*, 4> icons;
};

void addTutorial(Kit& kit, Object& canvas, Object& gameManager, const Tutorial& t) {
    const std::string root = std::string("DialogCanvas/") + t.name;
    // The dialog needs a title, so it gets that of page 1, which is then hidden below.
    Object& dialog = kit.dialog(canvas, t.name, texts(std::string(t.texts) + "_1_title"), {1240, 760}).active(false);
    Object& panel = dialog.inside("Panel");
    dialog.inside("Panel/Title").active(false);  // each page has its own title
    Component& pager = dialog.add("TUTScriptt");
    for (int page = 1; page <= 4; ++page) {
        const std::string key = std::string(t.texts) + "_" + std::to_string(page);
        Object& p = kit.group(panel, "Step" + std::to_string(page));
        // Only the first page starts active, since all four occupy the same panel.
        if (page > 1) p.active(false);
        p.add("CanvasGroup");
        p.add("PanelIntro").set("offset", vec(60, 0)).set("fromScale", 1.0f);
        Object& badge = kit.image(p, "Badge", "ui/circle", withAlpha(palette::kPoliceBlue, 0.2f));
        place(badge, kTop, {0, -90}, {200, 200});
        // Pages count from 1 but the icons from 0, hence the minus one.
        place(kit.icon(badge, "Icon", t.icons[static_cast<size_t>(page - 1)], palette::kText), kCenter, {0, 0},
              {120, 120});
        Object& title = kit.label(p, "Title", texts(key + "_title"), headingStyle());
        place(title, kTop, {0, -316}, {1080, 90});
        Object& body = kit.label(p, "Body", texts(key + "_body"), {type_scale::kBody, palette::kTextMuted});
        place(body, kTop, {0, -412}, {1020, 150});
        body.set("Text", "alignment", static_cast<int>(engine::TextAnchor::UpperCenter));
        // Each page carries its own full set of dots with its own one lit, so nothing has to
        // recolour them on a page change. They stand at x 60, 104, 148 and 192.
        for (int dot = 1; dot <= 4; ++dot) {
            Object& d = kit.image(p, "Dot" + std::to_string(dot), "ui/circle",
                                  dot == page ? palette::kPoliceBlue : palette::kPanelLine);
            place(d, kBottomLeft, {60.0f + 44.0f * static_cast<float>(dot - 1), 86}, {26, 26});
        }
        pager.set("Step" + std::to_string(page), ref(root + "/Panel/Step" + std::to_string(page)));
    }
    // The button belongs to the panel and not to a page, so it stays while the pages change. Its
    // click goes to the pager on the dialog's root.
    place(kit.pillButton(panel, "NextBtn", "chevron_right", texts("tap_to_continue"), palette::kPoliceBlue,
                         {{root + ":TUTScriptt", "TutorialBtn_Click"}}),
          kBottomRight, {-56, 50}, {400, 112});
    gameManager.set("GameManagerzz", t.name, ref(root));
}

}  // namespace

// With roads the scene gets the chase and drift tutorials, otherwise just the destruction one; the
// other controller fields are not set here.
void addTutorials(Kit& kit, Object& canvas, Object& gameManager, const HudOptions& options) {
    if (options.roads) {
        addTutorial(kit, canvas, gameManager, {"TutorialPanel", "tut_chase", {"car", "cash", "warning_sign", "timer"}});
        addTutorial(kit, canvas, gameManager,
                    {"DriftingTutorialPanel", "tut_drift", {"handbrake", "star_filled", "plus", "flag"}});
    } else {
        addTutorial(kit, canvas, gameManager,
                    {"DestructionTutorialPanel", "tut_des", {"barrel", "check", "timer", "reset"}});
    }
}

}  // namespace scenegen

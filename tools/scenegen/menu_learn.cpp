// The help panel: seven pages (each mode, the controls, the garage, the
// rewards) with arrows between them and a row of dots that marks the page.

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

namespace {

// The cop chase page shows the four intro films again, one button each.
void addFilms(Kit& kit, Object& page) {
    // The row starts 652 below the top, 12 under this page's body text, which runs from -470 to
    // -640.
    Object& row = kit.group(page, "Films");
    place(row, kTop, {0, -652}, {1100, 96});
    Object& caption = kit.label(row, "Caption", texts("watch_intro"),
                                {type_scale::kCaption, palette::kText, true, engine::TextAnchor::MiddleRight});
    place(caption, kLeft, {0, 0}, {500, 96});
    for (int n = 1; n <= 4; ++n) {
        const std::string number = std::to_string(n);
        // One number goes into both the object name and the handler name, so button 2 is Film2 and
        // calls PlayFilm2. Both are plain strings that the compiler can't check.
        Object& b = kit.tileButton(row, "Film" + number, withAlpha(palette::kPoliceBlue, 0.35f),
                                   {{kFilms, "PlayFilm" + number}});
        // Buttons 125 wide in steps of 145 leave gaps of 20. Their left edges are 530, 675, 820
        // and 965, and the last one ends at 1090, inside the row's 1100.
        place(b, kLeft, {530 + static_cast<float>(n - 1) * 145, 0}, {125, 96});
        place(kit.icon(b, "Icon", "play", palette::kText), kLeft, {14, 0}, {44, 44});
        place(kit.text(b, "Number", number, {type_scale::kCaption, palette::kText, true}), kRight, {-14, 0}, {50, 60});
    }
}

}  // namespace

// The pages lie on top of each other under the overlay's Panel with the first one active, and the
// arrows are added after them so that they draw above. Turning a page is left to the two arrow
// handlers; the fields set here name the pages and arrows for them.
void addLearnPanel(Menu& m) {
    Kit& kit = m.kit;
    Part p = overlay(m, "EarnAndLearnPanel", "t_how_to_play", {1440, 860}, {kMenu, "Learn_Back_Btn"}, 10);
    m.field("EarnAndLearnPanel", ref(p.path));
    Object& panel = p.obj.inside("Panel");
    const std::string panelPath = p.path + "/Panel";
    struct Page {
        const char* icon;
        engine::Color accent;
        const char* title;
        const char* body;
    };
    // The order here is the page order: entry k becomes Textt_(k+1) and lights dot k+1. Entry 0
    // must stay the cop chase, because the short body and the film row below go by k == 0.
    const Page pages[7] = {
        {"siren", palette::kPoliceRed, "cop_chase", "learn_chase_body"},
        {"tyre", palette::kPoliceBlue, "drift_mode", "learn_drift_body"},
        {"steering", palette::kSuccess, "free_ride", "learn_free_body"},
        {"bricks", palette::kGold, "destruction", "learn_destruction_body"},
        {"gamepad", palette::kPoliceBlue, "controls_title", "learn_controls_body"},
        {"car", palette::kPoliceRed, "garage", "learn_garage_body"},
        {"gift", palette::kGold, "rewards_title", "learn_rewards_body"},
    };
    for (int k = 0; k < 7; ++k) {
        const Page& pg = pages[k];
        const std::string name = "Textt_" + std::to_string(k + 1);
        Object& page = kit.group(panel, name).active(k == 0);
        page.add("CanvasGroup");
        page.add("PanelIntro").set("offset", vec(40, 0)).set("fromScale", 1.0f).set("duration", 0.18f);
        Object& disc = kit.image(page, "IconDisc", "ui/circle", withAlpha(pg.accent, 0.2f));
        place(disc, kTop, {0, -150}, {200, 200});
        place(kit.icon(disc, "Icon", pg.icon, pg.accent), kCenter, {0, 0}, {124, 124});
        place(kit.label(page, "Heading", texts(pg.title), headingStyle()), kTop, {0, -372}, {1000, 84});
        Object& body = kit.label(page, "Body", texts(pg.body), {40, palette::kTextMuted, false});
        // On the first page the body is cut to 170 high. At the usual 230 it would reach -700 and
        // run into the film row at -652.
        place(body, kTop, {0, -470}, {1040, k == 0 ? 170.0f : 230.0f});
        body.set("Text", "wrap", true).set("Text", "bestFitMinSize", 26).set("Text", "lineSpacing", 1.1f);
        if (k == 0) addFilms(kit, page);
        // The page's place among the seven.
        Object& dots = kit.group(page, "Dots");
        place(dots, kBottom, {0, 56}, {300, 24});
        for (int d = 0; d < 7; ++d) {
            Object& dot = kit.image(dots, "Dot" + std::to_string(d + 1), "ui/circle",
                                    d == k ? palette::kGold : withAlpha(palette::kPanelLine, 1.0f));
            // Subtracting 3 centres the seven dots: they sit at -120, -80, up to 120. A different
            // number of pages needs a different middle index.
            place(dot, kCenter, {static_cast<float>(d - 3) * 40.0f, 0},
                  {d == k ? 24.0f : 18.0f, d == k ? 24.0f : 18.0f});
        }
        m.field(name, ref(panelPath + "/" + name));
    }
    Object& prev =
        kit.roundButton(panel, "LearnReverseBtn", "chevron_left", palette::kNightBlue, {{kMenu, "LearnReverseClick"}});
    place(prev, kLeft, {40, -40}, {130, 130});
    // Page one is showing at the start, so there is no page to go back to.
    prev.active(false);
    Object& next = kit.roundButton(panel, "LearnForwardBtn", "chevron_right", palette::kPoliceBlue,
                                   {{kMenu, "LearnForwardClick"}});
    place(next, kRight, {-40, -40}, {130, 130});
    m.field("LearnReverseBtn", ref(panelPath + "/LearnReverseBtn"));
    m.field("LearnForwardBtn", ref(panelPath + "/LearnForwardBtn"));
    // Focus starts on the forward arrow because the reverse one is inactive at first. The return
    // button is LearnBtn, the main menu entry for this panel.
    firstFocus(p.obj, panelPath + "/LearnForwardBtn", std::string(kRoot) + "/Menu/LearnBtn");
}

}  // namespace scenegen::menu

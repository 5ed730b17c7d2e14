// The social panel over the menu: the maker's pages, rating and more games,
// and the five other games of the cross-promotion.

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

// Handlers and links are plain strings here: a component's address with a method name, or a path
// from the scene root. Renaming an object therefore means changing each path that mentions it.
void addSocialPanel(Menu& m) {
    Kit& kit = m.kit;
    Part p = overlay(m, "SocialPanel", "t_follow", {1500, 860}, {kMenu, "Social_Back_Btn"}, 10);
    m.field("SocialPanel", ref(p.path));
    // inside() ends the program unless the overlay is a prefab instance. It gives the changes to
    // that instance's "Panel", and what is built below hangs there, so panelPath has to spell the
    // same place.
    Object& panel = p.obj.inside("Panel");
    const std::string panelPath = p.path + "/Panel";
    place(kit.label(panel, "Hint", texts("follow_hint"), bodyStyle()), kTop, {0, -150}, {1200, 56});

    struct Link {
        const char* name;
        const char* icon;
        engine::Color color;
        const char* text;
        const char* target;
        const char* method;
    };
    const Link links[] = {
        {"FacebookBtn", "like", {0.23f, 0.35f, 0.6f, 1}, "facebook", kSocial, "FBLikeBtn_Click"},
        {"InstagramBtn", "camera", {0.76f, 0.2f, 0.5f, 1}, "instagram", kSocial, "InstagramBtn_Click"},
        {"TwitterBtn", "chat", {0.11f, 0.6f, 0.94f, 1}, "twitter", kSocial, "TwitterBtn_Click"},
        {"LinkedInBtn", "briefcase", {0.0f, 0.47f, 0.71f, 1}, "linkedin", kSocial, "LinkedInBtn_Click"},
        {"WebsiteBtn", "globe", palette::kPanelLine, "website", kSocial, "WebsiteBtn_Click"},
        {"RateUsBtn", "star_filled", palette::kGold, "rate_us", kSocial, "RateUsBtn_Click"},
        {"MoreGamesBtn", "gamepad", palette::kPoliceRed, "more_games", kSocial, "MoreGamesBtn_Click"},
    };
    // Seven buttons 200 apart centre on the panel: -600 + 6 * 200 = 600. Another link needs a new
    // start or step to stay centred.
    float x = -600;
    for (const Link& l : links) {
        Object& b = kit.roundButton(panel, l.name, l.icon, l.color, {{l.target, l.method}});
        place(b, kCenter, {x, 118}, {140, 140});
        // The caption is wider than its 140 button but stays under the step of 200, so
        // neighbouring captions keep 4 units between them.
        place(kit.label(b, "Caption", texts(l.text), {type_scale::kCaption, palette::kText, true}), kBottom, {0, -56},
              {196, 44});
        x += 200;
    }

    place(kit.label(panel, "OurGames", texts("our_games"), {type_scale::kBody, palette::kText, true}), kCenter,
          {0, -82}, {1000, 60});
    // The maker's other games: names, icons and store pages are service
    // settings, filled in by each tile when the panel opens.
    const engine::Color tints[] = {
        palette::kPoliceBlue, palette::kGold, palette::kPoliceRed, palette::kSuccess, {0.6f, 0.4f, 0.9f, 1}};
    // Five tiles 280 apart run from -560 to 560; at 250 wide they leave gaps of 30.
    x = -560;
    for (int i = 0; i < 5; ++i) {
        // Tiles count from 1, and the object name, the handler's method and the tile's index all
        // use that number, so they must change together.
        const std::string n = std::to_string(i + 1);
        const std::string tilePath = panelPath + "/Game_" + n;
        Object& g =
            kit.tileButton(panel, "Game_" + n, withAlpha(tints[i], 0.3f), {{kCrossPromo, "Game_" + n + "_Btn_Click"}});
        place(g, kCenter, {x, -232}, {250, 210});
        place(kit.icon(g, "Icon", "gamepad", tints[i]), kTop, {0, -26}, {90, 90});
        // Any script a title may be written in.
        Object& name = kit.text(g, "Name", "", {28, palette::kText, true});
        place(name, kBottom, {0, 18}, {230, 70});
        name.set("Text", "wrap", true).set("Text", "font", asset("fonts/international-bold"));
        // Both paths must match the names given to the icon and the text above, as the tile
        // reaches them through these.
        g.add("CrossPromoTile")
            .set("index", i + 1)
            .set("title", ref(tilePath + "/Name"))
            .set("icon", ref(tilePath + "/Icon"));
        x += 280;
    }
    // The focus settings go on the overlay itself, not on its inner panel. The return path leads
    // to a button outside this overlay.
    firstFocus(p.obj, panelPath + "/FacebookBtn", std::string(kRoot) + "/Menu/SocialBtn");
}

}  // namespace scenegen::menu

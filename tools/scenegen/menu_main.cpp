// The main menu panel and the bar over every panel: the cash with its
// free-cash button, the title, play and the ways into the garage, options,
// help, the social links and exit.

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

namespace {

// A round button with a caption under it.
Object& captioned(Kit& kit, Object& parent, const std::string& name, const std::string& icon,
                  const std::string& captionKey, const std::vector<Handler>& handlers, Anchor a, engine::Vec2 at) {
    Object& b = kit.roundButton(parent, name, icon, palette::kNightBlue, handlers);
    place(b, a, at, {120, 120});
    Object& c = kit.label(b, "Caption", texts(captionKey), {26, palette::kTextMuted, true});
    place(c, kBottom, {0, -50}, {190, 40});
    return b;
}

}  // namespace

void addTopBar(Menu& m) {
    Kit& kit = m.kit;
    const std::string path = std::string(kRoot) + "/TopBar";
    Object& bar = kit.group(m.root, "TopBar");
    // The cash box: gold banknote, the cash, and the free-cash button on its end.
    Object& box = kit.image(bar, "Cash", "ui/pill", palette::kNightBlue);
    place(box, kTopRight, {-40, -40}, {420, 104});
    place(kit.icon(box, "Icon", "cash", palette::kGold), kLeft, {28, 0}, {60, 60});
    Object& value = kit.text(box, "CashText", "0", {56, palette::kGold, true, engine::TextAnchor::MiddleLeft});
    place(value, kLeft, {104, 0}, {190, 80});
    Object& free =
        kit.roundButton(box, "FreeCoinsBTn", "video", palette::kSuccess, {{kCashPanel, "RewardedAdShowMultiple"}});
    place(free, kRight, {0, 0}, {104, 104});  // the pill's round end, a thumb's size
    free.inside("Icon").set("RectTransform", "sizeDelta", vec(-46, -46));
    Object& plus = kit.image(free, "Plus", "ui/circle", palette::kGold);
    place(plus, kTopRight, {10, 10}, {40, 40});
    place(kit.icon(plus, "Icon", "plus", palette::kNightBlueDeep), kCenter, {0, 0}, {30, 30});
    // Under the whole box, and gone with the button when there is no internet.
    Object& hint =
        kit.label(free, "FreeHint", texts("free_cash_hint"), {type_scale::kCaption, palette::kTextMuted, true});
    place(hint, kBottom, {-158, -46}, {420, 44});

    bar.add("MenuCashPanel")
        .set("CashText", ref(path + "/Cash/CashText:Text"))
        .set("FreeCoinsBTn", ref(path + "/Cash/FreeCoinsBTn"))
        .set("NewCarUnlockMSG", ref(std::string(kRoot) + "/NewCarUnlockMSG"))
        .set("InternetMsg", ref(std::string(kRoot) + "/InternetMsg"))
        .set("VideoNotAvailbleMSG", ref(std::string(kRoot) + "/VideoNotAvailbleMSG"))
        .set("AchievemnetBtnAnd", ref(std::string(kRoot) + "/Menu/AchievementBtn"))
        .set("ShareBtnAnd", ref(std::string(kRoot) + "/Menu/ShareBtn"));
    m.field("CashText", ref(path + "/Cash/CashText:Text"));
}

void addMainPanel(Menu& m) {
    Kit& kit = m.kit;
    const std::string path = std::string(kRoot) + "/Menu";
    Object& p = kit.group(m.root, "Menu");
    p.add("CanvasGroup");
    p.add("PanelIntro").set("offset", vec(-40, 0)).set("fromScale", 1.0f);
    m.field("Menu", ref(path));

    Object& exit = kit.roundButton(p, "ExitBtn", "power", palette::kNightBlue, {{kMenu, "ExitBtn_Click"}});
    place(exit, kTopLeft, {40, -36}, {120, 120});
    // The back key on the main menu asks to leave, as Escape does.
    p.add("BackKey").set("button", ref(path + "/ExitBtn:Button"));

    Object& title =
        kit.text(p, "Logo", "PURSUIT", {type_scale::kTitle + 44, palette::kText, true, engine::TextAnchor::MiddleLeft});
    place(title, kTopLeft, {80, -150}, {700, 160});
    place(kit.image(p, "LightRed", "ui/rounded-small", palette::kPoliceRed), kTopLeft, {86, -318}, {230, 20});
    place(kit.image(p, "LightBlue", "ui/rounded-small", palette::kPoliceBlue), kTopLeft, {330, -318}, {230, 20});
    Object& sub = kit.label(p, "Subtitle", texts("police_chase"),
                            {type_scale::kCaption + 4, palette::kGold, true, engine::TextAnchor::MiddleLeft});
    place(sub, kTopLeft, {86, -350}, {600, 50});

    // The ways out of the main menu, a column under the title.
    struct Entry {
        const char* name;
        const char* icon;
        const char* text;
        Handler handler;
    };
    const Entry entries[] = {
        {"GarageBtn", "car", "garage", {kMenu, "Garage_Click"}},
        {"OptionsBtn", "gear", "options", {kMenu, "OptionClick"}},
        {"LearnBtn", "question", "how_to_play", {kMenu, "Learn_Btn"}},
    };
    float y = -440;
    for (const Entry& e : entries) {
        Object& b = kit.pillButton(p, e.name, e.icon, texts(e.text), palette::kNightBlue, {e.handler});
        place(b, kTopLeft, {80, y}, {460, 112});
        b.inside("Label").set("Text", "alignment", static_cast<int>(engine::TextAnchor::MiddleLeft));
        y -= 128;
    }

    // Bottom right: play, the main action, glowing red and blue.
    Object& glow = kit.group(p, "PlayGlow");
    place(glow, kBottomRight, {-40, 40}, {600, 190});
    Object& glowBlue = kit.image(glow, "Blue", "ui/pill", withAlpha(palette::kPoliceBlue, 0.55f));
    fill(glowBlue, -10);
    Object& glowRed = kit.image(glow, "Red", "ui/pill", withAlpha(palette::kPoliceRed, 0.55f)).active(false);
    fill(glowRed, -10);
    glow.add("MenuButtonsGlow").set("Blue", ref(path + "/PlayGlow/Blue")).set("Red", ref(path + "/PlayGlow/Red"));
    Object& play = kit.pillButton(p, "PlayBtn", "play", texts("play"), palette::kPoliceBlue, {{kMenu, "PlayClick"}});
    place(play, kBottomRight, {-40, 40}, {600, 190});
    play.inside("Icon")
        .set("RectTransform", "sizeDelta", vec(84, 84))
        .set("RectTransform", "anchoredPosition", vec(56, 0));
    play.inside("Label").set("Text", "fontSize", 84).set("Text", "bestFitMinSize", 48);
    play.inside("Label")
        .set("RectTransform", "sizeDelta", vec(-200, -30))
        .set("RectTransform", "anchoredPosition", vec(40, 0));
    Object& ready = kit.label(p, "Ready", texts("menu_ready"),
                              {type_scale::kCaption, palette::kTextMuted, true, engine::TextAnchor::MiddleRight});
    place(ready, kBottomRight, {-60, 246}, {700, 48});

    // Bottom left: the platform buttons, each with its caption.
    captioned(kit, p, "SocialBtn", "people", "follow_us", {{kMenu, "Social_Btn"}}, kBottomLeft, {80, 88});
    captioned(kit, p, "ShareBtn", "share", "share", {{"MenuServices:ShareAndr", "shareText"}}, kBottomLeft, {240, 88});
    captioned(kit, p, "AchievementBtn", "trophy", "achievements", {{kMenu, "ShowAchievementBtn_Android_Click"}},
              kBottomLeft, {400, 88});
    captioned(kit, p, "LeaderboardBtn", "leaderboard", "rankings", {{kMenu, "ShowLeaderBoardBtn_Android_Click"}},
              kBottomLeft, {560, 88});
    captioned(kit, p, "LikeBtn", "like", "like", {{kMenu, "FBLikeBtn_Click"}}, kBottomLeft, {720, 88});

    firstFocus(p, path + "/PlayBtn");
}

}  // namespace scenegen::menu

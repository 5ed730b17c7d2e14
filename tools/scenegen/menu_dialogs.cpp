// The dialogs over the menu: the new-car notice, the daily reward with its
// ten steps, the privacy consent, the exit question, and the two messages of
// the free-cash button.

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

namespace {

// The foot of a dialog: a quiet action on the left, the main one on the right.
void footer(Kit& kit, Object& panel, const std::string& leftName, const std::string& leftIcon,
            const std::string& leftKey, const std::vector<Handler>& left, const std::string& mainName,
            const std::string& mainIcon, const std::string& mainKey, const std::vector<Handler>& main) {
    // An empty leftName leaves out the quiet button, and then the left icon, key and handlers are
    // ignored; the main button keeps its place on the right. With both, the left one ends at 456
    // and on a 1040-wide panel the main one starts at 544.
    if (!leftName.empty())
        place(kit.pillButton(panel, leftName, leftIcon, texts(leftKey), palette::kPanelLine, left), kBottomLeft,
              {56, 52}, {400, 112});
    place(kit.pillButton(panel, mainName, mainIcon, texts(mainKey), palette::kPoliceBlue, main), kBottomRight,
          {-56, 52}, {440, 112});
}

// One colour serves twice, at 18 percent opacity for the disc and as passed in for the icon. The y
// counts from the panel's top edge, with negative values going down, and each dialog picks its own
// to suit its height.
void badge(Kit& kit, Object& panel, const std::string& icon, engine::Color c, float y) {
    Object& b = kit.image(panel, "Badge", "ui/circle", withAlpha(c, 0.18f));
    place(b, kTop, {0, y}, {150, 150});
    place(kit.icon(b, "Icon", icon, c), kCenter, {0, 0}, {92, 92});
}

// The overlay's cross and the garage button share the handler that closes the notice; the garage
// button lists it first and then adds the menu's Garage_Click. Taking it off that button would
// leave nothing here to dismiss the notice on the way to the garage.
void newCarNotice(Menu& m) {
    Kit& kit = m.kit;
    Part p =
        overlay(m, "NewCarUnlockMSG", "t_new_car", {1040, 640}, {kCashPanel, "UnlockNewCarInformMsg_Cross_Click"}, 20);
    Object& panel = p.obj.inside("Panel");
    badge(kit, panel, "car", palette::kGold, -172);
    place(kit.label(panel, "Body", texts("new_car_body"), bodyStyle()), kCenter, {0, -66}, {880, 110});
    footer(kit, panel, "", "", "", {}, "GarageBtn", "car", "to_garage",
           {{kCashPanel, "UnlockNewCarInformMsg_Cross_Click"}, {kMenu, "Garage_Click"}});
    firstFocus(p.obj, p.path + "/Panel/GarageBtn", std::string(kRoot) + "/Menu/PlayBtn");
}

// The logic sits in a DailyRewardCheck component on the menu's controller, not on the panel, so
// the handlers address it as "MainMenu:DailyRewardCheck". The panel, the cash text and the ten
// glows are passed to it as fields.
void dailyReward(Menu& m) {
    Kit& kit = m.kit;
    Part p = overlay(m, "DailyRewradPanel", "t_daily", {1520, 900},
                     {"MainMenu:DailyRewardCheck", "DailyReward_Cancel_Btn_Click"}, 30);
    Object& panel = p.obj.inside("Panel");
    const std::string panelPath = p.path + "/Panel";
    place(kit.label(panel, "Hint", texts("daily_hint"), bodyStyle()), kTop, {0, -150}, {1100, 56});
    Component& check = m.controller.add("DailyRewardCheck");
    check.set("DailyRewradPanel", ref(p.path)).set("ScoreText", ref(std::string(kRoot) + "/TopBar/Cash/CashText:Text"));
    for (int k = 0; k < 10; ++k) {
        // Names count from 1 while k counts from 0: k = 0 makes Step1 with Blink_img1, k = 9 makes
        // Step10 with Blink_img10.
        const std::string n = std::to_string(k + 1);
        Object& step = kit.image(panel, "Step" + n, "ui/rounded", withAlpha(palette::kNightBlueDeep, 0.9f));
        // Five steps to a row, centred: k % 5 - 2 runs from -2 to 2, so x runs from -524 to 524.
        // For k = 8 that is 3 - 2 = 1, so x is 262 in the lower row. Tiles of 236 by 214 are left
        // with gaps of 26 across and 20 down.
        const float x = static_cast<float>(k % 5 - 2) * 262.0f, y = k < 5 ? 104.0f : -130.0f;
        place(step, kCenter, {x, y}, {236, 214});
        // The step to claim glows gold.
        Object& glow = kit.image(step, "Blink_img" + n, "ui/rounded-outline", palette::kGold).active(k == 0);
        fill(glow, -8);
        glow.add("CanvasGroup");
        glow.add("PanelIntro").set("duration", 0.35f).set("offset", vec(0, 0)).set("fromScale", 1.08f);
        // All ten glows are handed over, also the nine that start inactive, under field names
        // equal to the object names.
        check.set("Blink_img" + n, ref(panelPath + "/Step" + n + "/Blink_img" + n));
        // A copy of its own for each step, so the numbers appended below don't pile up from one
        // step to the next.
        Texts day = texts("day_n");
        day.en += " " + n;
        day.de += " " + n;
        day.es += " " + n;
        day.fr += " " + n;
        day.hi += " " + n;
        // Chinese and Japanese put the number inside the phrase, so for these two the whole text
        // is replaced instead of appended to: step 3 reads "第 3 天" and "3日目".
        day.zh = "第 " + n + " 天";
        day.ja = n + "日目";
        place(kit.label(step, "Day", day, {type_scale::kCaption, palette::kTextMuted, true}), kTop, {0, -16},
              {220, 44});
        // The tenth step shows a gift in place of the cash icon.
        place(kit.icon(step, "Icon", k == 9 ? "gift" : "cash", palette::kGold), kCenter, {0, 6}, {84, 84});
        // The amounts rise by 100 a step, from 100 to 1000. A bare number needs no translation, so
        // this is a plain text and not a label.
        place(kit.text(step, "Amount", std::to_string(100 * (k + 1)), numberStyle(46)), kBottom, {0, 14}, {220, 56});
    }
    footer(kit, panel, "", "", "", {}, "ClaimBtn", "gift", "claim",
           {{"MainMenu:DailyRewardCheck", "DailyReward_Claim_Btn_Click"}});
    firstFocus(p.obj, panelPath + "/ClaimBtn", std::string(kRoot) + "/Menu/PlayBtn");
}

// Built straight from kit.dialog, so the path that overlay would return in a Part is put together
// here, and the dialog starts inactive. The buttons added are to read the policy and to agree;
// unlike exitDialog, this function adds no BackKey.
void privacyConsent(Menu& m) {
    Kit& kit = m.kit;
    Object& d = kit.dialog(m.root, "PrivacyPolicyDialogue", texts("t_privacy"), {1180, 760}).active(false);
    const std::string path = std::string(kRoot) + "/PrivacyPolicyDialogue";
    Object& panel = d.inside("Panel");
    badge(kit, panel, "shield", palette::kPoliceBlue, -166);
    Object& body = kit.label(panel, "Body", texts("privacy_body"), bodyStyle());
    place(body, kCenter, {0, -44}, {1000, 190});
    // The body is a longer text, so it wraps within its 1000 by 190 box, and 24 is the smallest
    // size that best fit may shrink it to.
    body.set("Text", "wrap", true).set("Text", "fontSize", 38).set("Text", "bestFitMinSize", 24);
    footer(kit, panel, "ReadBtn", "shield", "read_policy", {{"MainMenu:PrivacyPolicy", "ShowPrivacyClicked"}},
           "AgreeBtn", "check", "agree", {{"MainMenu:PrivacyPolicy", "AgreeBtnClicked"}});
    // This component is what the two footer handlers mean by "MainMenu:PrivacyPolicy"; it has to
    // stay on the controller under that name.
    m.controller.add("PrivacyPolicy").set("privacyPolicyDialogue", ref(path));
    firstFocus(d, path + "/Panel/AgreeBtn", std::string(kRoot) + "/Menu/PlayBtn");
}

// Staying in the game is the easy way out: both the back key and the first focus go to NoBtn, so a
// stray press of back or confirm doesn't quit.
void exitDialog(Menu& m) {
    Kit& kit = m.kit;
    Object& d = kit.dialog(m.root, "ExitDialogue", texts("t_exit"), {1040, 620}).active(false);
    const std::string path = std::string(kRoot) + "/ExitDialogue";
    Object& panel = d.inside("Panel");
    badge(kit, panel, "power", palette::kPoliceRed, -168);
    place(kit.label(panel, "Body", texts("exit_body"), bodyStyle()), kCenter, {0, -62}, {900, 90});
    // Yes: the reminders are scheduled before the process ends.
    footer(kit, panel, "YesBtn", "power", "quit", {{"MenuServices:ExitReminders", "QuitYes"}, {kMenu, "Q_YesBtn"}},
           "NoBtn", "play", "keep_playing", {{kMenu, "Q_NoBtn"}});
    // Back is tied to the No button itself, not to a handler of its own, so both ways of declining
    // run the same Q_NoBtn.
    d.add("BackKey").set("button", ref(path + "/Panel/NoBtn:Button")).set("priority", 40);
    m.field("ExitDialogue", ref(path));
    firstFocus(d, path + "/Panel/NoBtn", std::string(kRoot) + "/Menu/PlayBtn");
}

// A message that hides itself: by default under the free-cash button that it
// answers, clear of the titles on the left.
void message(Menu& m, const std::string& name, const std::string& icon, const std::string& key,
             Anchor anchor = kTopRight, engine::Vec2 offset = {-36, -196}) {
    // The offset runs from the chosen anchor, so its signs change with the corner: {-36, -196}
    // goes left and down from the top right, {36, 200} goes right and up from the bottom left.
    Kit& kit = m.kit;
    Object& msg = kit.image(m.root, name, "ui/pill", withAlpha(palette::kNightBlueDeep, 0.98f)).active(false);
    place(msg, anchor, offset, {820, 110});
    fill(kit.image(msg, "Edge", "ui/pill-outline", withAlpha(palette::kPoliceRed, 0.9f)));
    place(kit.icon(msg, "Icon", icon, palette::kPoliceRed), kLeft, {34, 0}, {60, 60});
    // Shifted by 40 to clear the icon: the text box spans 120 to 780 of the 820-wide pill, and the
    // icon ends at 94.
    place(kit.label(msg, "Text", texts(key), {type_scale::kBody, palette::kText, true}), kCenter, {40, 0}, {660, 80});
    msg.add("CanvasGroup");
    msg.add("PanelIntro").set("duration", 0.15f).set("offset", vec(0, 30)).set("fromScale", 0.95f);
    msg.add("AutoHide").set("seconds", 2.5f);
}

}  // namespace

// Each dialog and message is built inactive or through overlay, and is reached later by its path
// or name under the menu root. The names given to message here are therefore part of the scene's
// interface.
void addDialogs(Menu& m) {
    newCarNotice(m);
    dailyReward(m);
    privacyConsent(m);
    exitDialog(m);
    message(m, "InternetMsg", "globe", "no_internet");
    message(m, "VideoNotAvailbleMSG", "video", "no_video");
    // Over the bottom row, where the share button is.
    message(m, "ShareCopiedMsg", "share", "share_copied", kBottomLeft, {36, 200});
    // MenuServices is looked up in the scene, not built here, so it and its ShareAndr component
    // have to exist before addDialogs runs.
    m.kit.scene().at("MenuServices").set("ShareAndr", "CopiedToast", ref(std::string(kRoot) + "/ShareCopiedMsg"));
}

void addLoading(Menu& m) {
    Kit& kit = m.kit;
    const std::string path = std::string(kRoot) + "/LoadingPanel";
    Object& cover = kit.image(m.root, "LoadingPanel", "ui/white", palette::kNightBlueDeep).active(false);
    // The cover takes the pointer, so presses don't reach the menu under it while it is shown.
    cover.set("Image", "raycastTarget", true);
    fill(kit.image(cover, "Glow", "ui/vignette", withAlpha(palette::kPoliceBlue, 0.35f)));
    // The middle stays free for the busy indicator.
    place(kit.text(cover, "Logo", "PURSUIT", {type_scale::kTitle + 60, palette::kText, true}), kCenter, {0, 260},
          {1200, 200});
    Object& lights = kit.group(cover, "Lights");
    place(lights, kCenter, {0, 136}, {600, 24});
    Object& red = kit.image(lights, "Red", "ui/rounded-small", palette::kPoliceRed);
    place(red, kCenter, {-150, 0}, {280, 24});
    // The dim bars share the place of the lit ones and are not given to PoliceLights, so when a
    // lit bar is switched off its 30 percent version still shows there.
    Object& redDim = kit.image(lights, "RedDim", "ui/rounded-small", withAlpha(palette::kPoliceRed, 0.3f));
    place(redDim, kCenter, {-150, 0}, {280, 24});
    Object& blueDim = kit.image(lights, "BlueDim", "ui/rounded-small", withAlpha(palette::kPoliceBlue, 0.3f));
    place(blueDim, kCenter, {150, 0}, {280, 24});
    Object& blue = kit.image(lights, "Blue", "ui/rounded-small", palette::kPoliceBlue);
    place(blue, kCenter, {150, 0}, {280, 24});
    // The bars flash in turn as on a light bar: one lit while the other dims.
    red.active(false);
    // PoliceLights gets just the two lit bars. They start out of step, blue on and red off,
    // matching the alternation.
    lights.add("PoliceLights").set("LightBlue", ref(path + "/Lights/Blue")).set("RedBlue", ref(path + "/Lights/Red"));
    place(kit.label(cover, "Tip", texts("menu_loading_tip"), bodyStyle()), kBottom, {0, 200}, {1400, 60});

    // The background load's progress.
    Object& track = kit.image(cover, "Progress", "ui/rounded-small", withAlpha(palette::kPanelLine, 0.6f));
    place(track, kBottom, {0, 110}, {1100, 28});
    Object& bar = kit.image(track, "Fill", "ui/white", palette::kPoliceBlue);
    fill(bar, 5);
    // The empty bar agrees with the "0%" text below; LoadingProgressBar receives both, so they
    // start from the same value.
    bar.set("Image", "type", 2).set("Image", "fillMethod", 0).set("Image", "fillAmount", 0.0f);
    Object& percent =
        kit.text(cover, "Percent", "0%", {type_scale::kCaption, palette::kText, true, engine::TextAnchor::MiddleRight});
    place(percent, kBottomRight, {-60, 60}, {200, 50});
    cover.add("LoadingProgressBar")
        .set("fill", ref(path + "/Progress/Fill:Image"))
        .set("percent", ref(path + "/Percent:Text"));
    Object& loading = kit.text(cover, "LoadingText", "Loading . . .",
                               {type_scale::kCaption, palette::kTextMuted, true, engine::TextAnchor::MiddleLeft});
    place(loading, kBottomLeft, {60, 60}, {320, 50});
    // The component sits on the very object whose Text it is given, so the path has to end in this
    // object's name.
    loading.add("levelLoadingMenuStart").set("loadingTxt", ref(path + "/LoadingText:Text"));
    m.field("LoadingPanel", ref(path));
}

}  // namespace scenegen::menu

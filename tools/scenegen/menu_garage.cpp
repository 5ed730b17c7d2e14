// The garage: the car on the turntable between the browse arrows, its name
// and stat bars on the left, its price, lock and the buy or select button on
// the right, and the not-enough-cash message.

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

namespace {

// The row's name becomes part of the path stored in the menu field: "Power" with field "PowerBar"
// points at CarInfo/Power/Track/Fill. Through that reference the menu can reach the bar's Image;
// the path argument must be the parent's own path.
void statBar(Menu& m, Object& parent, const std::string& path, const std::string& name, const std::string& icon,
             const std::string& textKey, float y, const std::string& field, float value) {
    Kit& kit = m.kit;
    Object& row = kit.group(parent, name);
    place(row, kTop, {0, y}, {560, 84});
    place(kit.icon(row, "Icon", icon, palette::kTextMuted), kLeft, {0, 0}, {52, 52});
    Object& label = kit.label(row, "Label", texts(textKey),
                              {type_scale::kCaption, palette::kTextMuted, true, engine::TextAnchor::MiddleLeft});
    place(label, kTopLeft, {70, 0}, {300, 44});
    Object& track = kit.image(row, "Track", "ui/rounded-small", {0.02f, 0.03f, 0.08f, 0.9f});
    // The track ends at 550 in the 560-wide row, and its top is at 32, which leaves 8 units under
    // the 44-high label.
    place(track, kBottomLeft, {70, 6}, {480, 26});
    Object& bar = kit.image(track, "Fill", "ui/white", palette::kPoliceBlue);
    fill(bar, 4);
    // The value is a share of the full bar from 0 to 1, so 0.2 fills a fifth of it. It is just the
    // amount the scene starts with.
    bar.set("Image", "type", 2).set("Image", "fillMethod", 0).set("Image", "fillAmount", value);
    m.field(field, ref(path + "/" + name + "/Track/Fill:Image"));
}

}  // namespace

// The panel is built once for all the cars. Whatever depends on the car in view, such as name,
// bars, price, lock and buttons, is registered with m.field under the name the menu knows it by,
// so renaming an object means changing its path in the matching field too.
void addGarage(Menu& m) {
    Kit& kit = m.kit;
    Part p = screen(m, "SelectCarPanel", "t_garage", {kMenu, "Garage_BackClick"}, false);
    m.field("SelectCarPanel", ref(p.path));

    // Dragging anywhere off the buttons raises or lowers the camera round the
    // car; under every other element, so the buttons keep their presses.
    Object& drag = kit.image(p.obj, "CarViewDrag", "ui/white", {0, 0, 0, 0});
    // The image is fully transparent, so it is the raycast flag that makes it of use: it catches
    // the pointer without being seen.
    drag.set("Image", "raycastTarget", true);
    p.obj.drawFirst(drag);
    drag.add("CameraRot")
        .set("SmoothFollowCamera", ref("Main Camera:SmoothFollowMenu"))
        .set("CarCamObj", ref("Showroom/CameraTarget:Transform"));
    // Target and method arrays go together by position: a press calls Click1 and a release calls
    // click2, both on the CameraRot added above. The two names differ in case, and both have to be
    // kept as they are.
    const std::string dragPath = p.path + "/CarViewDrag:CameraRot";
    drag.add("HoldHandlers")
        .set("pressTargets", Json::array({ref(dragPath)}))
        .set("pressMethods", Json::array({"Click1"}))
        .set("releaseTargets", Json::array({ref(dragPath)}))
        .set("releaseMethods", Json::array({"click2"}));

    // Browse arrows either side of the car.
    Object& left = kit.roundButton(p.obj, "CarSel_LeftClick", "chevron_left", palette::kNightBlue,
                                   {{kMenu, "CarSelectReverseClick"}});
    place(left, kCenter, {-540, 60}, {140, 140});
    Object& right = kit.roundButton(p.obj, "CarSel_RightClick", "chevron_right", palette::kNightBlue,
                                    {{kMenu, "CarSelectForwardClick"}});
    place(right, kCenter, {540, 60}, {140, 140});
    m.field("CarSel_LeftClick", ref(p.path + "/CarSel_LeftClick"));
    m.field("CarSel_RightClick", ref(p.path + "/CarSel_RightClick"));

    // The car's card, bottom left.
    Object& info = kit.panel(p.obj, "CarInfo");
    place(info, kBottomLeft, {40, 40}, {640, 420});
    const std::string infoPath = p.path + "/CarInfo";
    Object& name = kit.text(info, "CarName", "Stratos", {60, palette::kText, true, engine::TextAnchor::MiddleLeft});
    // The name box ends at 500 and the lock starts at 640 - 36 - 76 = 528, so a long name has 460
    // units before it would run towards the lock.
    place(name, kTopLeft, {40, -28}, {460, 80});
    m.field("CarName", ref(infoPath + "/CarName:Text"));
    Object& lock = kit.image(info, "SelectCarLock", "ui/circle", withAlpha(palette::kPoliceRed, 0.9f));
    place(lock, kTopRight, {-36, -32}, {76, 76});
    place(kit.icon(lock, "Icon", "lock", palette::kText), kCenter, {0, 0}, {46, 46});
    lock.active(false);
    m.field("SelectCarLock", ref(infoPath + "/SelectCarLock"));
    // The rows are 84 high and 88 apart. The third ends at -384, 36 above the bottom of the
    // 420-high card, so a fourth would need a taller card.
    statBar(m, info, infoPath, "Power", "nitro", "power", -124, "PowerBar", 0.2f);
    statBar(m, info, infoPath, "Speed", "speedometer", "speed", -212, "SpeedBar", 0.5f);
    statBar(m, info, infoPath, "Handling", "steering", "handling", -300, "HandlingBar", 0.3f);

    // Bottom right: the price box over the buy button, or the select button.
    Object& price = kit.image(p.obj, "PriceTextObj", "ui/pill", palette::kNightBlue).active(false);
    // The 176 stacks the price on the buy button: 40 for the margin, 120 for the button and a gap
    // of 16.
    place(price, kBottomRight, {-40, 176}, {460, 100});
    place(kit.icon(price, "Icon", "cash", palette::kGold), kLeft, {30, 0}, {60, 60});
    Object& priceText = kit.text(price, "CarPriceText", "", {58, palette::kGold, true});
    place(priceText, kCenter, {36, 0}, {320, 80});
    m.field("PriceTextObj", ref(p.path + "/PriceTextObj"));
    m.field("CarPriceText", ref(p.path + "/PriceTextObj/CarPriceText:Text"));
    Object& buy =
        kit.pillButton(p.obj, "CarBuyBtn", "cart", texts("buy"), palette::kSuccess, {{kMenu, "CarBuyBtn_Click"}});
    // Buy and select have exactly the same place and size, so just one of them may be active at a
    // time. The scene starts with buy, price and lock off and select on, the state of a car that
    // can be chosen.
    place(buy, kBottomRight, {-40, 40}, {460, 120});
    buy.active(false);
    m.field("CarBuyBtn", ref(p.path + "/CarBuyBtn"));
    Object& select = kit.pillButton(p.obj, "SelectCarNext", "check", texts("select"), palette::kPoliceBlue,
                                    {{kMenu, "SelectCarClick"}});
    place(select, kBottomRight, {-40, 40}, {460, 120});
    m.field("SelectCarNext", ref(p.path + "/SelectCarNext"));

    // Not enough cash: a short message over the car.
    Object& msg = kit.image(p.obj, "NotEnoughCash", "ui/pill", withAlpha(palette::kPoliceRed, 0.95f));
    place(msg, kCenter, {0, 300}, {760, 104});
    // Starts hidden like the messages of the main menu, but it belongs to the garage panel, and
    // the menu reaches it through the NotEnoughCash field.
    msg.active(false);
    place(kit.icon(msg, "Icon", "cash", palette::kText), kLeft, {30, 0}, {56, 56});
    Object& msgText = kit.label(msg, "Text", texts("not_enough_cash"), {44, palette::kText, true});
    place(msgText, kCenter, {30, 0}, {620, 80});
    msg.add("CanvasGroup");
    msg.add("PanelIntro").set("duration", 0.12f).set("offset", vec(0, 20)).set("fromScale", 0.9f);
    msg.add("NotEnoughCoinsScript");
    m.field("NotEnoughCash", ref(p.path + "/NotEnoughCash"));

    // Focus starts on the select button because it is active from the start, while the buy button
    // in the same place is not.
    firstFocus(p.obj, p.path + "/SelectCarNext");
}

}  // namespace scenegen::menu

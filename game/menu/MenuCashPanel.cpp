/*
 * Decides which menu buttons and messages are visible, from the platform, the network state and
 * the saved cash. The start step looks up the advertising service and runs the affordability check
 * once; a button can run that check again later. A rewarded video is requested through the service
 * found at start, and its outcome comes back through the two presenter methods.
 */
#include "game/menu/MenuCashPanel.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/menu/car_catalog.h"
#include "game/menu/object_switch.h"
#include "game/state/keys.h"

namespace game {

void MenuCashPanel::start() {
    switch (engine::platform::kind()) {
        case engine::PlatformKind::Android:
            setActive(AchievemnetBtnAnd, true);
            setActive(ShareBtnAnd, true);
            break;
        case engine::PlatformKind::IPhone:
            setActive(AchievemnetBtnAnd, false);
            setActive(ShareBtnAnd, false);
            break;
        case engine::PlatformKind::Desktop:
            break;  // as the scene has them
    }
    setActive(FreeCoinsBTn, engine::platform::internetReachable());
    adService_ = engine::findObjectOfType<engine::AdvertisingService>();
    // Run here so that the notice already fits the saved cash when the menu opens, without a
    // click.
    UnlockNewCarInformMsg_Click();
}

// Shown while some car not yet bought (its key holds 0) is within the player's cash.
void MenuCashPanel::UnlockNewCarInformMsg_Click() {
    const int cash = engine::Prefs::getInt(keys::CashDB);
    bool affordable = false;
    // Car 0 is skipped because it is free and reads as owned. With 12000 cash and car 1 bought,
    // car 2 at 10000 turns the notice on.
    for (int car = 1; car < kCarCount; ++car)
        if (carOwnershipValue(car) == 0 && cash >= kCars[static_cast<size_t>(car)].price) affordable = true;
    setActive(NewCarUnlockMSG, affordable);
}

// Changes neither cash nor ownership, so the next check can show the notice again.
void MenuCashPanel::UnlockNewCarInformMsg_Cross_Click() { setActive(NewCarUnlockMSG, false); }

void MenuCashPanel::RewardedAdShowMultiple() {
    if (!engine::platform::internetReachable()) {
        setActive(InternetMsg, true);
        return;
    }
    // Without a service in the scene the click does nothing.
    if (auto* service = adService_.get()) service->RewardedAdShowMultiple();
}

void MenuCashPanel::showCash(int cash) {
    if (auto* t = CashText.get()) t->text = std::to_string(cash);
}

void MenuCashPanel::showVideoNotAvailable() { setActive(VideoNotAvailbleMSG, true); }

PURSUIT_COMPONENT(MenuCashPanel) {
    t.field("NewCarUnlockMSG", &MenuCashPanel::NewCarUnlockMSG);
    t.field("FreeCoinsBTn", &MenuCashPanel::FreeCoinsBTn);
    t.field("InternetMsg", &MenuCashPanel::InternetMsg);
    t.field("CashText", &MenuCashPanel::CashText);
    t.field("VideoNotAvailbleMSG", &MenuCashPanel::VideoNotAvailbleMSG);
    t.field("AchievemnetBtnAnd", &MenuCashPanel::AchievemnetBtnAnd);
    t.field("ShareBtnAnd", &MenuCashPanel::ShareBtnAnd);
    t.method("UnlockNewCarInformMsg_Click", &MenuCashPanel::UnlockNewCarInformMsg_Click);
    t.method("UnlockNewCarInformMsg_Cross_Click", &MenuCashPanel::UnlockNewCarInformMsg_Cross_Click);
    t.method("RewardedAdShowMultiple", &MenuCashPanel::RewardedAdShowMultiple);
}

}  // namespace game

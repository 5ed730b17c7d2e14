// The garage of MainMenu: browsing, buying and selecting cars.

#include <algorithm>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/menu/MainMenu.h"
#include "game/menu/car_catalog.h"
#include "game/menu/object_switch.h"
#include "game/state/keys.h"
#include "game/state/payouts.h"

namespace game {

using engine::Prefs;
using M = MainMenu;

// Starts from the stored car, so an unowned car left on display last time is not shown again.
void MainMenu::Garage_Click() {
    SelectCarcounter = Prefs::getInt(keys::CarSelDB);
    CarSelectionBool = true;
    setPanels({&M::SelectCarPanel}, {&M::Menu, &M::OptionMenu, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
                                     &M::DestructionLevelSelectionPanel});
    clickSound();
}

// Drops the browsing position but leaves CarSelDB alone, so the earlier choice still stands.
void MainMenu::Garage_BackClick() {
    SelectCarcounter = 0;
    CarSelectionBool = false;
    setPanels({&M::Menu}, {&M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
                           &M::DestructionLevelSelectionPanel});
    clickSound();
}

void MainMenu::CarSelectForwardClick() {
    // Stops at the last car instead of wrapping round: from 7, min(8, 7) stays 7.
    SelectCarcounter = std::min(SelectCarcounter + 1, kCarCount - 1);
    clickSound();
}

void MainMenu::CarSelectReverseClick() {
    SelectCarcounter = std::max(SelectCarcounter - 1, 0);
    clickSound();
}

// Only the select button, shown for owned cars, calls this.
void MainMenu::SelectCarClick() {
    Prefs::setInt(keys::CarSelDB, SelectCarcounter);
    setPanels({&M::Menu}, {&M::SelectCarPanel});
    clickSound();
}

void MainMenu::CarBuyBtn_Click() {
    const int car = SelectCarcounter;
    if (car >= 1 && car < kCarCount && carOwned(car)) {
        // Already owned: never sold twice (the buy button is hidden for it anyway).
    } else if (car >= 1 && car < kCarCount && Prefs::getInt(keys::CashDB) >= kCars[static_cast<size_t>(car)].price) {
        // The key must hold exactly 1, the value carOwned tests for. The >= above lets a balance
        // of 20000 buy car 3 at 20000.
        Prefs::setInt(keys::carOwnershipKey(car), 1);
        payouts::spend(kCars[static_cast<size_t>(car)].price, "car " + std::to_string(car));
        setActive(SelectCarNext, true);
        setActive(CarBuyBtn, false);
    } else {
        setActive(NotEnoughCash, true);  // its NotEnoughCoinsScript hides it again
    }
    // Reads the balance afresh after the spend rather than working it out here.
    if (auto* t = CashText.get()) t->text = std::to_string(Prefs::getInt(keys::CashDB));
    clickSound();
}

// Redraws the garage for SelectCarcounter; it changes neither ownership nor the stored choice.
void MainMenu::CarSelectionCheckk() {
    const int car = SelectCarcounter;
    // An index outside 0..7 leaves the last display as it was and never reaches kCars or
    // SelectCar.
    if (!isCarIndex(car)) return;
    const CarEntry& entry = kCars[static_cast<size_t>(car)];
    // The arrows vanish at the ends: car 0 has no left arrow, car 7 no right one.
    setActive(CarSel_RightClick, car < kCarCount - 1);
    setActive(CarSel_LeftClick, car > 0);
    for (int i = 0; i < kCarCount; ++i) setActive(SelectCar[static_cast<size_t>(i)], i == car);
    if (auto* bar = PowerBar.get()) bar->setFillAmount(entry.power);
    if (auto* bar = SpeedBar.get()) bar->setFillAmount(entry.speed);
    if (auto* bar = HandlingBar.get()) bar->setFillAmount(entry.handling);
    if (auto* t = CarName.get()) t->text = entry.name;
    const bool owned = carOwned(car);
    if (auto* t = CarPriceText.get()) t->text = owned ? "" : entry.priceText;
    setActive(PriceTextObj, !owned);
    setActive(CarBuyBtn, !owned);
    // SelectCarClick stores the index without testing ownership, so this button must stay hidden
    // for unowned cars.
    setActive(SelectCarNext, owned);
    setActive(SelectCarLock, !owned);
}

}  // namespace game

// The garage: browsing, the display of each car, buying and selecting.

#include "game/menu/NotEnoughCoinsScript.h"
#include "game/menu/showroom_car.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Prefs;

namespace {

// Indexed by car, 0 to 7. The first car is owned from the start and has no key, so its entry is
// null and must not be passed to Prefs; the tests check car > 0 first. The strings have to match
// the stored keys letter for letter.
const char* const kOwnershipKeys[] = {
    nullptr,           "CarTwoPurcahsed",   "CarThreePurcahsed", "CarFourPurcahsed", "CarFivePurcahsed",
    "CarSixPurcahsed", "CarSevenPurcahsed", "CarEightPurcahsed"};

class GarageTest : public MenuTest {
protected:
    // Builds the menu and enters the garage. Keys for the cash, the selected car and ownership
    // must be set before the call, because the garage opens on the car stored in CarSelDB. The
    // last frame lets the display catch up with the press.
    void openGarage() {
        buildMenu();
        Prefs::setInt("GraphicDB", 1);
        Prefs::setString("Sound Status", "True");
        frames(1);
        // The notice starts hidden, so a test that later finds it active knows that a purchase was
        // refused.
        obj("NotEnoughCash")->setActive(false);
        obj("NotEnoughCash")->addComponent<game::NotEnoughCoinsScript>();
        press("Garage_Click");
        frames(1);
    }
    // Returns the index of the model on show, from 0, although the objects are numbered from 1:
    // SelectCar6 gives 5. It also fails the test unless exactly one model is active, so it cannot
    // be used where none or several may be showing.
    int shownCar() {
        int shown = -1, count = 0;
        for (int i = 1; i <= 8; ++i)
            if (active("SelectCar" + std::to_string(i))) shown = i - 1, ++count;
        EXPECT_EQ(count, 1);
        return shown;
    }
};

}  // namespace

// The garage opens on the stored car even if it is locked, which lets each row reach its car
// without browsing. The arrows vanish at the ends: no left one at car 0, no right one at car 7.
TEST_F(GarageTest, EachCarShowsItsModelStatsAndPriceOrSelectButton) {
    struct Row {
        int car;
        const char* name;
        float power, speed, handling;
        const char* price;
        int ownership;  // value of the car's key
        bool owned;
    };
    const Row rows[] = {
        {0, "Stratos", 0.2f, 0.5f, 0.3f, "", 0, true},
        {1, "Raptor", 0.95f, 0.2f, 0.9f, "5000", 0, false},
        {2, "Vanquish", 0.6f, 0.65f, 0.6f, "10000", 1, true},
        {3, "Superfast", 0.7f, 0.4f, 0.6f, "20000", 2, false},  // only 1 means owned
        {4, "Senna", 0.75f, 0.8f, 0.65f, "40000", 0, false},
        {5, "Demon", 0.85f, 0.8f, 0.7f, "50000", 0, false},
        {6, "Diablo", 0.9f, 0.84f, 0.84f, "60000", 1, true},
        {7, "Freemont", 0.97f, 0.91f, 0.94f, "80000", 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        newRow();
        if (r.car > 0) Prefs::setInt(kOwnershipKeys[r.car], r.ownership);
        Prefs::setInt("CarSelDB", r.car);
        openGarage();
        EXPECT_EQ(shownCar(), r.car);
        EXPECT_EQ(active("CarSel_RightClick"), r.car < 7);
        EXPECT_EQ(active("CarSel_LeftClick"), r.car > 0);
        EXPECT_EQ(text("CarName").text, r.name);
        EXPECT_FLOAT_EQ(image("PowerBar").fillAmount(), r.power);
        EXPECT_FLOAT_EQ(image("SpeedBar").fillAmount(), r.speed);
        EXPECT_FLOAT_EQ(image("HandlingBar").fillAmount(), r.handling);
        // An owned car shows no price at all: the Vanquish has 10000 in its row, yet its text must
        // be empty.
        EXPECT_EQ(text("CarPriceText").text, r.owned ? "" : r.price);
        EXPECT_EQ(active("PriceTextObj"), !r.owned);
        EXPECT_EQ(active("CarBuyBtn"), !r.owned);
        EXPECT_EQ(active("SelectCarNext"), r.owned);
        EXPECT_EQ(active("SelectCarLock"), !r.owned);
    }
}

// Seven steps lead from the first car to the last, so nine presses each way push twice against the
// end. Those presses still make their click sound, hence 18 clicks and not 14.
TEST_F(GarageTest, BrowsingStopsAtTheFirstAndLastCar) {
    openGarage();
    int before = clicks();
    for (int i = 0; i < 9; ++i) press("CarSelectForwardClick");
    frames(1);
    EXPECT_EQ(menu->SelectCarcounter, 7);
    EXPECT_EQ(shownCar(), 7);
    EXPECT_FALSE(active("CarSel_RightClick"));
    for (int i = 0; i < 9; ++i) press("CarSelectReverseClick");
    frames(1);
    EXPECT_EQ(menu->SelectCarcounter, 0);
    EXPECT_EQ(shownCar(), 0);
    EXPECT_FALSE(active("CarSel_LeftClick"));
    EXPECT_EQ(clicks() - before, 18);
    EXPECT_EQ(Prefs::getInt("CarSelDB"), 0) << "browsing selects nothing";
}

// Cash equal to the price is enough and one less is not: 5000 buys car 1 and leaves 0, 4999 buys
// nothing. Car 0 is not for sale, so even 100000 ends in the refusal and its notice.
TEST_F(GarageTest, BuyingAtExactlyThePriceAndOneBelow) {
    struct Row {
        int car, cash;
        bool bought;
    };
    const Row rows[] = {{1, 5000, true},   {1, 4999, false},  {7, 80000, true},
                        {7, 79999, false}, {4, 100000, true}, {0, 100000, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.car) + " with " + std::to_string(r.cash));
        newRow();
        Prefs::setInt("CashDB", r.cash);
        openGarage();
        // The counter is set directly instead of browsing, which keeps the row independent of the
        // arrows; the frame then brings the display to that car.
        menu->SelectCarcounter = r.car;
        frames(1);
        int before = clicks();
        press("CarBuyBtn_Click");
        EXPECT_EQ(clicks() - before, 1);
        // The amount that must have left the cash, 0 for a refusal. The last branch stands for car
        // 4, the only other car bought in the rows: 100000 - 40000 leaves 60000.
        int price = r.bought ? (r.car == 1 ? 5000 : r.car == 7 ? 80000 : 40000) : 0;
        EXPECT_EQ(Prefs::getInt("CashDB"), r.cash - price);
        EXPECT_EQ(text("CashText").text, std::to_string(r.cash - price));
        if (r.car > 0) {
            EXPECT_EQ(Prefs::getInt(kOwnershipKeys[r.car]), r.bought ? 1 : 0);
        }
        EXPECT_EQ(active("NotEnoughCash"), !r.bought);
        if (r.bought) {
            // The two buttons change places during the press itself, while the price and the lock
            // wait for the next frame.
            EXPECT_TRUE(active("SelectCarNext"));
            EXPECT_FALSE(active("CarBuyBtn"));
            frames(1);
            EXPECT_FALSE(active("PriceTextObj")) << "gone with the next refresh";
            EXPECT_FALSE(active("SelectCarLock"));
        } else {
            frames(27);  // 0.45 s
            EXPECT_TRUE(active("NotEnoughCash"));
            // Together 31 frames, about 0.52 s, which is just past the half second.
            frames(4);
            EXPECT_FALSE(active("NotEnoughCash")) << "hidden again half a second later";
        }
    }
}

// The buy button is hidden for an owned car; pressed anyway it must not charge again.
TEST_F(GarageTest, AnOwnedCarIsNeverSoldTwice) {
    // 9000 would cover the price of 5000, so a second sale would show as 4000 left; a refusal for
    // lack of cash is ruled out too.
    Prefs::setInt("CashDB", 9000);
    Prefs::setInt("CarTwoPurcahsed", 1);
    openGarage();
    menu->SelectCarcounter = 1;
    press("CarBuyBtn_Click");
    EXPECT_EQ(Prefs::getInt("CashDB"), 9000);
    EXPECT_FALSE(active("NotEnoughCash"));
}

// Browsing moves only the counter, and CarSelDB changes on Select alone. Three steps from car 2
// reach car 5, and going back drops that choice. After reopening, one step leads to car 3, which
// is owned through the CarFour key and can therefore be selected.
TEST_F(GarageTest, SelectWritesTheCarAndBackLeavesItAsItWas) {
    Prefs::setInt("CarSelDB", 2);
    Prefs::setInt("CarFourPurcahsed", 1);
    openGarage();
    EXPECT_EQ(shownCar(), 2);
    EXPECT_TRUE(active("SelectCarPanel"));
    EXPECT_FALSE(active("Menu"));
    press("CarSelectForwardClick");
    press("CarSelectForwardClick");
    press("CarSelectForwardClick");
    frames(1);
    EXPECT_EQ(shownCar(), 5);
    press("Garage_BackClick");
    EXPECT_EQ(Prefs::getInt("CarSelDB"), 2) << "back writes nothing";
    EXPECT_EQ(menu->SelectCarcounter, 0);
    EXPECT_FALSE(menu->CarSelectionBool);
    EXPECT_TRUE(active("Menu"));
    EXPECT_FALSE(active("SelectCarPanel"));
    frames(1);
    EXPECT_EQ(shownCar(), 5) << "the models keep their last state while the garage is closed";

    press("Garage_Click");
    frames(1);
    EXPECT_EQ(shownCar(), 2) << "reopened on the selected car, not the last browsed";
    press("CarSelectForwardClick");
    press("SelectCarClick");
    EXPECT_EQ(Prefs::getInt("CarSelDB"), 3);
    EXPECT_TRUE(active("Menu"));
    EXPECT_FALSE(active("SelectCarPanel"));
    EXPECT_TRUE(menu->CarSelectionBool);
}

// Outside the garage the turntable follows CarSelDB; inside, it leaves the models to the browsed
// counter. From car 3 two steps show the locked car 5, and going back returns to 3. Three steps
// reach car 6, owned through the CarSeven key, and selecting it makes 6 the car that is shown
// afterwards.
TEST_F(GarageTest, TheTurntableOutsideTheGarageShowsTheSelectedCar) {
    Prefs::setInt("CarSelDB", 3);
    Prefs::setInt("CarSevenPurcahsed", 1);
    buildMenu([&] {
        auto* showroom = engine::GameObject::create("Turntable")->addComponent<game::ShowroomCar>();
        // The order matters: position 0 holds SelectCar1, so a CarSelDB of 3 picks SelectCar4.
        for (int i = 1; i <= 8; ++i) showroom->cars.emplace_back(obj("SelectCar" + std::to_string(i)));
        showroom->garagePanel = obj("SelectCarPanel");
    });
    frames(1);
    EXPECT_EQ(shownCar(), 3) << "the menu opens on the selected car, not the scene's first";

    press("Garage_Click");
    press("CarSelectForwardClick");
    press("CarSelectForwardClick");
    frames(1);
    EXPECT_EQ(shownCar(), 5) << "in the garage the browsed car shows, locked or not";
    press("Garage_BackClick");
    frames(1);
    EXPECT_EQ(shownCar(), 3) << "back from a locked car: the selected one again";

    press("Garage_Click");
    press("CarSelectForwardClick");
    press("CarSelectForwardClick");
    press("CarSelectForwardClick");
    press("SelectCarClick");
    frames(1);
    EXPECT_EQ(shownCar(), 6);
    press("Garage_Click");
    press("CarSelectReverseClick");
    press("Garage_BackClick");
    frames(2);
    EXPECT_EQ(shownCar(), 6);

    Prefs::setInt("CarSelDB", 9);
    frames(1);
    EXPECT_EQ(shownCar(), 6) << "a key out of range leaves the models as they are";
}

// With 9 stored, outside the range 0 to 7, no model is switched on or off and no name is written.
// The models are counted here by hand because shownCar expects exactly one.
TEST_F(GarageTest, ACounterOutOfRangeChangesNothingOnScreen) {
    Prefs::setInt("CarSelDB", 9);
    openGarage();
    int shown = 0;
    for (int i = 1; i <= 8; ++i) shown += active("SelectCar" + std::to_string(i));
    EXPECT_EQ(shown, 8) << "every model as the scene had it";
    EXPECT_EQ(text("CarName").text, "");
}

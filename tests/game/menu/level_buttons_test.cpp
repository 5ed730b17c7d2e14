// The level buttons of every family with their locks, and the lock overlays.

#include "game/menu/LevelsUnlockScriptss.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Prefs;

namespace {

// One press and its expected outcome. An unlockValue without a number means the key was never
// written, which is a different case from a stored 0.
struct LevelRow {
    const char* handler;
    const char* unlockKey;  // null: the button has no lock
    std::optional<int> unlockValue;
    const char* levelKey;
    int level;
    bool opens;
};

// A lock opens only when its key holds exactly 1; a missing key, 0, 2 and -1 all keep it shut. The
// DriftModeLevel buttons save to the same key as the Drift_Level ones but ignore the lock, so
// level 4 opens there with 0 stored.
const LevelRow kLevelRows[] = {
    {"Level01_Click", nullptr, {}, "LevelSelDB", 1, true},
    {"Level02_Click", "UnlockedLevel2", {}, "LevelSelDB", 2, false},
    {"Level02_Click", "UnlockedLevel2", 2, "LevelSelDB", 2, false},
    {"Level02_Click", "UnlockedLevel2", 1, "LevelSelDB", 2, true},
    {"Level09_Click", "UnlockedLevel9", 1, "LevelSelDB", 9, true},
    {"Level10_Click", "UnlockedLevel10", 0, "LevelSelDB", 10, false},
    {"Level20_Click", "UnlockedLevel20", 1, "LevelSelDB", 20, true},
    {"Drift_Level01_Click", nullptr, {}, "DriftLevelSelDB", 1, true},
    {"Drift_Level07_Click", "DriftUnlockedLevel7", -1, "DriftLevelSelDB", 7, false},
    {"Drift_Level20_Click", "DriftUnlockedLevel20", 1, "DriftLevelSelDB", 20, true},
    {"DriftModeLevel_1_Click", nullptr, {}, "DriftLevelSelDB", 1, true},
    {"DriftModeLevel_4_Click", "DriftUnlockedLevel4", 0, "DriftLevelSelDB", 4, true},  // never locked
    {"FreeRideLevel_1_Click", nullptr, {}, "FreeRideLevelSelDB", 1, true},
    {"FreeRideLevel_4_Click", nullptr, {}, "FreeRideLevelSelDB", 4, true},
};

class LevelButtonsTest : public MenuTest {};

}  // namespace

TEST_F(LevelButtonsTest, RoadLevelButtons) {
    // The nine panels whose state is checked. Seven start open while the car and loading panels
    // start closed, so both opening and closing can be seen.
    const std::vector<std::string> panels = {"Menu",
                                             "OptionMenu",
                                             "SelectMode",
                                             "CopChaseLevelSelectionPanel",
                                             "DestructionLevelSelectionPanel",
                                             "SelectCarPanel",
                                             "LoadingPanel",
                                             "DriftModeLevelSelectionPanel",
                                             "FREERideLevelSelectionPanel"};
    for (const LevelRow& r : kLevelRows) {
        SCOPED_TRACE(std::string(r.handler) + " unlock " + (r.unlockValue ? std::to_string(*r.unlockValue) : "none"));
        newRow();
        buildMenu();
        Prefs::setString("Sound Status", "True");
        // Writes nothing for a row without a value, which keeps the case of the missing key a real
        // one.
        if (r.unlockKey && r.unlockValue) Prefs::setInt(r.unlockKey, *r.unlockValue);
        // 77 and 55 are numbers that no button stores, so a locked press that writes anything
        // shows up at once.
        Prefs::setInt(r.levelKey, 77);
        menu->LevelCounter = 55;
        for (const auto& p : panels) obj(p)->setActive(p != "SelectCarPanel" && p != "LoadingPanel");
        press(r.handler);
        EXPECT_EQ(clicks(), 1) << "a press clicks, open or locked";
        // The busy indicator starts only when the level really opens, which makes it a sign of
        // loading that does not depend on the panels.
        EXPECT_EQ(engine::platform::busyIndicatorRunning(), r.opens);
        // A locked press must leave the saved level, the counter and each panel exactly as set up
        // above.
        if (!r.opens) {
            EXPECT_EQ(Prefs::getInt(r.levelKey), 77);
            EXPECT_EQ(menu->LevelCounter, 55);
            for (const auto& p : panels) EXPECT_EQ(active(p), p != "SelectCarPanel" && p != "LoadingPanel") << p;
            continue;
        }
        EXPECT_EQ(Prefs::getInt(r.levelKey), r.level);
        EXPECT_EQ(menu->LevelCounter, r.level);
        // These five are closed by an opened level, whichever family it belongs to. The drift and
        // free ride selection panels are not among them, and the checks below hold them to that.
        for (const char* hidden :
             {"Menu", "OptionMenu", "SelectMode", "CopChaseLevelSelectionPanel", "DestructionLevelSelectionPanel"})
            EXPECT_FALSE(active(hidden)) << hidden;
        EXPECT_TRUE(active("SelectCarPanel"));
        EXPECT_TRUE(active("LoadingPanel"));
        EXPECT_TRUE(active("DriftModeLevelSelectionPanel")) << "left as it was";
        EXPECT_TRUE(active("FREERideLevelSelectionPanel")) << "left as it was";
        // Only the family's own key is written.
        for (const char* key : {"LevelSelDB", "DriftLevelSelDB", "FreeRideLevelSelDB", "DesLevelSelDB"}) {
            if (std::string(key) != r.levelKey) {
                // Asks whether the key exists instead of reading it, so even a stray write of 0
                // would be noticed.
                EXPECT_FALSE(Prefs::hasKey(key)) << key;
            }
        }
    }
}

// Destruction has one more screen before loading. An unlocked press saves the level, closes the
// level selection and the map panel and opens the physics panel. A locked press only clicks.
TEST_F(LevelButtonsTest, DestructionLevelButtons) {
    struct Row {
        const char* handler;
        std::optional<int> unlock;
        int level;
        bool opens;
    };
    const Row rows[] = {{"Destruction_Level01_Click", {}, 1, true},
                        {"Destruction_Level03_Click", {}, 3, false},
                        {"Destruction_Level03_Click", 2, 3, false},
                        {"Destruction_Level03_Click", 1, 3, true},
                        {"Destruction_Level10_Click", 1, 10, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handler);
        newRow();
        buildMenu();
        Prefs::setString("Sound Status", "True");
        if (r.unlock) Prefs::setInt("DesUnlockedLevel" + std::to_string(r.level), *r.unlock);
        // Each panel starts in the state opposite to the one an opened level gives it, so a change
        // must come from the press.
        obj("DestructionLevelSelectionPanel")->setActive(true);
        obj("DestructionPhysicsPanel")->setActive(false);
        obj("DestructionMapPanel")->setActive(true);
        press(r.handler);
        EXPECT_EQ(clicks(), 1);
        EXPECT_FALSE(engine::platform::busyIndicatorRunning()) << "the map choice loads, not the level";
        EXPECT_EQ(active("DestructionPhysicsPanel"), r.opens);
        EXPECT_EQ(active("DestructionLevelSelectionPanel"), !r.opens);
        EXPECT_EQ(active("DestructionMapPanel"), !r.opens);
        // No level was saved beforehand, so after a locked press both the key and the counter
        // still read 0.
        EXPECT_EQ(Prefs::getInt("DesLevelSelDB"), r.opens ? r.level : 0);
        EXPECT_EQ(menu->DestructionLevelCounter, r.opens ? r.level : 0);
    }
}

// Buttons are reached by the name of their method, so a missing or misspelled registration would
// appear only when somebody pressed that button. Looking the names up covers the levels that the
// tables above do not press.
TEST_F(LevelButtonsTest, EveryLevelButtonIsRegistered) {
    const engine::TypeInfo* type = engine::registry::of<game::MainMenu>();
    // Pads to two digits, 7 to 07 and 12 to 12. The DriftModeLevel and FreeRideLevel names carry
    // an unpadded number and do not use it.
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    for (int n = 1; n <= 20; ++n) {
        EXPECT_NE(type->findMethod("Level" + two(n) + "_Click"), nullptr) << n;
        EXPECT_NE(type->findMethod("Drift_Level" + two(n) + "_Click"), nullptr) << n;
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NE(type->findMethod("DriftModeLevel_" + std::to_string(n) + "_Click"), nullptr) << n;
        EXPECT_NE(type->findMethod("FreeRideLevel_" + std::to_string(n) + "_Click"), nullptr) << n;
    }
    for (int n = 1; n <= 10; ++n) EXPECT_NE(type->findMethod("Destruction_Level" + two(n) + "_Click"), nullptr) << n;
    // One past the last level must find nothing, which also shows that the lookup can fail.
    EXPECT_EQ(type->findMethod("Level21_Click"), nullptr);
    EXPECT_EQ(type->findMethod("Destruction_Level11_Click"), nullptr);
}

// Every overlay follows its own key every frame: shown unless the key holds exactly 1.
TEST_F(LevelButtonsTest, LockOverlaysFollowTheirKeysEveryFrame) {
    game::LevelsUnlockScriptss* locks = nullptr;
    std::map<std::string, engine::GameObject*> overlays;
    rt.loadSceneNow("menu", [&](engine::Scene&) {
        locks = engine::GameObject::create("Locks")->addComponent<game::LevelsUnlockScriptss>();
        overlays = fillReferences(*locks);
    });
    // Level 1 has no overlay in any family, so there are 19 for chase, 19 for drift and 9 for
    // destruction, 47 together.
    EXPECT_EQ(overlays.size(), 47u);
    struct Row {
        const char* overlay;
        const char* key;
    };
    // The second and the last overlay of each family, where a shifted number would show first.
    const Row rows[] = {{"LevelLock_2", "UnlockedLevel2"},
                        {"LevelLock_20", "UnlockedLevel20"},
                        {"DesLevelLock_2", "DesUnlockedLevel2"},
                        {"DesLevelLock_10", "DesUnlockedLevel10"},
                        {"DriftingLevelLock_2", "DriftUnlockedLevel2"},
                        {"DriftingLevelLock_20", "DriftUnlockedLevel20"}};
    // No unlock key has been written yet, and a missing key counts as locked.
    frames(1);
    for (const auto& [name, go] : overlays) EXPECT_TRUE(go->activeSelf()) << name << " locked on a fresh install";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.overlay);
        // Starts with 1 and returns to it after 2 and 0, so the overlay has to disappear, come
        // back and disappear again. An overlay that was only ever switched off would fail at 2.
        for (int value : {1, 2, 0, 1}) {
            Prefs::setInt(r.key, value);
            frames(1);
            EXPECT_EQ(overlays[r.overlay]->activeSelf(), value != 1) << value;
        }
    }
    // Opening a cop chase level does not open the drift or destruction level of the same number.
    EXPECT_TRUE(overlays["DriftingLevelLock_5"]->activeSelf());
    // Level 5 exists in all three families and none of the rows above touched it, so its overlays
    // are still locked here and only the chase one may change.
    Prefs::setInt("UnlockedLevel5", 1);
    frames(1);
    EXPECT_FALSE(overlays["LevelLock_5"]->activeSelf());
    EXPECT_TRUE(overlays["DriftingLevelLock_5"]->activeSelf());
    EXPECT_TRUE(overlays["DesLevelLock_5"]->activeSelf());
}

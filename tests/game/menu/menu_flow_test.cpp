// The menu controller's panels, start-up, exit, learn pages and scene loading.

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "game/services/ServiceSettings.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Prefs;

namespace {

// Panels the table test switches and then checks on each pass. A panel missing here goes
// unchecked, however a handler treats it. Each name has to match a registered field of MainMenu
// that got an object from fillReferences, because active() follows the pointer that obj() finds
// for it.
const std::vector<std::string> kPanels = {"Menu",
                                          "OptionMenu",
                                          "SelectMode",
                                          "CopChaseLevelSelectionPanel",
                                          "SelectCarPanel",
                                          "DriftModeLevelSelectionPanel",
                                          "FREERideLevelSelectionPanel",
                                          "DestructionLevelSelectionPanel",
                                          "DestructionPhysicsPanel",
                                          "DestructionMapPanel",
                                          "SocialPanel",
                                          "ExitDialogue",
                                          "LoadingPanel",
                                          "EarnAndLearnPanel"};

// What one handler must do when pressed from a known state. `sets` is the preference key and the
// value the handler writes, empty when the row checks no key. A panel in neither `shows` nor
// `hides` must keep the state it had before the press, so leaving a panel out is a check too.
struct PanelRow {
    const char* handler;
    std::optional<std::pair<const char*, int>> sets;
    std::vector<std::string> shows, hides;
    bool click;
};

// Panels named by every level list; the rows below spell out which handler names which.
const std::vector<PanelRow> kPanelTable = {
    {"PlayClick",
     {},
     {"SelectMode"},
     {"Menu", "OptionMenu", "SelectCarPanel", "CopChaseLevelSelectionPanel", "DestructionLevelSelectionPanel"},
     true},
    {"Mode_CopChaseClick",
     {{"ModeDB", 0}},
     {"CopChaseLevelSelectionPanel"},
     {"Menu", "OptionMenu", "SelectCarPanel", "SelectMode", "DestructionLevelSelectionPanel"},
     true},
    {"Mode_DriftClick",
     {{"ModeDB", 1}},
     {"DriftModeLevelSelectionPanel"},
     {"Menu", "OptionMenu", "SelectCarPanel", "SelectMode", "FREERideLevelSelectionPanel"},
     true},
    {"Mode_FreeRideClick",
     {{"ModeDB", 2}},
     {"FREERideLevelSelectionPanel"},
     {"Menu", "OptionMenu", "SelectCarPanel", "SelectMode", "CopChaseLevelSelectionPanel",
      "DriftModeLevelSelectionPanel", "DestructionLevelSelectionPanel"},
     true},
    {"Mode_DestructionClick",
     {{"ModeDB", 3}},
     {"DestructionLevelSelectionPanel"},
     {"Menu", "OptionMenu", "SelectCarPanel", "SelectMode", "CopChaseLevelSelectionPanel"},
     true},
    {"Mode_BackClick",
     {{"ModeDB", 0}},
     {"Menu"},
     {"OptionMenu", "SelectCarPanel", "SelectMode", "CopChaseLevelSelectionPanel", "DestructionLevelSelectionPanel",
      "DriftModeLevelSelectionPanel", "FREERideLevelSelectionPanel"},
     true},
    {"LevelSelection_BackClick",
     {},
     {"SelectMode"},
     {"Menu", "OptionMenu", "SelectCarPanel", "CopChaseLevelSelectionPanel", "DriftModeLevelSelectionPanel",
      "FREERideLevelSelectionPanel", "DestructionLevelSelectionPanel"},
     true},
    {"OptionClick",
     {},
     {"OptionMenu"},
     {"Menu", "CopChaseLevelSelectionPanel", "DestructionLevelSelectionPanel", "SelectCarPanel"},
     true},
    {"OptionBackClick",
     {},
     {"Menu"},
     {"OptionMenu", "SelectCarPanel", "CopChaseLevelSelectionPanel", "DestructionLevelSelectionPanel"},
     true},
};

// The second half of the table, built in a function because several rows share a list.
// ExitBtn_Click has no panels and Q_NoBtn does not list ExitDialogue: the table test runs no
// frame, and the dialog follows Exitbool only in the menu's frame update.
std::vector<PanelRow> destructionRows() {
    const std::vector<std::string> toMap = {"Menu",
                                            "OptionMenu",
                                            "SelectCarPanel",
                                            "SelectMode",
                                            "CopChaseLevelSelectionPanel",
                                            "DestructionLevelSelectionPanel",
                                            "DestructionPhysicsPanel"};
    // A map click hides all that a physics click hides and the map panel besides. The physics rows
    // cannot share this longer list, since DestructionMapPanel is the panel they show.
    std::vector<std::string> toLoading = toMap;
    toLoading.push_back("DestructionMapPanel");
    return {
        {"Destruction_ArcadePhsyicsClick", {{"CarPhyDB", 0}}, {"DestructionMapPanel"}, toMap, true},
        {"Destruction_RacingPhsyicsClick", {{"CarPhyDB", 1}}, {"DestructionMapPanel"}, toMap, true},
        {"Destruction_DriftPhsyicsClick", {{"CarPhyDB", 2}}, {"DestructionMapPanel"}, toMap, true},
        {"Destruction_FunPhsyicsClick", {{"CarPhyDB", 3}}, {"DestructionMapPanel"}, toMap, true},
        {"Destruction_CarPhsyics_BackClick",
         {{"CarPhyDB", 0}},
         {"DestructionLevelSelectionPanel"},
         {"Menu", "OptionMenu", "SelectCarPanel", "SelectMode", "CopChaseLevelSelectionPanel",
          "DestructionPhysicsPanel", "DestructionMapPanel"},
         true},
        {"Destruction_DayMapClick", {{"SeasonDB", 0}}, {"LoadingPanel"}, toLoading, true},
        {"Destruction_NightMapClick", {{"SeasonDB", 1}}, {"LoadingPanel"}, toLoading, true},
        {"Destruction_SnowMapClick", {{"SeasonDB", 2}}, {"LoadingPanel"}, toLoading, true},
        {"Destruction_Map_Back_Click",
         {},
         {"DestructionPhysicsPanel"},
         {"Menu", "OptionMenu", "SelectCarPanel", "SelectMode", "CopChaseLevelSelectionPanel",
          "DestructionLevelSelectionPanel", "DestructionMapPanel"},
         true},
        {"ExitBtn_Click", {}, {}, {}, true},
        {"Q_NoBtn", {}, {"Menu"}, {}, true},
        {"Social_Btn", {}, {"SocialPanel"}, {}, false},
        {"Social_Back_Btn", {}, {}, {"SocialPanel"}, false},
        {"Learn_Btn", {}, {"EarnAndLearnPanel"}, {}, false},
        {"Learn_Back_Btn", {}, {}, {"EarnAndLearnPanel"}, false},
    };
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

class MenuFlowTest : public MenuTest {};

}  // namespace

// Each handler shows and hides exactly its panels, sets its key and clicks or not.
// Run twice per row: from all panels shown (only the hidden ones change) and
// from all hidden (only the shown ones change).
TEST_F(MenuFlowTest, PanelTable) {
    // A copy, because kPanelTable is const and the destruction rows are appended to it.
    std::vector<PanelRow> rows = kPanelTable;
    for (auto& r : destructionRows()) rows.push_back(r);
    for (const PanelRow& row : rows) {
        SCOPED_TRACE(row.handler);
        // The store is replaced before the scene is built, so no key written by the previous row
        // is seen by this row's menu.
        newRow();
        buildMenu();
        // The click sound needs exactly "True" here. No frame runs in this test, so the menu's
        // start never gets to fill in the missing setting itself.
        Prefs::setString("Sound Status", "True");
        for (bool startActive : {true, false}) {
            for (const auto& p : kPanels) obj(p)->setActive(startActive);
            // 99 is a value no row expects. Without it a handler that writes nothing would pass
            // the rows that expect 0, because an unset key also reads as 0.
            if (row.sets) Prefs::setInt(row.sets->first, 99);
            // One audio source serves both passes of a row, so its count carries over and only the
            // difference tells what this press did.
            int before = clicks();
            press(row.handler);
            for (const auto& p : kPanels) {
                // `shows` is looked up first, then `hides`, and otherwise the starting state must
                // survive. For PlayClick from all shown, SelectMode stays on, Menu goes off and
                // SocialPanel stays on; from all hidden, SelectMode alone comes on.
                bool expected = contains(row.shows, p) ? true : contains(row.hides, p) ? false : startActive;
                EXPECT_EQ(active(p), expected) << p << (startActive ? " from shown" : " from hidden");
            }
            if (row.sets) {
                EXPECT_EQ(Prefs::getInt(row.sets->first), row.sets->second);
            }
            EXPECT_EQ(clicks() - before, row.click ? 1 : 0);
        }
    }
}

TEST_F(MenuFlowTest, ClickSoundOnlyWhileSoundIsExactlyTrue) {
    // "true" and the empty string show that the comparison is exact and case-sensitive. The press
    // comes before any frame on purpose: the first frame would rewrite both of these to "True" and
    // the sound would then play. Each round builds a new audio source, so clicks() counts this
    // press alone.
    for (const char* status : {"True", "False", "true", ""}) {
        newRow();
        buildMenu();
        Prefs::setString("Sound Status", status);
        press("PlayClick");
        EXPECT_EQ(clicks(), std::string(status) == "True" ? 1 : 0) << status;
        if (clicks() == 1) {
            EXPECT_EQ(source->lastOneShot(), menu->btn_click);
        }
    }
}

// Whatever the start has to change is first put into the opposite state: the busy indicator runs,
// audio is paused, all panels are shown and time runs at half speed. The single frame then runs
// the start, so each expectation proves a change and not a default.
TEST_F(MenuFlowTest, StartShowsTheMainMenuCashAndSelectedCar) {
    Prefs::setInt("GraphicDB", 1);
    Prefs::setInt("CashDB", 12345);
    Prefs::setInt("CarSelDB", 4);
    engine::platform::startBusyIndicator();
    engine::AudioListener::setPause(true);
    buildMenu();
    // Showing every panel also lets the last two checks tell a panel the start leaves alone from
    // one it hides.
    for (const auto& p : kPanels) obj(p)->setActive(true);
    engine::Time::setTimeScale(0.5f);
    frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::platform::busyIndicatorRunning());
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_EQ(text("CashText").text, "12345");
    EXPECT_EQ(menu->SelectCarcounter, 4);
    EXPECT_TRUE(active("Menu"));
    for (const char* hidden : {"OptionMenu", "SelectMode", "CopChaseLevelSelectionPanel",
                               "DestructionLevelSelectionPanel", "SelectCarPanel", "ExitDialogue"})
        EXPECT_FALSE(active(hidden)) << hidden;
    // Not named by the start: left as the scene has them.
    EXPECT_TRUE(active("DriftModeLevelSelectionPanel"));
    EXPECT_TRUE(active("SocialPanel"));
}

TEST_F(MenuFlowTest, StartNormalisesTheSwitches) {
    struct Row {
        std::optional<std::string> stored;
        const char* expected;
    };
    // nullopt leaves both keys unset, which differs from storing an empty string. Only the exact
    // text "False" keeps a switch off; a missing, empty or lower-case value ends up as "True".
    const Row rows[] = {{std::nullopt, "True"}, {"False", "False"}, {"True", "True"}, {"false", "True"}, {"", "True"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored.value_or("(none)"));
        newRow();
        buildMenu();
        Prefs::setInt("GraphicDB", 1);
        if (r.stored) {
            Prefs::setString("Sound Status", *r.stored);
            Prefs::setString("Vibration", *r.stored);
        }
        frames(1);
        EXPECT_EQ(Prefs::getString("Sound Status"), r.expected);
        EXPECT_EQ(Prefs::getString("Vibration"), r.expected);
        // The music object follows the normalised value and not the stored one, so a stored
        // "false" still leaves the music on.
        EXPECT_EQ(active("BackgroundMusic"), std::string(r.expected) == "True");
        // Nothing may be left pending after the start frame, including the values this test wrote
        // itself.
        EXPECT_EQ(store().pendingCount(), 0u) << "saved";
    }
}

TEST_F(MenuFlowTest, AchievementBonusesArePaidOnIPhoneOnly) {
    struct Row {
        engine::PlatformKind platform;
        int achA, achB, achC, paid1;
        int cash;
    };
    // The amounts follow from the first two rows: all three achievements pay 17000, and without B
    // it is 12000, so B is worth 5000 and A and C together 12000. The remaining rows must pay
    // nothing.
    const Row rows[] = {
        {engine::PlatformKind::IPhone, 1, 1, 1, 0, 17000}, {engine::PlatformKind::IPhone, 1, 0, 1, 0, 12000},
        {engine::PlatformKind::IPhone, 1, 0, 0, 1, 0},  // already paid
        {engine::PlatformKind::IPhone, 2, 0, 0, 0, 0},  // only 1 counts as earned
        {engine::PlatformKind::Android, 1, 1, 1, 0, 0},    {engine::PlatformKind::Desktop, 1, 1, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(engine::platform::kindName(r.platform)) + " " + std::to_string(r.cash));
        newRow();
        // This has to come after newRow, which puts the platform facts back to their defaults, and
        // before the frame in which the bonuses are paid.
        engine::platform::setKind(r.platform);
        buildMenu();
        Prefs::setInt("GraphicDB", 1);
        Prefs::setInt("CashDB", 0);
        Prefs::setInt("AchA", r.achA);
        Prefs::setInt("AchB", r.achB);
        Prefs::setInt("AchC", r.achC);
        Prefs::setInt("Achive1DB", r.paid1);
        Prefs::setInt("Achive2DB", 0);
        Prefs::setInt("Achive3DB", 0);
        frames(1);
        EXPECT_EQ(Prefs::getInt("CashDB"), r.cash);
        // Pins the order inside the start: the cash text is written first and the bonus added
        // afterwards, so the label still reads 0 while the stored cash is already higher.
        EXPECT_EQ(text("CashText").text, "0") << "shown before the bonus";
        // Paying sets the paid mark and takes the earned mark back to 0, so the same achievement
        // cannot pay again at the next start. When nothing is paid, the earned mark has to stay as
        // it was, as in the row with AchA at 1 and the paid mark already set.
        if (r.platform == engine::PlatformKind::IPhone && r.achA == 1 && r.paid1 == 0) {
            EXPECT_EQ(Prefs::getInt("Achive1DB"), 1);
            EXPECT_EQ(Prefs::getInt("AchA"), 0);
        } else {
            EXPECT_EQ(Prefs::getInt("AchA"), r.achA);
        }
    }
}

// The keyboard's Escape, the device's back button and a pad's B alike; a
// press made elsewhere and held on as the main menu comes back is no new press.
TEST_F(MenuFlowTest, ANewBackPressOnTheMainMenuOpensTheExitDialogUntilNo) {
    for (const char* key : {"Escape", "AC Back", "pad:b"}) {
        SCOPED_TRACE(key);
        // Pad buttons and keys go in through different calls, so the prefix of the name picks the
        // call. The name is passed on whole, prefix included.
        auto hold = [&](bool held) {
            if (std::string(key).starts_with("pad:"))
                engine::Input::setPadButton(key, held);
            else
                engine::Input::setKeyHeld(key, held);
        };
        newRow();
        buildMenu();
        Prefs::setInt("GraphicDB", 1);
        frames(1);
        // With the main menu hidden, the key goes down and stays down for two frames. It is still
        // held when the menu returns, so the menu sees a held key but no new press.
        obj("Menu")->setActive(false);
        hold(true);
        frames(2);
        EXPECT_FALSE(active("ExitDialogue")) << "only from the main menu";
        obj("Menu")->setActive(true);
        frames(2);
        EXPECT_FALSE(active("ExitDialogue")) << "the press was made on another panel";
        // The released state needs a frame of its own. Without one between the two calls the input
        // would never see the key up, and holding it again would not count as a new press.
        hold(false);
        frames(1);
        hold(true);
        frames(1);
        EXPECT_TRUE(menu->Exitbool);
        EXPECT_TRUE(active("ExitDialogue"));
        hold(false);
        frames(3);
        EXPECT_TRUE(active("ExitDialogue")) << "releasing the key does not close it";
        // Hides the dialog behind the controller's back. Exitbool is still true, so the next frame
        // shows it again; closing it for good takes Q_NoBtn, which clears the flag.
        obj("ExitDialogue")->setActive(false);
        frames(1);
        EXPECT_TRUE(active("ExitDialogue")) << "re-applied every frame";
        press("Q_NoBtn");
        frames(1);
        EXPECT_FALSE(menu->Exitbool);
        EXPECT_FALSE(active("ExitDialogue"));
    }
}

TEST_F(MenuFlowTest, ExitButtonOpensTheDialog) {
    buildMenu();
    frames(1);
    // The press alone moves no panel, as its table row states. The frame after it is what brings
    // the dialog up.
    press("ExitBtn_Click");
    frames(1);
    EXPECT_TRUE(active("ExitDialogue"));
}

TEST_F(MenuFlowTest, YesEndsTheProcessOnAndroidAndQuitsElsewhere) {
    for (auto kind : {engine::PlatformKind::Android, engine::PlatformKind::IPhone, engine::PlatformKind::Desktop}) {
        SCOPED_TRACE(engine::platform::kindName(kind));
        // A new runtime for each platform, so a quit requested in one round cannot be mistaken for
        // one in the next.
        engine::Runtime local;
        engine::ScopedPrefsStore store;
        engine::platform::setKind(kind);
        std::vector<int> exits;
        // Stands in for ending the process, which would take the test run with it, and records the
        // status so that exactly one exit with status 0 can be checked.
        engine::platform::setExitHandler([&](int status) { exits.push_back(status); });
        auto* m = engine::GameObject::create("m")->addComponent<game::MainMenu>();
        m->Q_YesBtn();
        // The handler holds a reference to `exits`, which is gone at the end of this round, so it
        // is taken out before then.
        engine::platform::setExitHandler(nullptr);
        if (kind == engine::PlatformKind::Android) {
            EXPECT_EQ(exits, std::vector<int>{0});
            EXPECT_FALSE(local.quitRequested());
        } else {
            EXPECT_TRUE(exits.empty());
            EXPECT_TRUE(local.quitRequested());
        }
    }
}

TEST_F(MenuFlowTest, LearnPagesStayWithinTheSevenPages) {
    buildMenu();
    Prefs::setString("Sound Status", "True");
    // Gives the zero-based page on show, so Textt_1 is page 0, and checks that exactly one of the
    // seven texts is active. With none active it returns -1.
    auto page = [&] {
        int shown = -1, count = 0;
        for (int i = 1; i <= 7; ++i)
            if (active("Textt_" + std::to_string(i))) shown = i - 1, ++count;
        EXPECT_EQ(count, 1);
        return shown;
    };
    // Starting from 4 proves that Learn_Btn goes back to the first page and does not resume where
    // the counter stood.
    menu->LearnCounter = 4;
    press("Learn_Btn");
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(active("LearnForwardBtn"));
    EXPECT_FALSE(active("LearnReverseBtn"));
    // Six presses reach the last page, index 6, and the seventh must leave the counter there. The
    // count of 7 clicks further down holds because Learn_Btn itself makes no sound.
    for (int i = 0; i < 7; ++i) press("LearnForwardClick");
    EXPECT_EQ(menu->LearnCounter, 6);
    EXPECT_EQ(page(), 6);
    EXPECT_FALSE(active("LearnForwardBtn"));
    EXPECT_TRUE(active("LearnReverseBtn"));
    EXPECT_EQ(clicks(), 7) << "every press clicks, also on the last page";
    // Six presses lead from page 6 back to 0, and two more check the lower bound.
    for (int i = 0; i < 8; ++i) press("LearnReverseClick");
    EXPECT_EQ(menu->LearnCounter, 0);
    EXPECT_EQ(page(), 0);
    menu->LearnCounter = 42;
    press("LearnScreenSelection");
    EXPECT_EQ(page(), 0) << "a counter out of range shows the first page";
}

TEST_F(MenuFlowTest, ApplicationPauseStopsGameTime) {
    buildMenu();
    // The menu has to have started before the pause: its start sets the time scale to 1 and would
    // otherwise undo the 0.
    frames(1);
    rt.setApplicationPaused(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    rt.setApplicationPaused(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MenuFlowTest, SocialPageOpensTheAddressSetting) {
    engine::assets::setRoot(std::string(PURSUIT_SOURCE_DIR) + "/assets");
    game::service_settings::reload("");
    buildMenu();
    press("FBLikeBtn_Click");
    ASSERT_EQ(engine::platform::openedUrls().size(), 1u);
    EXPECT_EQ(engine::platform::openedUrls()[0], game::service_settings::value("SocialPageUrl"));
    // Comparing with the setting alone would also pass if both addresses were empty.
    EXPECT_FALSE(engine::platform::openedUrls()[0].empty());
}

// --- loading -------------------------------------------------------------------------

namespace {

// A scene whose files take a while to read: each read of the road tracks takes
// longer than the one before, so the menu polls a load for many frames.
std::atomic<int> g_roadReads{0};

// Scene source that reads no files. prepare() only takes time, and build() leaves an object named
// after the index, such as "built3", by which a test can tell which scene was really built.
class SlowSource : public engine::SceneSource {
public:
    explicit SlowSource(int index) : index_(index) {}
    bool prepare(std::string&) override {
        // Only index 2, the road tracks, is slow: the first read takes 30 ms, the second 60 ms.
        // The counter is atomic because reads may run on the loader thread while the test thread
        // resets it.
        if (index_ == 2) std::this_thread::sleep_for(std::chrono::milliseconds(30 * ++g_roadReads));
        return true;
    }
    bool build(engine::Scene&, std::string&) override {
        engine::GameObject::create("built" + std::to_string(index_));
        return true;
    }

private:
    int index_;
};

class MenuLoadingTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        prepare();
    }

    // A build list of four scenes and a started menu as build index 1.
    void prepare(int scenes = 4) {
        // Puts the first read of the road tracks back to 30 ms for each prepared scene.
        g_roadReads = 0;
        std::vector<engine::BuildEntry> list;
        // `i` is captured by value, since the factory is called long after this loop has ended.
        for (int i = 0; i < scenes; ++i)
            list.push_back({"scene" + std::to_string(i), [i] { return std::make_unique<SlowSource>(i); }});
        engine::SceneManager::setBuildList(std::move(list));
        buildMenu();
        Prefs::setInt("GraphicDB", 1);
        frames(1);
    }

    // Runs frames until the active scene changes; the seconds of game time it took.
    double untilSceneChanges(double limit = 3.0) {
        // Measures game time, which advances by kFrame per frame; the real sleep below does not
        // count towards it. If no scene change comes, the loop gives up after the limit and
        // returns at least 3 seconds, which fails any upper bound a caller checks. The menu has to
        // be build index 1, or the loop ends at once.
        double start = engine::Time::timeAsDouble();
        while (engine::SceneManager::activeBuildIndex() == 1 && engine::Time::timeAsDouble() - start < limit) {
            rt.frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the loader thread's turn
        }
        return engine::Time::timeAsDouble() - start;
    }
};

}  // namespace

TEST_F(MenuLoadingTest, DestructionLevelThenHandlingThenMapLoadsTheCityAfterOneSecond) {
    Prefs::setInt("DesUnlockedLevel3", 1);
    press("Destruction_Level03_Click");
    EXPECT_TRUE(active("DestructionPhysicsPanel"));
    EXPECT_EQ(Prefs::getInt("DesLevelSelDB"), 3);
    // 90 frames are 1.5 s, longer than the one second a load waits, so a load started by the level
    // button would have shown by now.
    frames(90);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 1) << "nothing loads before the map";
    press("Destruction_DriftPhsyicsClick");
    EXPECT_TRUE(active("DestructionMapPanel"));
    EXPECT_FALSE(engine::platform::busyIndicatorRunning());
    press("Destruction_NightMapClick");
    // No frame has run since the press, so the handler itself must have started the indicator.
    EXPECT_TRUE(engine::platform::busyIndicatorRunning()) << "within the same frame";
    EXPECT_EQ(engine::platform::busyIndicatorStyle(), engine::BusyIndicatorStyle::Small);
    EXPECT_TRUE(active("LoadingPanel"));
    double elapsed = untilSceneChanges();
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 3);
    // The lower bound is the one-second wait. The upper one leaves half a second for the load and
    // would catch a second wait added on top.
    EXPECT_GE(elapsed, 1.0);
    EXPECT_LT(elapsed, 1.5);
    EXPECT_NE(engine::find("built3"), nullptr);
    EXPECT_EQ(Prefs::getInt("CarPhyDB"), 2);
    EXPECT_EQ(Prefs::getInt("SeasonDB"), 1);
}

TEST_F(MenuLoadingTest, EveryRoadLevelLoadsTheRoadTracks) {
    for (const char* handler :
         {"Level20_Click", "Drift_Level01_Click", "DriftModeLevel_4_Click", "FreeRideLevel_2_Click"}) {
        SCOPED_TRACE(handler);
        newRow();
        // The previous row ended in scene 2. The menu has to be the active scene again, or
        // untilSceneChanges would return without running a frame.
        prepare();
        Prefs::setInt("UnlockedLevel20", 1);
        press(handler);
        EXPECT_TRUE(engine::platform::busyIndicatorRunning());
        double elapsed = untilSceneChanges();
        EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 2);
        EXPECT_GE(elapsed, 1.0);
    }
}

// The first cop chase of a save plays the intro film (build index 4) on the
// way; nothing else does, and a save that has cleared a chase level already
// goes straight to the road tracks.
TEST_F(MenuLoadingTest, TheFirstCopChaseOfASaveGoesByTheIntroFilm) {
    // `seen` sets IntroSeenDB, `clearedOne` opens level 2, `scenes` is the length of the build
    // list and `loaded` the build index expected. The last row repeats the first with four scenes:
    // index 4 does not exist there, so the road tracks load instead.
    const struct {
        const char* mode;
        const char* level;
        bool seen;
        bool clearedOne;
        int scenes;
        int loaded;
    } rows[] = {
        {"Mode_CopChaseClick", "Level01_Click", false, false, 8, 4},
        {"Mode_CopChaseClick", "Level01_Click", true, false, 8, 2},
        {"Mode_CopChaseClick", "Level01_Click", false, true, 8, 2},
        {"Mode_DriftClick", "Drift_Level01_Click", false, false, 8, 2},
        {"Mode_FreeRideClick", "FreeRideLevel_1_Click", false, false, 8, 2},
        {"Mode_CopChaseClick", "Level01_Click", false, false, 4, 2},  // a build without the films
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.level) + (row.seen ? ", seen" : "") + (row.clearedOne ? ", level 2 open" : "") +
                     ", " + std::to_string(row.scenes) + " scenes");
        newRow();
        prepare(row.scenes);
        if (row.seen) Prefs::setInt("IntroSeenDB", 1);
        if (row.clearedOne) Prefs::setInt("UnlockedLevel2", 1);
        press(row.mode);
        press(row.level);
        untilSceneChanges();
        EXPECT_EQ(engine::SceneManager::activeBuildIndex(), row.loaded);
        // The film marks itself as seen only when it is really on the way. The row with four
        // scenes therefore stays at 0, while a save that had the mark keeps it.
        EXPECT_EQ(Prefs::getInt("IntroSeenDB"), row.seen || row.loaded == 4 ? 1 : 0);
    }
}

// Two level buttons in one frame: both choices are written, the road tracks
// load once, and the first request's routine must not poll the progress handle
// that the second request replaced.
TEST_F(MenuLoadingTest, TwoPressesInOneFrameLoadOnce) {
    // No frame runs between the presses, so the second request arrives before the first one's
    // routine has polled anything.
    press("Level01_Click");
    press("FreeRideLevel_3_Click");
    untilSceneChanges();
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 2);
    EXPECT_EQ(Prefs::getInt("LevelSelDB"), 1);
    EXPECT_EQ(Prefs::getInt("FreeRideLevelSelDB"), 3);
    // A few more frames after the change, in which nothing left over from the first request may
    // move the game off the road tracks.
    frames(5);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 2);
}

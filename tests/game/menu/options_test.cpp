// Options: the sound and vibration switches, graphics, controls and language
// choices, the labels in seven languages, and the defaults of the first run.

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/render_settings.h"
#include "engine/ui/font.h"
#include "game/menu/LanguageLabel.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Prefs;

namespace {

// Drives the options menu through its named handlers and through plain frames, then reads the
// result back from Prefs, the scene's active flags, the sprites, the labels and the log. Language,
// memory and renderer have to be set before the menu is built and its first frame runs, because
// the defaults are picked then. A test that needs another first run calls newRow() before
// buildMenu(). One that needs a later start just builds the menu again, so the stored settings
// carry over.
class OptionsTest : public MenuTest {};

}  // namespace

// A handler is named after the state its button shows, so pressing it stores the opposite:
// SoundONClick turns the sound off and SoundOffClick turns it on.
TEST_F(OptionsTest, SoundAndVibrationSwitchesClickOnlyWhenSoundEndsOn) {
    struct Row {
        const char* handler;
        const char* sound;
        const char* vibration;
        bool music;
        // Depends on the sound after the press, not before it. SoundONClick ends with sound
        // "False" and gives 0, while VibrationONClick turns vibration off but leaves the sound on
        // and gives 1.
        int clicks;
    };
    // Every row starts from sound "True", vibration "True", music on.
    const Row rows[] = {
        {"SoundOffClick", "True", "True", true, 1},
        {"SoundONClick", "False", "True", false, 0},
        {"VibrationOffClick", "True", "True", true, 1},
        {"VibrationONClick", "True", "False", true, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handler);
        newRow();
        buildMenu();
        // Written after buildMenu, so the row's start does not depend on anything that building
        // the menu may store.
        Prefs::setString("Sound Status", "True");
        Prefs::setString("Vibration", "True");
        obj("BackgroundMusic")->setActive(true);
        press(r.handler);
        EXPECT_EQ(Prefs::getString("Sound Status"), r.sound);
        EXPECT_EQ(Prefs::getString("Vibration"), r.vibration);
        EXPECT_EQ(active("BackgroundMusic"), r.music);
        EXPECT_EQ(clicks(), r.clicks);
        // Covers the test's own two writes above as well as the handler's: nothing may be left
        // waiting once the press is done.
        EXPECT_EQ(store().pendingCount(), 0u) << "saved at once";
    }
    // From sound off, the off button turns it on and clicks.
    newRow();
    buildMenu();
    Prefs::setString("Sound Status", "False");
    obj("BackgroundMusic")->setActive(false);
    press("SoundOffClick");
    EXPECT_EQ(Prefs::getString("Sound Status"), "True");
    EXPECT_TRUE(active("BackgroundMusic"));
    EXPECT_EQ(clicks(), 1);
}

// No handler is pressed here. The buttons and the music have to pick up values written straight to
// Prefs, so the menu must read them again as frames run.
TEST_F(OptionsTest, SwitchButtonsFollowTheStoredSwitchesEveryFrame) {
    struct Row {
        const char* sound;
        const char* vibration;
        bool soundOn, vibrationOn;
    };
    // The third row pins the odd value: vibration "x" is not "False" and so counts as on. It also
    // sets the two switches apart, which would show a button pair tied to the wrong key.
    const Row rows[] = {{"False", "False", false, false}, {"True", "True", true, true}, {"False", "x", false, true}};
    buildMenu();
    // Lets the first run store its defaults before the rows start. Vibration "False" is one of
    // them and would otherwise overwrite what the first row writes.
    frames(1);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.sound) + "/" + r.vibration);
        Prefs::setString("Sound Status", r.sound);
        Prefs::setString("Vibration", r.vibration);
        frames(1);
        EXPECT_EQ(active("SondOffBtn"), !r.soundOn);
        EXPECT_EQ(active("SondONBtn"), r.soundOn);
        EXPECT_EQ(active("BackgroundMusic"), r.soundOn);
        EXPECT_EQ(active("VibrationOffBtn"), !r.vibrationOn);
        EXPECT_EQ(active("VibrationONBtn"), r.vibrationOn);
    }
}

// One index ties each group together: handler i stores i under the key and highlights image i.
// Language_French is at index 4, so it stores 4 and selects FrenchImg. Reordering one list without
// the other breaks the match.
TEST_F(OptionsTest, ChoicesWriteTheirKeyAndHighlightOneImage) {
    struct Group {
        const char* key;
        std::vector<std::string> images;  // in counter order
        const char* selected;
        const char* unselected;
        std::vector<std::string> handlers;  // in counter order
    };
    const Group groups[] = {
        {"GraphicSet",
         {"GraphicLowImg", "GraphicMediumImg", "GraphicHighImg", "GraphicUltraImg"},
         "GraphicSelected",
         "GraphicUnSelected",
         {"Graphics_Low", "Graphics_Medium", "Graphics_High", "Graphics_Ultra"}},
        {"ControlSelect",
         {"ArrowImg", "SteerImg", "TiltImg", "JoystickImg"},
         "ControlSelected",
         "ControlUnSelected",
         {"Controls_Arrows", "Controls_Steering", "Controls_Tilt", "Controls_Joystick"}},
        {"LanguageSet",
         {"EnglishImg", "ChineseImg", "GermanImg", "SpainishImg", "FrenchImg", "HindiImg", "JapeneseImg"},
         "LangugeSelected",
         "LanguageUnSelected",
         {"Language_English", "Language_Chinese", "Language_German", "Language_Spainish", "Language_French",
          "Language_Hindi", "Language_Japenese"}},
    };
    buildMenu();
    // With the sound off a press could be silent for that reason alone, and the zero clicks
    // expected below would prove nothing.
    Prefs::setString("Sound Status", "True");
    // Level 1 differs from the last graphics choice, which stores 3, so a handler that applied its
    // choice at once would be noticed at the end.
    engine::quality::setLevel(1);
    for (const Group& g : groups) {
        for (size_t chosen = 0; chosen < g.handlers.size(); ++chosen) {
            SCOPED_TRACE(g.handlers[chosen]);
            press(g.handlers[chosen]);
            EXPECT_EQ(Prefs::getInt(g.key), static_cast<int>(chosen));
            // Looks at the whole group and not just the chosen image, so that a highlight left
            // over from the previous choice fails too.
            for (size_t i = 0; i < g.images.size(); ++i)
                EXPECT_EQ(image(g.images[i]).sprite->path, i == chosen ? g.selected : g.unselected) << g.images[i];
        }
    }
    EXPECT_EQ(clicks(), 0) << "choices make no click";
    EXPECT_EQ(engine::quality::level(), 1) << "the quality level changes only when a level starts";
    // The labels below this object read the language when it is switched on, so a choice must not
    // leave it switched off.
    EXPECT_TRUE(active("LanguageObjj"));
}

// The values sit just outside the valid ranges: 4 follows the graphics choices 0 to 3, -1 comes
// before the first control, and 7 follows the languages 0 to 6.
TEST_F(OptionsTest, ACounterOutOfRangeCountsAsTheFirstChoice) {
    buildMenu();
    menu->GraphicCounter = 4;
    menu->ControlsCounter = -1;
    menu->LanguageCounter = 7;
    // These handlers work from the counter as it stands, which lets the test feed them a bad value
    // directly. Both the stored number and the highlight must fall back to the first choice.
    press("GraphicSelection");
    press("ControlsSelection");
    press("LanguageSelection");
    EXPECT_EQ(Prefs::getInt("GraphicSet"), 0);
    EXPECT_EQ(Prefs::getInt("ControlSelect"), 0);
    EXPECT_EQ(Prefs::getInt("LanguageSet"), 0);
    EXPECT_EQ(image("GraphicLowImg").sprite->path, "GraphicSelected");
    EXPECT_EQ(image("ArrowImg").sprite->path, "ControlSelected");
    EXPECT_EQ(image("EnglishImg").sprite->path, "LangugeSelected");
}

// The numbers are the indexes of the language choices, so German gives 2 and Japanese 6. A Hindi
// device starts with 0, although 5 can be chosen by hand, and names without a choice of their own,
// such as Korean, also give 0.
TEST_F(OptionsTest, FirstRunLanguageFromTheDevice) {
    const std::pair<const char*, int> rows[] = {
        {"English", 0},
        {"Chinese", 1},
        {"ChineseSimplified", 1},
        {"ChineseTraditional", 1},
        {"German", 2},
        {"Spanish", 3},
        {"French", 4},
        {"Japanese", 6},
        {"Hindi", 0},
        {"Korean", 0},
        {"Unknown", 0},
        {"", 0},
    };
    for (const auto& [language, expected] : rows) {
        SCOPED_TRACE(language);
        newRow();
        engine::platform::setSystemLanguage(language);
        buildMenu();
        frames(1);
        EXPECT_EQ(Prefs::getInt("LanguageSet"), expected);
    }
}

TEST_F(OptionsTest, FirstRunGraphicsFromTheDeviceMemory) {
    // Pairs on both sides of each limit: up to 1548 gives 0, up to 2000 gives 1, up to 3000 gives
    // 2, and more gives 3. Zero and negative sizes do not count as little memory; they give 3.
    const std::pair<int, int> rows[] = {{1, 0},    {1548, 0}, {1549, 1},  {2000, 1}, {2001, 2},
                                        {3000, 2}, {3001, 3}, {16384, 3}, {0, 3},    {-5, 3}};
    for (const auto& [memory, expected] : rows) {
        SCOPED_TRACE(memory);
        newRow();
        engine::platform::setSystemMemoryMB(memory);
        // Starts from a level other than the expected one, 3 when 0 is expected and 0 otherwise,
        // so the check passes only if the first run really sets it.
        engine::quality::setLevel(expected == 0 ? 3 : 0);
        buildMenu();
        frames(1);
        EXPECT_EQ(Prefs::getInt("GraphicSet"), expected);
        EXPECT_EQ(engine::quality::level(), expected);
        EXPECT_EQ(Prefs::getString("Vibration"), "False");
        EXPECT_EQ(Prefs::getInt("GraphicDB"), 1);
    }
}

TEST_F(OptionsTest, FirstRunOnASoftwareRendererPicksLowWhateverTheMemory) {
    // The memory is chosen to disagree with the software rule: 24576 alone would give 3, yet
    // llvmpipe gives 0. The Radeon name also contains "LLVM", so that word by itself must not mark
    // a renderer as software.
    const struct {
        const char* renderer;  // the window's GL renderer string; empty: no window (headless)
        int memory, expected;
        bool software;
    } rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 24576, 0, true},
        {"softpipe", 4096, 0, true},
        {"Mesa swrast", 0, 0, true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", 4096, 3, false},
        {"Mali-G78", 1800, 1, false},
        {"", 24576, 3, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.renderer);
        newRow();
        // The log checks below search the whole record, so a line left by an earlier software row
        // would fail the hardware rows.
        engine::log::clearRecord();
        engine::platform::setGraphicsDeviceName(r.renderer);
        engine::platform::setSystemMemoryMB(r.memory);
        engine::quality::setLevel(r.expected == 0 ? 3 : 0);
        buildMenu();
        frames(1);
        EXPECT_EQ(Prefs::getInt("GraphicSet"), r.expected);
        EXPECT_EQ(engine::quality::level(), r.expected);
        const std::string line = std::string("graphics: software renderer (") + r.renderer + "), default quality Low";
        EXPECT_EQ(engine::log::contains(line), r.software);
        // The shorter text catches a software line that carries some other renderer name, which
        // the full line above would miss.
        EXPECT_EQ(engine::log::contains("graphics: software renderer"), r.software);
    }
    // A second start keeps the stored choice, software renderer or not.
    Prefs::setInt("GraphicSet", 2);
    // There is no newRow() here, so this is a later start. If the defaults were picked again, this
    // renderer would turn the stored 2 into 0.
    engine::platform::setGraphicsDeviceName("llvmpipe (LLVM 15.0.6, 256 bits)");
    buildMenu();
    frames(1);
    EXPECT_EQ(Prefs::getInt("GraphicSet"), 2);
}

TEST_F(OptionsTest, SecondStartKeepsThePlayersSettings) {
    engine::platform::setSystemLanguage("German");
    buildMenu();
    frames(1);
    // Proves that the first run took place; without it the values kept below would say nothing
    // about a second start.
    ASSERT_EQ(Prefs::getInt("LanguageSet"), 2);
    Prefs::setInt("LanguageSet", 5);
    Prefs::setInt("GraphicSet", 1);
    Prefs::setString("Vibration", "True");
    // Differs from the stored graphics choice of 1, so the test also shows that a later start does
    // not apply that choice to the quality level.
    engine::quality::setLevel(2);
    buildMenu();
    frames(1);
    EXPECT_EQ(Prefs::getInt("LanguageSet"), 5);
    EXPECT_EQ(Prefs::getInt("GraphicSet"), 1);
    EXPECT_EQ(Prefs::getString("Vibration"), "True");
    EXPECT_EQ(engine::quality::level(), 2);
}

// --- localised labels -------------------------------------------------------------

namespace {

// The tests compare the shared pointers, so a label must hold this very object; another font with
// the same path would not match.
std::shared_ptr<engine::Font> font(const char* name) {
    auto f = std::make_shared<engine::Font>();
    f->path = name;
    return f;
}

class LanguageLabelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        buildWithLabels();
        // Gets the first run out of the way, so that a language pressed in a test is not replaced
        // by the device's default.
        frames(1);
    }
    // The menu with two labels below LanguageObjj; runs no frame.
    void buildWithLabels() {
        buildMenu([&] {
            engine::GameObject* root = obj("LanguageObjj");
            for (int i = 0; i < 2; ++i) {
                // The second label sits deeper below the root.
                engine::GameObject* parent = i == 0 ? root : engine::GameObject::create("Panel", root);
                engine::GameObject* go = engine::GameObject::create("Label" + std::to_string(i), parent);
                labelText[i] = go->addComponent<engine::Text>();
                auto* l = go->addComponent<game::LanguageLabel>();
                std::string n = std::to_string(i);
                l->EnglishText = "Play" + n;
                l->ChineseText = "开始" + n;
                l->GermanText = "Spielen" + n;
                l->SpaininshText = "Jugar" + n;
                l->FrenchText = "Jouer" + n;
                l->HindiText = "खेलें" + n;
                l->JapeneseText = "プレイ" + n;
                l->ArlFont = arl;
                // Without an English font a label uses ArlFont for English as well, which is why
                // the second label expects arl in every row.
                if (i == 0) l->Eng_Font = eng;  // the second label has no English font
                labels[i] = l;
            }
        });
    }
    std::shared_ptr<engine::Font> arl = font("ArlFont"), eng = font("Eng_Font");
    engine::Text* labelText[2] = {};
    game::LanguageLabel* labels[2] = {};
};

}  // namespace

TEST_F(LanguageLabelTest, ChoosingALanguageRelabelsEveryLabelInTheSameFrame) {
    struct Row {
        const char* handler;
        const char* text;
        bool english;
    };
    // English comes last, so its text and font have to replace the Japanese ones left by the row
    // before.
    const Row rows[] = {{"Language_German", "Spielen", false}, {"Language_Chinese", "开始", false},
                        {"Language_Spainish", "Jugar", false}, {"Language_French", "Jouer", false},
                        {"Language_Hindi", "खेलें", false},       {"Language_Japenese", "プレイ", false},
                        {"Language_English", "Play", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handler);
        press(r.handler);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(labelText[i]->text, r.text + std::to_string(i));
            EXPECT_EQ(labelText[i]->font, r.english && i == 0 ? eng : arl) << "label " << i;
        }
    }
}

// Unlike the menu's counter, a stored 9 does not fall back to English: the label keeps the text
// and font it already shows.
TEST_F(LanguageLabelTest, AStoredLanguageOutOfRangeLeavesTheLabels) {
    press("Language_French");
    Prefs::setInt("LanguageSet", 9);
    // Switching the root off and on makes the labels read the stored language again. Without this
    // they would keep the French text for lack of a trigger.
    obj("LanguageObjj")->setActive(false);
    obj("LanguageObjj")->setActive(true);
    EXPECT_EQ(labelText[0]->text, "Jouer0");
    EXPECT_EQ(labelText[0]->font, arl);
}

// The labels are enabled with the scene, before the menu's first run picks the
// device's language; they still show it from the first frame.
TEST_F(LanguageLabelTest, TheFirstRunShowsTheDevicesLanguage) {
    // SetUp has already used up one first run, so a new one is needed for the device's language to
    // be picked.
    newRow();
    engine::platform::setSystemLanguage("German");
    buildWithLabels();
    EXPECT_EQ(labelText[0]->text, "Play0") << "enabled before the default";
    frames(1);
    EXPECT_EQ(Prefs::getInt("LanguageSet"), 2);
    EXPECT_EQ(labelText[0]->text, "Spielen0");
    EXPECT_EQ(labelText[1]->text, "Spielen1");
    EXPECT_TRUE(active("LanguageObjj"));
}

// The options of MainMenu: sound and vibration switches, graphics level,
// control scheme and language, and the defaults of the first run.

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "game/menu/MainMenu.h"
#include "game/menu/object_switch.h"
#include "game/state/keys.h"
#include "game/state/settings.h"

namespace game {

using engine::Prefs;

namespace {

// "LanguageSet" for the device's language; Hindi is never a default.
int defaultLanguage(const std::string& systemLanguage) {
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified" || systemLanguage == "ChineseTraditional")
        return 1;
    if (systemLanguage == "German") return 2;
    if (systemLanguage == "Spanish") return 3;
    if (systemLanguage == "French") return 4;
    if (systemLanguage == "Japanese") return 6;
    return 0;
}

// "GraphicSet" for the device's memory; a device that reports nothing gets Ultra.
int defaultGraphicsLevel(int memoryMB) {
    if (memoryMB >= 1 && memoryMB <= 1548) return 0;
    if (memoryMB >= 1549 && memoryMB <= 2000) return 1;
    if (memoryMB >= 2001 && memoryMB <= 3000) return 2;
    return 3;
}

// The chosen image gets the highlighted sprite, the others the plain one.
template <size_t N>
void highlight(const std::array<engine::Image*, N>& images, int chosen, const engine::AssetRef<engine::Sprite>& on,
               const engine::AssetRef<engine::Sprite>& off) {
    for (size_t i = 0; i < N; ++i)
        if (images[i]) images[i]->sprite = static_cast<int>(i) == chosen ? on : off;
}

// A counter outside its range counts as the first choice.
int inRangeOrZero(int value, int last) { return value >= 0 && value <= last ? value : 0; }

}  // namespace

void MainMenu::applyFirstRunDefaults() {
    Prefs::setInt(keys::LanguageSet, defaultLanguage(engine::platform::systemLanguage()));
    int graphics = defaultGraphicsLevel(engine::platform::systemMemoryMB());
    // Memory says nothing of a processor drawing the frames: there only Low keeps its frame time.
    if (engine::platform::softwareRenderer()) {
        graphics = 0;
        engine::log::info("graphics: software renderer (" + engine::platform::graphicsDeviceName() +
                          "), default quality Low");
    }
    Prefs::setInt(keys::GraphicSet, graphics);
    engine::quality::setLevel(graphics);
    Prefs::setString(keys::Vibration, "False");
    Prefs::save();
    Prefs::setInt(keys::GraphicDB, 1);
    // The labels on screen read the language when the scene enabled them, before
    // the default was chosen: switch them off and on so the device's language shows.
    if (auto* labels = LanguageObjj.get(); labels && labels->activeInHierarchy()) {
        labels->setActive(false);
        labels->setActive(true);
    }
}

void MainMenu::refreshSwitchButtons() {
    const bool sound = Prefs::getString(keys::Sound_Status) != "False";
    setActive(SondOffBtn, !sound);
    setActive(SondONBtn, sound);
    setActive(BackgroundMusic, sound);
    const bool vibration = Prefs::getString(keys::Vibration) != "False";
    setActive(VibrationOffBtn, !vibration);
    setActive(VibrationONBtn, vibration);
}

// The off button is the one shown while sound is off: pressing it turns sound on.
void MainMenu::SoundOffClick() {
    Prefs::setString(keys::Sound_Status, "True");
    Prefs::save();
    setActive(BackgroundMusic, true);
    clickSound();
}

void MainMenu::SoundONClick() {
    Prefs::setString(keys::Sound_Status, "False");
    Prefs::save();
    setActive(BackgroundMusic, false);
    clickSound();  // silent now
}

void MainMenu::VibrationOffClick() {
    Prefs::setString(keys::Vibration, "True");
    Prefs::save();
    clickSound();
}

void MainMenu::VibrationONClick() {
    Prefs::setString(keys::Vibration, "False");
    Prefs::save();
    clickSound();
}

void MainMenu::Graphics_Low() {
    GraphicCounter = 0;
    GraphicSelection();
}
void MainMenu::Graphics_Medium() {
    GraphicCounter = 1;
    GraphicSelection();
}
void MainMenu::Graphics_High() {
    GraphicCounter = 2;
    GraphicSelection();
}
void MainMenu::Graphics_Ultra() {
    GraphicCounter = 3;
    GraphicSelection();
}

// The quality level itself changes when a gameplay scene starts.
void MainMenu::GraphicSelection() {
    const int level = inRangeOrZero(GraphicCounter, 3);
    Prefs::setInt(keys::GraphicSet, level);
    highlight<4>({GraphicLowImg.get(), GraphicMediumImg.get(), GraphicHighImg.get(), GraphicUltraImg.get()}, level,
                 GraphicSelected, GraphicUnSelected);
}

void MainMenu::Controls_Arrows() {
    ControlsCounter = 0;
    ControlsSelection();
}
void MainMenu::Controls_Steering() {
    ControlsCounter = 1;
    ControlsSelection();
}
void MainMenu::Controls_Tilt() {
    ControlsCounter = 2;
    ControlsSelection();
}
void MainMenu::Controls_Joystick() {
    ControlsCounter = 3;
    ControlsSelection();
}

// "ControlSelect" keeps the menu's button order: 0 arrows, 1 steering wheel, 2 tilt, 3 joystick.
void MainMenu::ControlsSelection() {
    const int scheme = inRangeOrZero(ControlsCounter, 3);
    Prefs::setInt(keys::ControlSelect, scheme);
    highlight<4>({ArrowImg.get(), SteerImg.get(), TiltImg.get(), JoystickImg.get()}, scheme, ControlSelected,
                 ControlUnSelected);
}

// Switching the labels' root off and on again makes every label below it re-read the language.
void MainMenu::chooseLanguage(int language) {
    LanguageCounter = language;
    setActive(LanguageObjj, false);
    LanguageSelection();
}

void MainMenu::Language_English() { chooseLanguage(0); }
void MainMenu::Language_Chinese() { chooseLanguage(1); }
void MainMenu::Language_German() { chooseLanguage(2); }
void MainMenu::Language_Spainish() { chooseLanguage(3); }
void MainMenu::Language_French() { chooseLanguage(4); }
void MainMenu::Language_Hindi() { chooseLanguage(5); }
void MainMenu::Language_Japenese() { chooseLanguage(6); }

void MainMenu::LanguageSelection() {
    const int language = inRangeOrZero(LanguageCounter, 6);
    Prefs::setInt(keys::LanguageSet, language);
    highlight<7>({EnglishImg.get(), ChineseImg.get(), GermanImg.get(), SpainishImg.get(), FrenchImg.get(),
                  HindiImg.get(), JapeneseImg.get()},
                 language, LangugeSelected, LanguageUnSelected);
    setActive(LanguageObjj, true);
}

}  // namespace game

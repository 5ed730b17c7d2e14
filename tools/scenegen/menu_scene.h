#pragma once
// The parts of the menu scene (build index 1), one file each: the showroom
// with the eight cars on their turntable, and the panels of MainMenu and its
// companions on one canvas, under the root of every localised label.

#include <string>

#include "tools/scenegen/ui_kit.h"

namespace scenegen::menu {

// The components that answer the menu's buttons.
inline constexpr const char* kMenu = "MainMenu:MainMenu";
inline constexpr const char* kCashPanel = "MenuCanvas/LanguageObjj/TopBar:MenuCashPanel";
inline constexpr const char* kSocial = "MenuServices:SocialScripttt";
inline constexpr const char* kCrossPromo = "MenuServices:CrossPromoBtnScript";
inline constexpr const char* kFilms = "MenuServices:CutsceneReplay";
inline constexpr const char* kReminders = "MenuServices:ReminderSwitch";
// Every panel lies below this (MainMenu's LanguageObjj).
inline constexpr const char* kRoot = "MenuCanvas/LanguageObjj";

// A panel being built: its object and its path from the scene root.
struct Part {
    Object& obj;
    std::string path;
    Part at(const std::string& child) { return {obj.at(child), path + "/" + child}; }
};

struct Menu {
    ui::Kit& kit;
    Object& controller;  // the object with MainMenu
    Object& root;        // LanguageObjj
    // Sets a field of MainMenu.
    void field(const std::string& name, Json value) { controller.set("MainMenu", name, std::move(value)); }
};

// A full-screen panel with its back button (top left) and title; `back` is
// also what the pad's B and Escape press. `dim` shades the showroom behind it.
Part screen(Menu& m, const std::string& name, const std::string& titleKey, const ui::Handler& back, bool dim = true);
// A dialog over the other panels (ui::Kit::dialog) whose close button, top
// left, is its back key.
Part overlay(Menu& m, const std::string& name, const std::string& titleKey, engine::Vec2 size, const ui::Handler& close,
             int priority);
// The pad's first button on a panel, and where the focus returns when it closes.
void firstFocus(Object& panel, const std::string& buttonPath, const std::string& returnPath = {});
// A card: a tile button with an icon disc, a heading and a caption.
Object& card(Menu& m, Object& parent, const std::string& name, const std::string& icon, engine::Color accent,
             const std::string& titleKey, const std::string& captionKey, const std::vector<ui::Handler>& handlers);
// The texts of `key` followed by a number ("Track 2", "赛道 2").
Texts numbered(const std::string& key, int n);

void addShowroom(Scene& scene, Menu& m);
// Police car k (0..7) under `parent` (at `path`), standing on the ground at
// its origin, nose along +z.
void addGarageCar(Object& parent, int car, const std::string& path);
void addTopBar(Menu& m);
void addMainPanel(Menu& m);
void addModePanels(Menu& m);
void addLevelLists(Menu& m);
void addDestructionChoices(Menu& m);
void addGarage(Menu& m);
void addOptions(Menu& m);
void addControlsPage(Menu& m);
void addSocialPanel(Menu& m);
void addLearnPanel(Menu& m);
void addDialogs(Menu& m);
void addLoading(Menu& m);

}  // namespace scenegen::menu

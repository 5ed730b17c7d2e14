// The generated menu scene, read with the game's own loader: every handler of
// MainMenu and its companions is bound by some button (or a held surface),
// every button calls a method its target has, every reference the components
// hold is set, every text a player reads is a label with all seven
// languages, and a mouse click at the centre of any button of a panel reaches
// that button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/menu/LanguageLabel.h"
#include "game/menu/MainMenu.h"
#include "game/menu/hold_handlers.h"

namespace {

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::resetForTests();
        engine::assets::setRoot(std::string(PURSUIT_SOURCE_DIR) + "/assets");
        engine::SceneLoadResult r =
            engine::loadSceneFile(std::string(PURSUIT_SOURCE_DIR) + "/assets/scenes/menu.json", 1);
        ASSERT_TRUE(r.ok) << r.error;
        engine::forEachObject(
            [&](engine::GameObject& go) {
                for (auto* b : go.getComponents<engine::Button>()) bind(go, b->onClickTargets, b->onClickMethods);
                // Surfaces held down (the garage's camera drag) call theirs on press and release.
                for (auto* h : go.getComponents<game::HoldHandlers>()) {
                    bind(go, h->pressTargets, h->pressMethods);
                    bind(go, h->releaseTargets, h->releaseMethods);
                }
                return true;
            },
            true);
    }

    void bind(const engine::GameObject& go, const std::vector<engine::Ref<engine::Component>>& targets,
              const std::vector<std::string>& methods) {
        EXPECT_EQ(targets.size(), methods.size()) << go.name;
        for (size_t i = 0; i < targets.size() && i < methods.size(); ++i) {
            engine::Component* c = targets[i].get();
            const std::string where = go.name + " -> " + methods[i];
            EXPECT_NE(c, nullptr) << where;
            if (!c) continue;
            EXPECT_NE(c->typeInfo()->findMethod(methods[i]), nullptr) << where;
            bound[c->typeName()].insert(methods[i]);
        }
    }

    engine::ScopedPrefsStore prefs;  // outlives the runtime
    engine::Runtime rt;
    std::map<std::string, std::set<std::string>> bound;  // type -> methods some button calls
};

TEST_F(MenuSceneTest, EveryHandlerIsBoundByAButton) {
    // Methods that are steps of others or delayed calls, not buttons.
    const std::map<std::string, std::set<std::string>> notButtons = {
        {"MainMenu",
         {"LearnScreenSelection", "CarSelectionCheckk", "GraphicSelection", "ControlsSelection", "LanguageSelection",
          "Load", "LoadNewScene", "LoadDestructionScene"}},
        {"DailyRewardCheck", {"BtnCheckkCall", "dayCheck"}},
        {"MenuCashPanel", {"UnlockNewCarInformMsg_Click"}},
    };
    for (const char* type :
         {"MainMenu", "DailyRewardCheck", "PrivacyPolicy", "MenuCashPanel", "SocialScripttt", "CrossPromoBtnScript",
          "ShareAndr", "ExitReminders", "CameraRot", "CutsceneReplay", "ReminderSwitch"}) {
        const engine::TypeInfo* info = engine::registry::find(type);
        ASSERT_NE(info, nullptr) << type;
        auto skip = notButtons.find(type);
        for (const engine::MethodInfo& m : info->methods) {
            if (skip != notButtons.end() && skip->second.count(m.name)) continue;
            EXPECT_TRUE(bound[type].count(m.name)) << type << "." << m.name << " has no button";
        }
    }
    // The level buttons are there one by one: 20 + 20 + 4 + 4 + 10.
    int levels = 0;
    for (const std::string& m : bound["MainMenu"])
        if (m.find("Level") != std::string::npos && m.ends_with("_Click")) ++levels;
    EXPECT_EQ(levels, 58);
}

TEST_F(MenuSceneTest, EveryReferenceTheMenuHoldsIsSet) {
    for (const char* type : {"MainMenu", "LevelsUnlockScriptss", "DailyRewardCheck", "MenuCashPanel", "PrivacyPolicy",
                             "SmoothFollowMenu", "PoliceLights", "MenuButtonsGlow", "LoadingProgressBar", "CameraRot",
                             "CutsceneReplay", "ReminderSwitch", "ShareAndr"}) {
        const engine::TypeInfo* info = engine::registry::find(type);
        ASSERT_NE(info, nullptr) << type;
        engine::Component* c = engine::findObjectOfType(*info, true);
        ASSERT_NE(c, nullptr) << "no " << type << " in the menu";
        for (const engine::FieldInfo* f : info->allFields()) {
            if (f->kind != engine::FieldKind::Object && f->kind != engine::FieldKind::Component &&
                f->kind != engine::FieldKind::Asset)
                continue;
            engine::FieldValue v = f->get(*c);
            const bool set = (std::holds_alternative<engine::Object*>(v) && std::get<engine::Object*>(v)) ||
                             (std::holds_alternative<std::shared_ptr<engine::Asset>>(v) &&
                              std::get<std::shared_ptr<engine::Asset>>(v));
            EXPECT_TRUE(set) << type << "." << f->name << " is not set";
        }
    }
}

TEST_F(MenuSceneTest, EveryWordOnScreenIsALabelInSevenLanguagesUnderTheLanguageRoot) {
    engine::GameObject* root = engine::find("MenuCanvas/LanguageObjj");
    ASSERT_NE(root, nullptr);
    auto under = [&](engine::GameObject& go) {
        for (engine::Transform* t = &go.transform(); t; t = t->parent())
            if (&t->gameObject() == root) return true;
        return false;
    };
    // Texts the game writes or that read the same everywhere: names and numbers.
    const std::set<std::string> untranslated = {"PURSUIT", "Loading . . .", "Stratos"};
    int labels = 0;
    engine::forEachObject(
        [&](engine::GameObject& go) {
            auto* text = go.getComponent<engine::Text>();
            if (!text) return true;
            auto* label = go.getComponent<game::LanguageLabel>();
            if (!label) {
                bool words = false;
                for (unsigned char ch : text->text) words = words || std::isalpha(ch) || ch >= 0x80;
                EXPECT_TRUE(!words || untranslated.count(text->text)) << go.name << ": \"" << text->text << "\"";
                return true;
            }
            ++labels;
            EXPECT_TRUE(under(go)) << go.name << " is outside LanguageObjj";
            for (const std::string* s :
                 {&label->EnglishText, &label->ChineseText, &label->GermanText, &label->SpaininshText,
                  &label->FrenchText, &label->HindiText, &label->JapeneseText})
                EXPECT_FALSE(s->empty()) << go.name << " misses a language (\"" << label->EnglishText << "\")";
            EXPECT_TRUE(label->ArlFont) << go.name;
            return true;
        },
        true);
    EXPECT_GT(labels, 190);  // the walk saw the menu (the five game names are settings, not labels)
}

// The menu laid out on a 1280x720 screen with its event system: each panel on
// its own over the showroom, as a player opens it.
class MenuPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::resetForTests();
        engine::platform::setScreenSize(1280, 720);
        engine::Input::reset();
        rt.addSubsystem<engine::InputSubsystem>();
        ui = &rt.addSubsystem<engine::UiSubsystem>();
        engine::assets::setRoot(std::string(PURSUIT_SOURCE_DIR) + "/assets");
        // A player who agreed to the policy and took today's reward: no dialog opens by itself.
        engine::Prefs::setInt("PolicyCheckDB", 1);
        engine::Prefs::setInt("FTime", 1);
        engine::Prefs::setString("PlayDate", "01/01/2099 10:00:00");
        engine::SceneLoadResult r =
            engine::loadSceneFile(std::string(PURSUIT_SOURCE_DIR) + "/assets/scenes/menu.json", 1);
        ASSERT_TRUE(r.ok) << r.error;
        frames(2);
    }
    ~MenuPointerTest() override { engine::Input::reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0f / 60.0f);
    }

    // The button a click at a screen point reaches: the top-most target's own or its parents'.
    engine::Button* buttonAt(engine::Vec2 p) const {
        for (engine::GameObject* go = ui->raycast(p); go;) {
            if (auto* b = go->getComponent<engine::Button>()) return b;
            engine::Transform* parent = go->transform().parent();
            go = parent ? &parent->gameObject() : nullptr;
        }
        return nullptr;
    }

    engine::ScopedPrefsStore prefs;
    engine::Runtime rt;
    engine::UiSubsystem* ui = nullptr;
};

TEST_F(MenuPointerTest, EveryButtonOfEveryPanelTakesAClickAtItsCentre) {
    engine::GameObject* root = engine::find("MenuCanvas/LanguageObjj");
    ASSERT_NE(root, nullptr);
    auto* menu = engine::findObjectOfType<game::MainMenu>();
    ASSERT_NE(menu, nullptr);
    std::vector<engine::GameObject*> panels;
    for (engine::Transform* t : root->transform().children()) panels.push_back(&t->gameObject());
    int checked = 0;
    for (engine::GameObject* panel : panels) {
        // The panel alone, under the bar with the cash that stays over every screen.
        for (engine::GameObject* other : panels) other->setActive(other == panel || other->name == "TopBar");
        // MainMenu keeps the exit question as its flag says.
        menu->Exitbool = panel->name == "ExitDialogue";
        frames(30);  // past the panel's intro
        for (engine::Button* b : panel->getComponentsInChildren<engine::Button>()) {
            engine::GameObject& go = b->gameObject();
            auto* rect = go.getComponent<engine::RectTransform>();
            if (!rect || !b->interactable) continue;
            const engine::UiRect r = rect->screenRect();
            if (r.width <= 0 || r.height <= 0) continue;
            ++checked;
            EXPECT_EQ(buttonAt(r.center()), b) << panel->name << ": " << go.name << " is covered at its centre";
            // Big enough for a thumb: 96 units of the 1920x1080 reference, 64 pixels here.
            EXPECT_GE(std::min(r.width, r.height), 64.0f - 0.5f) << panel->name << ": " << go.name << " is small";
        }
    }
    EXPECT_GT(checked, 120);
}

}  // namespace

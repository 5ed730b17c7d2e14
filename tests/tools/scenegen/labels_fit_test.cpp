// Every label of the menu and of the gameplay HUD, in each of the seven
// languages, laid out in its own box as the screen draws it: no word is cut in
// two and no line leaves the box (best fit shrinks a label down to its floor,
// never further). The texts the game writes itself over a label (the failure
// titles) are walked too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_paint.h"
#include "game/level/MFailedText.h"
#include "game/menu/LanguageLabel.h"

namespace {

struct Wording {
    int language;  // 0 English ... 6 Japanese
    std::string text;
};

// What a label shows in each language, as LanguageLabel and MFailedText write it.
std::vector<Wording> wordingsOf(const engine::GameObject& go) {
    std::vector<Wording> out;
    if (const auto* l = go.getComponent<game::LanguageLabel>()) {
        const std::string* texts[] = {&l->EnglishText, &l->ChineseText, &l->GermanText,  &l->SpaininshText,
                                      &l->FrenchText,  &l->HindiText,   &l->JapeneseText};
        for (int i = 0; i < 7; ++i) out.push_back({i, *texts[i]});
    }
    if (const auto* f = go.getComponent<game::MFailedText>()) {
        out.push_back({0, game::MFailedText::kChaseTitle});
        out.push_back({0, game::MFailedText::kDestructionTitle});
        for (size_t i = 0; i < f->ChaseTranslations.size(); ++i)
            out.push_back({static_cast<int>(i) + 1, f->ChaseTranslations[i]});
        for (size_t i = 0; i < f->DestructionTranslations.size(); ++i)
            out.push_back({static_cast<int>(i) + 1, f->DestructionTranslations[i]});
    }
    return out;
}

// Walks every label of the loaded scenes at the current screen size; returns how many.
int expectLabelsFit(const char* sceneName) {
    int walked = 0;
    engine::forEachObject(
        [&](engine::GameObject& go) {
            const auto* text = go.getComponent<engine::Text>();
            const auto* rect = go.getComponent<engine::RectTransform>();
            const auto* label = go.getComponent<game::LanguageLabel>();
            const auto* canvas = go.getComponentInParent<engine::Canvas>();
            if (!text || !rect || !canvas) return true;
            const engine::UiRect box = rect->screenRect();
            if (box.width <= 0 || box.height <= 0) return true;  // a text the game sizes itself
            const engine::text::LayoutOptions options = engine::ui::labelLayout(*text, box, canvas->scaleFactor());
            for (const Wording& w : wordingsOf(go)) {
                if (w.text.empty()) continue;
                ++walked;
                const engine::Font* font = text->font.get();
                if (label) font = w.language == 0 && label->Eng_Font ? label->Eng_Font.get() : label->ArlFont.get();
                engine::text::setHanLanguage(w.language == 6 ? "ja" : "zh-Hans");
                const engine::text::Layout l = engine::text::layout(font, w.text, options);
                EXPECT_FALSE(l.wordRunsOver) << sceneName << ": " << go.name << " cuts a word of \"" << w.text
                                             << "\" at " << l.fontSize << " px in a " << box.width << " px box";
                EXPECT_FALSE(l.overflowsBox)
                    << sceneName << ": " << go.name << " \"" << w.text << "\" takes " << l.width << "x" << l.height
                    << " px at " << l.fontSize << " px in a box of " << box.width << "x" << box.height;
            }
            return true;
        },
        true);
    engine::text::setHanLanguage("zh-Hans");
    return walked;
}

class LabelsFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::platform::resetForTests();
        engine::assets::setRoot(PURSUIT_SOURCE_DIR "/assets");
    }
    void TearDown() override { engine::platform::resetForTests(); }
};

TEST_P(LabelsFit, InEveryLanguageOnAWideAndANarrowScreen) {
    engine::ScopedPrefsStore prefs;
    engine::Runtime rt;
    const std::string file = std::string(PURSUIT_SOURCE_DIR "/assets/scenes/") + GetParam();
    const engine::SceneLoadResult loaded = engine::loadSceneFile(file, std::string(GetParam()) == "menu.json" ? 1 : 2);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    // A 16:9 screen and a 4:3 tablet: the canvases scale differently.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        engine::platform::setScreenSize(w, h);
        EXPECT_GT(expectLabelsFit(GetParam()), 300) << w << "x" << h;  // the walk found the labels
    }
}

std::string sceneName(const ::testing::TestParamInfo<const char*>& scene) {
    const std::string file = scene.param;
    return file.substr(0, file.find('.'));
}
INSTANTIATE_TEST_SUITE_P(MenuAndHud, LabelsFit, ::testing::Values("menu.json", "road_tracks.json"), sceneName);

}  // namespace

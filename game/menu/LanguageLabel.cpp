/*
 * Picks a text and font by the stored language number whenever the label is enabled. A language
 * changed while the label is showing therefore appears only after it is enabled again.
 */
#include "game/menu/LanguageLabel.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "game/state/keys.h"

namespace game {

void LanguageLabel::onEnable() {
    auto* label = gameObject().getComponent<engine::Text>();
    if (!label) return;
    const int language = engine::Prefs::getInt(keys::LanguageSet);
    if (language == 0) {
        // A label without its own English font falls back to the shared one.
        label->font = Eng_Font ? Eng_Font : ArlFont;
        label->text = EnglishText;
        return;
    }
    // The order of this array defines the language numbers 1 to 6, so reordering it would swap
    // languages for existing saves.
    const std::string* const kTexts[] = {&ChineseText, &GermanText, &SpaininshText,
                                         &FrenchText,  &HindiText,  &JapeneseText};
    if (language < 1 || language > 6) return;  // an unknown language leaves the label as it is
    // Kanji-only Japanese labels must take Japanese glyph shapes, not Chinese ones.
    engine::text::setHanLanguage(language == 6 ? "ja" : "zh-Hans");
    label->font = ArlFont;
    // Number 2 reads entry 1, GermanText; the range check above keeps the index within the array.
    label->text = *kTexts[language - 1];
}

PURSUIT_COMPONENT(LanguageLabel) {
    t.field("EnglishText", &LanguageLabel::EnglishText);
    t.field("ChineseText", &LanguageLabel::ChineseText);
    t.field("GermanText", &LanguageLabel::GermanText);
    t.field("SpaininshText", &LanguageLabel::SpaininshText);
    t.field("FrenchText", &LanguageLabel::FrenchText);
    t.field("HindiText", &LanguageLabel::HindiText);
    t.field("JapeneseText", &LanguageLabel::JapeneseText);
    t.field("ArlFont", &LanguageLabel::ArlFont);
    t.field("Eng_Font", &LanguageLabel::Eng_Font);
}

}  // namespace game

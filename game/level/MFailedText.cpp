/*
 * Picks the failure title each time its object is enabled: the saved mode selects a wording, the
 * saved language selects its translation, and the result goes into the Text on the same object.
 */
#include "game/level/MFailedText.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/state/game_mode.h"

namespace game {

namespace {

// English, or the translation of the stored language when the scene has one.
const std::string& worded(const std::string& english, const std::vector<std::string>& translations) {
    const int language = engine::Prefs::getInt(keys::LanguageSet);
    // Languages count from 1 and the list from 0, so language 6 reads entry 5. Zero, or a number
    // beyond the list, falls back to English.
    if (language < 1 || language > static_cast<int>(translations.size())) return english;
    const std::string& t = translations[static_cast<size_t>(language - 1)];
    return t.empty() ? english : t;
}

}  // namespace

void MFailedText::onEnable() {
    // worded returns a reference to one of its arguments, so the English title is kept as a string
    // that outlives the call.
    static const std::string kChase = kChaseTitle;
    static const std::string kDestruction = kDestructionTitle;
    auto* title = gameObject().getComponent<engine::Text>();
    if (!title) return;
    switch (engine::Prefs::getInt(keys::ModeDB)) {
        case mode::kCopChase:
            title->text = worded(kChase, ChaseTranslations);
            break;
        case mode::kDestruction:
            title->text = worded(kDestruction, DestructionTranslations);
            break;
        default:
            break;  // the authored title stands
    }
}

PURSUIT_COMPONENT(MFailedText) {
    t.field("ChaseTranslations", &MFailedText::ChaseTranslations);
    t.field("DestructionTranslations", &MFailedText::DestructionTranslations);
}

}  // namespace game

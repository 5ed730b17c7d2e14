#pragma once
// A localised label: carries its text in every language and shows the stored
// one ("LanguageSet") on the text component of its object each time it is enabled.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/font.h"

namespace game {

class LanguageLabel : public engine::Component {
public:
    std::string EnglishText, ChineseText, GermanText, SpaininshText, FrenchText, HindiText, JapeneseText;
    engine::AssetRef<engine::Font> ArlFont;   // every language but English
    engine::AssetRef<engine::Font> Eng_Font;  // English

    void onEnable() override;
};

}  // namespace game

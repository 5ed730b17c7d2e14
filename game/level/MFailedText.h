#pragma once
// The title of the failure dialog, worded by mode: "Failed To Chase Criminal!"
// in cop chase and "Time Over" in destruction, in the player's language (the
// English words are the game's own; the scene carries the other six).

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class MFailedText : public engine::Component {
public:
    static constexpr const char* kChaseTitle = "Failed To Chase Criminal!";
    static constexpr const char* kDestructionTitle = "Time Over";
    // The two titles in languages 1..6 of "LanguageSet" (Chinese ... Japanese).
    std::vector<std::string> ChaseTranslations;
    std::vector<std::string> DestructionTranslations;

    void onEnable() override;
};

}  // namespace game

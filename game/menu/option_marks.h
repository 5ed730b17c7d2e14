#pragma once
// Marks the stored choice of one option row when the options come into view
// (the graphics level, the steering scheme, the language), so the panel never
// shows a choice the game is not using. It only reads the key: the row's
// buttons still write it through MainMenu.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

class OptionMarks : public engine::Component {
public:
    std::string key;
    std::vector<engine::Ref<engine::Image>> images;  // by stored value
    engine::AssetRef<engine::Sprite> chosen, unchosen;
    int unsetValue = -1;  // the choice that applies while the key was never written (-1: none)

    void onEnable() override;
};

}  // namespace game

#pragma once
// A card of the player's controls: each action's key and pad control as they
// are bound now (the pause dialog shows it, the README the defaults).

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class ControlsCard : public engine::Component {
public:
    // One text per action, in the order of engine::controls::Action: "Up · RT".
    std::vector<engine::Ref<engine::Text>> bindings;

    void onEnable() override;
};

}  // namespace game

#pragma once
// The animated dots of a loading text: three texts, each for three steps of 0.07 s.

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class levelLoadingMenuStart : public engine::Component {
public:
    engine::Ref<engine::Text> loadingTxt;
    int n = 0;  // kept when enabled again: a later loading screen continues the cycle

    void onEnable() override;
    void onDisable() override;
    void a();
};

}  // namespace game

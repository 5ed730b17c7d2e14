#pragma once
// The start-up scene: the company splash for a second, then the game splash
// while the menu scene loads.

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class SplashScript : public engine::Component {
public:
    engine::ObjectRef CompanySplash;
    engine::ObjectRef GameSpalsh;

    void awake() override;
    void start() override;
    void onDisable() override;

    void MenuLoadCall();
    engine::Routine Load();
};

}  // namespace game

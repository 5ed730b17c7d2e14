#pragma once
// Blinks the lines of the destruction objective list whose tasks are still open
// near the end of the level.

#include "engine/core/object.h"
#include "engine/ui/tween.h"

namespace game {

class GameManagerzz;

class DesTaskChckAnim : public engine::Component {
public:
    engine::Ref<GameManagerzz> GameManagerzzScript;
    engine::Ref<engine::TweenAnimation> TaskAnimation1, TaskAnimation2, TaskAnimation3, TaskAnimation4;

    void lateUpdate() override;
};

}  // namespace game

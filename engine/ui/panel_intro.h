#pragma once
// Brings a panel in whenever it is shown: a fade of its CanvasGroup from
// clear, a short slide from `offset` to where it was laid out and a zoom from
// `fromScale`, eased out over `duration` seconds of real time (dialogs open
// while the game is stopped).

#include "engine/core/object.h"

namespace engine {

class PanelIntro : public Component {
public:
    float duration = 0.2f;
    Vec2 offset{0, -48};  // canvas units the panel starts away from its place
    float fromScale = 0.94f;

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void pose(float k);
    bool captured_ = false;
    Vec2 rest_;
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace engine

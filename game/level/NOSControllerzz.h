#pragma once
// The nitro gauge of the HUD: a full gauge spent with the nitro button (or the
// player's nitro key, N or a pad's A) gives the player car one forward kick and
// shows the flames and the speed blur while it drains.

#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace engine {
class CarController;
}

namespace game {

class NOSControllerzz : public engine::Component {
public:
    engine::ObjectRef carFlames;
    engine::ObjectRef SpeedBlurr;
    engine::Ref<engine::Image> NosImage;
    bool NosBool = false;   // a kick is requested; the player car consumes it
    bool FillBool = false;  // the gauge is draining

    void start() override;
    void update() override;
    void onDisable() override;

    void Initialise();
    void InitialiseNos();
    void NOSbtn_Clickk();

private:
    bool nitroHeld();
    engine::Ref<engine::CarController> playerCar_;
};

}  // namespace game

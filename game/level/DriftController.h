#pragma once
// On every player car: turns drifting into drift points in drift levels,
// drives the drift gauge and multiplier, shows the target, reports
// completion; swaps the driver model for driving hands in the in-car view.

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class CarController;
class VehicleCamera;
}  // namespace engine

namespace game {

class GameManagerzz;

class DriftController : public engine::Component {
public:
    engine::Ref<engine::CarController> carController;
    engine::Ref<engine::Image> DriftTireImg;
    engine::Ref<engine::Text> DrifttTextt;
    engine::Ref<engine::Text> DrifttTargetTextt;
    engine::ObjectRef DriftTargetScoreObbj;
    int DriftCounter = 0;
    float DrifttScoreeCount = 0;
    int DriftScore = 0;
    float nextFire = 0;
    float fireRate = 3;
    engine::ObjectRef DrivingHands, Driver;
    engine::Ref<engine::Text> GamePlayScoreTextt;
    engine::ObjectRef DriftSmoke;
    int TargetDriftScore = 0;
    engine::Ref<GameManagerzz> GameManagerzzScript;
    bool DriftCompleteBool = true;
    bool DriftBGBool = true;

    void onEnable() override;
    void update() override;

private:
    void scoreDrift(bool drifting);

    bool driftLevel_ = false;  // scene 2 in drift mode, read when enabled
    engine::Ref<engine::VehicleCamera> camera_;
};

}  // namespace game

#pragma once
// The player car's own rules: it scores what its body hits (chase points,
// penalties, smashed props and the destruction targets), keeps the objective
// panel up to date, takes the nitro kick, finds the nearest reset point and
// answers the reset and repair buttons.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
class CarController;
class Rigidbody;
}  // namespace engine

namespace game {

class GameManagerzz;
class NOSControllerzz;

class PlayerResetScriptt : public engine::Component {
public:
    // Scoring on impact.
    float PowerForceCol = 200;  // strength of the backward knock given to a hit body
    engine::ObjectRef SparkEffect;
    engine::AssetRef<engine::AudioClip> MetalSound, MetalPoleSound;
    engine::Ref<engine::Text> EarnedScoreText, DeductedScoreText;
    engine::ObjectRef EarnedScoreObjj, DeductedScoreObjj;
    bool ScoreDeductedBool = true;  // armed; false while the 0.5 s cool-down runs
    engine::Ref<engine::Text> GamePlayScoreTextt;
    engine::Ref<engine::Text> ObjectiveTextt;
    engine::Ref<GameManagerzz> GameManagerzzScript;
    engine::Ref<engine::CarController> carController;

    // Objects of each kind still to smash in this destruction level.
    int BarrelScore = 0;
    int LampPostScore = 0;
    int TrafficSignsScore = 0;
    int TrafficSignsSpecialScore = 0;
    int TrafficBlockScore = 0;
    int BricksScore = 0;
    int WindowGlassScore = 0;
    int DoorScore = 0;
    int CrateScore = 0;
    int WoodenFenceScore = 0;
    int OxygenTankScore = 0;
    int ScaffoldingScore = 0;
    int WaterTankScore = 0;
    int CarScore = 0;
    bool DestructionLevelCompleteBool = true;  // completion not yet reported

    // Lifecycle.
    std::vector<engine::Ref<engine::Transform>> path;  // the reset points of the track
    engine::Ref<engine::Transform> PathGroup;
    engine::Ref<engine::Button> ResetBtn, DeformBtn;
    engine::Ref<NOSControllerzz> NOSControllerzzScript;
    engine::Ref<engine::Transform> bestTarget;  // the reset point nearest the car
    bool PlyerResetBool = false;                // a destruction-mode lift happened less than 3 s ago

    void onEnable() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void CarResetBtn_Click();
    void CarDeformBtn_Click();
    // Delayed calls.
    void DelayScoreFalseee();
    void DelayUnfreeezeCll();
    void DelayResetBoolCall();

private:
    void setUpTargets(int level);
    void objectiveStep();
    void nitroKick();
    void findNearestResetPoint();
    void collectResetPoints();
    void wireButtons();

    // Shared steps of the contact rows.
    void knock(engine::Rigidbody* hit) const;
    void pull(engine::Rigidbody* hit, const engine::GameObject& other) const;
    static void flip(engine::Rigidbody* hit, engine::GameObject& other);
    void earnedPopUp(const char* text) const;
    void deductedPopUp(const char* text) const;
    void coolDown();
    engine::Rigidbody* body() const;

    // The car's speed as it went into this physics step (km/h, either way).
    float stepStartSpeed_ = 0;
    // The buttons our listeners were added to, so enabling again adds none twice.
    engine::Ref<engine::Button> wiredReset_, wiredDeform_;
};

// The prop kinds whose destruction targets are still open: the tag and how many are left.
struct OpenTarget {
    const char* tag;
    int left;
};
std::vector<OpenTarget> openTargets(const PlayerResetScriptt& car);
// The four targets of destruction level 1..10 (tag and count), in the objective panel's order; none for other levels.
std::vector<OpenTarget> destructionTargets(int level);

}  // namespace game

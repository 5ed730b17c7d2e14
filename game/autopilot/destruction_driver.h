#pragma once
// Destruction: drive through the nearest prop of a kind the level still
// wants, fast enough to smash it (above 50 km/h), backing off for a run-up
// when it is too close to reach that speed.

#include <string>
#include <vector>

#include "game/autopilot/steering.h"

namespace game {
class PlayerResetScriptt;
}

namespace game::autopilot {

class DestructionDriver {
public:
    engine::VehicleControls drive(const Drive& d, const PlayerResetScriptt* scorer);
    const std::string& trouble() const { return trouble_; }
    std::string status() const;  // what it is doing, for the trace
    engine::GameObject* target() const { return target_.get(); }

private:
    void pickTarget(const Drive& d, const PlayerResetScriptt& scorer);

    engine::ObjectRef target_;
    double pickedAt_ = -1;
    double targetSince_ = 0;
    bool runUp_ = false;
    Vec3 runUpTo_{};
    Route route_;
    std::string trouble_;
};

}  // namespace game::autopilot

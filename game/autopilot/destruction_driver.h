#pragma once
// Destruction: smash the props a level still wants, each in a straight run
// fast enough to count (above 50 km/h). A prop the car can reach on a run
// from where it is and as fast as it goes is driven at at once; otherwise the
// car first goes to the start of a run, a free spot some way off with nothing
// solid between it and the prop, slowly enough to turn tight. Props it cannot
// get to (off the navigation mesh, shut in, or where it keeps getting stuck)
// are set aside for a while and another is taken.

#include <string>
#include <vector>

#include "game/autopilot/steering.h"
#include "game/autopilot/tag_lookup.h"

namespace game {
class NOSControllerzz;
class PlayerResetScriptt;
}  // namespace game

namespace game::autopilot {

// Whether a car going `kmh` can drive straight through a point `gap` metres
// ahead and `offDegrees` off its heading fast enough to smash it: it gets
// there above the smashing speed and the turn it takes is one it can make at
// that speed. `slack` below 1 accepts tighter turns (to stay on a run begun).
bool canRunAt(float kmh, float gap, float offDegrees, float slack = 1.0f);
// Metres at full throttle from `kmh` to the smashing speed and a margin.
float runUpFor(float kmh);
// Whether a car on ground at `groundY` could stand at `at`: the first thing there from above
// is that ground (or a loose body), not a building, a wall or lot furniture.
bool openGround(Vec3 at, float groundY);

class DestructionDriver {
public:
    engine::VehicleControls drive(const Drive& d, const PlayerResetScriptt* scorer);
    const std::string& trouble() const { return trouble_; }
    bool wantsNitro() const { return nitro_; }
    std::string status() const;  // what it is doing, for the trace
    engine::GameObject* target() const { return target_.get(); }
    // Whether a prop is set aside (the car could not reach it) for now.
    bool setAside(const engine::GameObject* prop, double now) const;

private:
    struct Aside {
        engine::ObjectRef prop;
        double until;
    };
    void pickTarget(const Drive& d, const PlayerResetScriptt& scorer);
    void putAside(engine::GameObject* prop, double now, float seconds);
    bool pickEntry(const Drive& d, Vec3 at);
    bool lineFree(const Drive& d, Vec3 from, Vec3 to) const;
    // The start of a run at `at` from direction `k` (of twelve), `reach` metres off, if it is a good one.
    bool runFrom(const Drive& d, Vec3 at, float reach, int k, Vec3* start) const;
    bool runnable(const Drive& d, Vec3 at) const;
    bool nitroReady();
    Vec3 wayTo(const Drive& d, Vec3 goal);  // a point to steer at on the way to `goal`
    // Wanted props other than the one at `at` a run to it from `from` would smash just before or after it.
    int crowding(Vec3 from, Vec3 at) const;

    engine::ObjectRef target_;
    double pickedAt_ = -1;
    double targetSince_ = 0, closerAt_ = 0;
    float bestGap_ = 1e9f;
    float pushing_ = 0;  // seconds of pushing at a standstill toward this target
    bool running_ = false;
    bool haveEntry_ = false;
    bool swinging_ = false;  // at the start of a run, turning onto it
    Vec3 entry_{};
    int entries_ = 0;  // starts of runs reached without a run following
    float reversing_ = 0, reverseSteer_ = 0;
    float turning_ = 0;  // the way it turns toward a point behind it
    Vec3 anchor_{};      // where it was last a few metres from
    double anchorAt_ = 0;
    bool nitro_ = false;
    std::vector<Aside> aside_;
    std::vector<Vec3> wanted_;  // where the props of the open targets stand
    TypeLookup<NOSControllerzz> gauge_;
    Route route_;
    std::string trouble_;
};

}  // namespace game::autopilot

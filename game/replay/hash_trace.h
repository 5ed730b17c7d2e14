#pragma once
// `--trace-hash S`: a line `hash T HEX` every S seconds of game time, T the
// game seconds since the active scene started and HEX its state hash, taken
// at the end of the frame. Runs that play alike print alike.

#include <cstdio>

#include "engine/core/runtime.h"

namespace game::replay {

class HashTrace : public engine::Subsystem {
public:
    HashTrace(float every, std::FILE* out) : every_(every), out_(out) {}
    const char* name() const override { return "hash trace"; }
    void sceneActivated(engine::Scene&) override;
    void endFrame() override;

private:
    double every_;
    std::FILE* out_;
    double sceneStart_ = 0;
    double next_ = 0;
};

}  // namespace game::replay

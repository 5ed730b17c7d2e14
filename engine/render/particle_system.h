#pragma once
// Simple particle effects: sparks, smoke, exhaust flames, snow, dust. The
// renderer simulates them on the CPU while it draws; a run without a renderer
// spends nothing on them.

#include <memory>

#include "engine/core/object.h"

namespace engine {

namespace render {
struct ParticleState;
}

class ParticleSystem : public Component {
public:
    enum class Preset { Sparks, Smoke, Flames, Snow, Dust };
    ParticleSystem();
    ~ParticleSystem() override;
    Preset preset = Preset::Sparks;
    float rate = 30.0f;  // particles per second while playing
    int burst = 0;       // emitted at once when enabled
    float lifetime = 0.6f;
    float startSpeed = 5.0f;
    float startSize = 0.15f;
    Color startColor{1, 0.9f, 0.5f, 1};
    Color endColor{1, 0.5f, 0.1f, 0};
    float gravity = 1.0f;  // multiplier of world gravity
    float spread = 25.0f;  // cone half-angle in degrees around the object's up axis
    bool loop = true;      // false: emits for one lifetime after it is enabled, then stops
    bool worldSpace = true;
    Vec3 boxSize{0, 0, 0};  // emit inside a box instead of a point (snow)

    // Starts emitting again (with the burst) / stops emitting; live particles fade out.
    void play();
    void stop();
    bool isPlaying() const;
    // Emits `count` particles at the next simulation step.
    void emit(int count);
    int particleCount() const;

    void onEnable() override;
    void onDisable() override;

    render::ParticleState& state() const { return *state_; }

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
    std::unique_ptr<render::ParticleState> state_;
};

}  // namespace engine

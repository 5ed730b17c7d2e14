#include "engine/vehicle/handling.h"

namespace engine {
namespace {

// Simulator: real weight, no help. Racing: grip and downforce. SemiArcade:
// forgiving and stable. Drift: the rear lets go early and stays out, with
// counter-steer help so the slide lasts and can be held. Fun: strong grip,
// springy, and the car floats when it jumps.
constexpr HandlingParams kPresets[] = {
    // grip long  peak slide fall  hb    torq  top   steer cs    yaw  down anti spr  mass com    air  lvl  roll angD
    // trac assist
    {1.00f, 1.00f, 7,     0.72f, 12,    0.35f, 1.00f, 1.00f, 0.90f, 0.00f, 0.0f,
     1.0f,  1.0f,  1.00f, 1.15f, 0.05f, 0.00f, 0.0f,  0.9f,  0.05f, 1.0f,  0.0f},
    {1.30f, 1.25f, 8,     0.80f, 12,     0.40f, 1.15f, 1.10f, 0.90f, 0.05f, 0.6f,
     1.8f,  1.3f,  1.20f, 1.00f, -0.15f, 0.00f, 0.6f,  0.6f,  0.10f, 0.75f, 0.3f},
    {1.40f, 1.30f, 9,     0.85f, 15,     0.45f, 1.20f, 1.00f, 1.00f, 0.10f, 3.0f,
     1.3f,  1.6f,  1.10f, 1.00f, -0.30f, 0.10f, 1.5f,  0.4f,  0.30f, 0.6f,  0.5f},
    {1.05f, 1.20f, 5,     0.60f, 8,      0.18f, 1.35f, 1.00f, 1.15f, 0.55f, 0.5f,
     1.0f,  1.2f,  1.00f, 1.00f, -0.20f, 0.00f, 1.0f,  0.4f,  0.20f, 1.0f,  1.0f},
    {1.70f, 1.50f, 10,    0.90f, 15,     0.50f, 1.40f, 1.15f, 1.10f, 0.10f, 1.0f,
     0.6f,  1.5f,  1.35f, 0.90f, -0.25f, 0.45f, 2.0f,  0.35f, 0.20f, 0.7f,  0.5f},
};

}  // namespace

const HandlingParams& handlingFor(HandlingPreset preset) {
    int i = static_cast<int>(preset);
    if (i < 0 || i > 4) i = static_cast<int>(HandlingPreset::SemiArcade);
    return kPresets[i];
}

}  // namespace engine

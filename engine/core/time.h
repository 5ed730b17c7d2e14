#pragma once
// Game time. deltaTime is the unscaled frame time (capped at 1/3 s) times the
// time scale; inside fixedUpdate it is the fixed step. time() is scaled time
// since start.

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static int frameCount();
    // Wall-clock seconds since the runtime started (not affected by headless stepping).
    static float realtimeSinceStartup();
    static bool inFixedStep();
};

}  // namespace engine

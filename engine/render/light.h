#pragma once
// Lights: the sun (directional), lamps and sirens (point), headlights (spot).
// A light shines along its object's forward (+z) axis.

#include "engine/core/object.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    ~Light() override;
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, full cone
    // Directional lights only; shadows are drawn at quality levels that have them.
    LightShadows shadows = LightShadows::None;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

}  // namespace engine

#pragma once
// Lights: the sun (directional), lamps and sirens (point), headlights (spot).

#include "engine/core/object.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, full cone
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine

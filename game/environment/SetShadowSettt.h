#pragma once
// Sun shadows by the graphics level: hard shadows at High and Ultra, none
// below.

#include "engine/core/object.h"

namespace engine {
class Light;
}

namespace game {

class SetShadowSettt : public engine::Component {
public:
    engine::Ref<engine::Light> DirectinlaLighttt;

    void start() override;
};

}  // namespace game

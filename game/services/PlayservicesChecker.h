#pragma once
// Records at start-up whether the platform's app store is installed; without
// it the advertising service shows no full-screen ads ("Pservices" = 1).

#include "engine/core/object.h"

namespace game {

class PlayservicesChecker : public engine::Component {
public:
    bool serviceavlbl = false;

    void awake() override;
    void start() override;
};

}  // namespace game

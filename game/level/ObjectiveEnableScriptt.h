#pragma once
// Opens the objective panel whenever its own object is shown.

#include "engine/core/object.h"

namespace game {

class ObjectiveEnableScriptt : public engine::Component {
public:
    engine::ObjectRef ObjectiveUIObjj;

    void onEnable() override;
};

}  // namespace game

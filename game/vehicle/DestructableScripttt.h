#pragma once
// A prop with a broken version: when the prop goes (smashed and destroyed, or
// switched off) the broken version appears in its place and the prop's target
// marker goes with it.

#include "engine/core/object.h"

namespace game {

class DestructableScripttt : public engine::Component {
public:
    engine::ObjectRef DestroyObjj;  // the broken version, an inactive scene object
    engine::ObjectRef CircleObjj;   // target marker, may be none

    void onDisable() override;
};

}  // namespace game

#pragma once
// Keeps its object alive across scene loads, as the only one of its kind: a
// copy in a scene loaded again removes itself.

#include "engine/core/object.h"

namespace game {

class GmeObjNotDesScriptt : public engine::Component {
public:
    void awake() override;

    // The surviving instance, looked for in the loaded scenes if none is recorded yet.
    static GmeObjNotDesScriptt* Instance();

private:
    static engine::Ref<GmeObjNotDesScriptt> instance;
};

}  // namespace game

#pragma once
// A piece of a broken prop: thrown up and along the street when it appears.

#include "engine/core/object.h"

namespace game {

class AddddForceToDisObjecctt : public engine::Component {
public:
    void onEnable() override;
};

}  // namespace game

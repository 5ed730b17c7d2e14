#pragma once
// The title of the failure dialog, worded by mode.

#include "engine/core/object.h"

namespace game {

class MFailedText : public engine::Component {
public:
    void onEnable() override;
};

}  // namespace game

#pragma once
// Developer aid: G saves a screenshot named by the screen size and a running
// number that continues across runs ("number" in the preferences).

#include <string>

#include "engine/core/object.h"

namespace game {

class takeScreenShot : public engine::Component {
public:
    std::string resolution;  // the screen size of the last screenshot, "1920X1080"

    void update() override;
};

}  // namespace game

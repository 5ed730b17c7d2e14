#pragma once
// A part of the gameplay HUD that belongs to some modes or levels only (the
// drift gauge in drift, the health bar in cop chase, one objective row per
// destruction level): whenever its object is enabled it stays shown only while
// the saved value of `key` is one of `values`.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class ShownByPref : public engine::Component {
public:
    std::string key;
    std::vector<int> values;

    void onEnable() override;
};

}  // namespace game

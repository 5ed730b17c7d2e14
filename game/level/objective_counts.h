#pragma once
// Shows the destruction targets in their own boxes: the player car writes the
// four counters into one text, separated by tabs; this splits it each frame
// into one label per target, so each number sits under its icon whatever the
// font and language.

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class ObjectiveCounts : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    std::vector<engine::Ref<engine::Text>> counts;

    void lateUpdate() override;
};

}  // namespace game

#pragma once
// Shows the destruction targets in their own boxes: the player car writes the
// four counters into one text, separated by tabs; this splits it each frame
// into one label per target, so each number sits under its icon whatever the
// font and language. A target met (0 left) shows in `doneColor`.

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class ObjectiveCounts : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    std::vector<engine::Ref<engine::Text>> counts;
    engine::Color openColor = engine::Color::white();
    engine::Color doneColor{0.243f, 0.800f, 0.431f, 1};

    void lateUpdate() override;
};

}  // namespace game

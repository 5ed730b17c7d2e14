#pragma once
// The time stamp of surveillance footage: the date and a clock that runs from
// the footage's start time, one second a second ("2026-12-23  02:14:07").

#include <string>

#include "engine/core/object.h"

namespace game {

class FootageClock : public engine::Component {
public:
    std::string date;      // shown as it is
    int startSeconds = 0;  // the clock at the first frame, seconds after midnight

    void start() override;
    void update() override;

    // The stamp `elapsed` seconds after the start.
    std::string stampAfter(double elapsed) const;

private:
    double startedAt_ = 0;
};

}  // namespace game

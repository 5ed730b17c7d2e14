#pragma once
// Intro cutscene 4: two surveillance shots, then the loading screen and the
// load of build index 8.

#include <array>

#include "game/animation/cutscene_director.h"

namespace game {

class Animations4Play : public CutsceneDirector {
public:
    // Skip button, second shot, no third, end step, load delay, build index.
    static constexpr CutsceneTimeline kTimeline = {2.5f, 4.5f, -1, 12.5f, 4.0f, 8, false};

    engine::ObjectRef Camera1, Camera2;
    engine::ObjectRef CamText1, CamText2;

    Animations4Play() : CutsceneDirector(kTimeline) {}

protected:
    std::span<engine::ObjectRef* const> shots() override { return shots_; }
    std::span<engine::ObjectRef* const> labels() override { return labels_; }

private:
    const std::array<engine::ObjectRef*, 2> shots_{&Camera1, &Camera2};
    const std::array<engine::ObjectRef*, 2> labels_{&CamText1, &CamText2};
};

}  // namespace game

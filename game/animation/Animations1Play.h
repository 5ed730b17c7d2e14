#pragma once
// Intro cutscene 1: three surveillance shots, then the loading screen and the
// load of the road tracks (build index 2).

#include <array>

#include "game/animation/cutscene_director.h"

namespace game {

class Animations1Play : public CutsceneDirector {
public:
    // Skip button, second shot, third shot, end step, load delay, build index.
    static constexpr CutsceneTimeline kTimeline = {4.5f, 6.5f, 12.5f, 21.5f, 4.5f, 2, true};

    engine::ObjectRef AnimObject1, AnimObject2, AnimObject3;
    engine::ObjectRef CamText1, CamText2, CamText3;

    Animations1Play() : CutsceneDirector(kTimeline) {}

    void AnimationPlay3();

protected:
    std::span<engine::ObjectRef* const> shots() override { return shots_; }
    std::span<engine::ObjectRef* const> labels() override { return labels_; }

private:
    const std::array<engine::ObjectRef*, 3> shots_{&AnimObject1, &AnimObject2, &AnimObject3};
    const std::array<engine::ObjectRef*, 3> labels_{&CamText1, &CamText2, &CamText3};
};

}  // namespace game

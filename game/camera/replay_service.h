#pragma once
// The scene's replay service as the follow camera sees it. The game records no
// replays, so it never plays one and the cinematic camera never takes over;
// the follow camera still asks, so that a replay feature can hook in here.

#include "engine/core/object.h"

namespace game {

class ReplayService : public engine::Component {
public:
    // The camera that shows a replay; switched on when a replay takes over.
    engine::ObjectRef cinematicCamera;

    bool isPlaying() const { return false; }
    void showCinematicCamera();

    // The replay service of the loaded scenes, or null.
    static ReplayService* find();
};

}  // namespace game

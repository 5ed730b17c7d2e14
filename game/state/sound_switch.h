#pragma once
// "Sound Status" as the one switch of all sound: while it is not "True" the
// audio layer's master gain is 0, so nothing is heard; sources keep playing
// unheard, and loops carry on where they are when it comes back.

#include "engine/core/runtime.h"

namespace game {

class SoundSwitch : public engine::Subsystem {
public:
    ~SoundSwitch() override;
    const char* name() const override { return "sound switch"; }
    // Before the frame's updates, so that what they read is current, and
    // again before the audio is mixed, so that a switch pressed in this frame
    // is obeyed in this frame.
    void beginUpdate() override { apply(); }
    void render() override { apply(); }

    static void apply();
};

}  // namespace game

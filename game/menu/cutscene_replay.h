#pragma once
// The intro films again, from the How to play pages: each button shows the
// loading screen and loads its film, which goes back to the menu at its end
// or when skipped ("CutsceneReturnDB").

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace game {

class CutsceneReplay : public engine::Component {
public:
    engine::ObjectRef LoadingPanel;
    engine::AssetRef<engine::AudioClip> btn_click;

    void PlayFilm1();
    void PlayFilm2();
    void PlayFilm3();
    void PlayFilm4();

private:
    void play(int buildIndex);
};

}  // namespace game

#pragma once
// Tells the player, once a run, when progress cannot be saved right now (a
// full disk, a read-only or locked save, one written by a newer version): a
// short notice at the top of the screen in the player's language, over every
// scene. Play goes on; the store keeps the changes and writes them when it can.

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

// The notice itself: shown for `seconds` of real time (it also counts while
// the game is paused), then gone.
class SaveTroubleNotice : public engine::Component {
public:
    float seconds = 6;
    void update() override;

    // The text in the language of "LanguageSet" (English for any other value).
    static const char* text(int language);

private:
    float shown_ = 0;
};

// Looks at the store at the start of every frame and puts the notice up the
// first time it cannot save.
class SaveTroubleWatch : public engine::Subsystem {
public:
    const char* name() const override { return "save trouble"; }
    void beginUpdate() override;
    bool told() const { return told_; }

private:
    bool told_ = false;
};

}  // namespace game

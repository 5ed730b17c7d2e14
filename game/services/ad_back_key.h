#pragma once
// The back key over a full-screen ad: the card on screen takes the press
// before any panel or dialog of the game under it sees it. It closes a
// cross-promotion card once its close button shows and skips a video once its
// skip button shows; otherwise (a card that cannot be closed yet, a rewarded
// video, whose reward a stray press should not throw away) it does nothing.

#include "engine/core/runtime.h"

namespace game {

// Added after the input subsystem, so that it runs after the latch and before
// every component's update.
class AdBackKey : public engine::Subsystem {
public:
    const char* name() const override { return "ad-back-key"; }
    void beginUpdate() override;
};

}  // namespace game

#pragma once
// The bar of the menu's loading screen: it fills with the progress of the
// background scene load started after the screen opened (empty during the
// second before the load starts), easing so that it never jumps, and writes
// the percentage beside it.

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class LoadingProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> percent;  // optional
    float shown = 0;                    // the fill being shown, 0..1

    void onEnable() override;
    void update() override;

private:
    void draw();
    int loadBefore_ = 0;  // the serial of the load that was there when the screen opened
};

}  // namespace game

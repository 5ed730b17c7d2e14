#pragma once
// An image: a colour or a sprite, plain, nine-sliced or partly filled.

#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Component {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    AssetRef<Sprite> sprite;
    Color color = Color::white();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin =
        0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool raycastTarget = true;

    // The filled part, 0..1; values outside are clamped (a health bar stops at 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine

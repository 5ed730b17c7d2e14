#pragma once
// A text label, shaped with HarfBuzz and drawn from a FreeType glyph atlas.
// With no font it uses "fonts/latin" (with the Devanagari and CJK fallbacks).

#include <string>

#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/ui/font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    AssetRef<Font> font;
    int fontSize = 40;  // canvas units
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;  // shrink to fit the rectangle
    int bestFitMinSize = 10;
    float lineSpacing = 1.0f;
    bool raycastTarget = false;
};

}  // namespace engine

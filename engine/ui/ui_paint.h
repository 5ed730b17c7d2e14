#pragma once
// Drawing of images and labels into a Batcher. Internal to the UI module.

#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_batcher.h"

namespace engine::ui {

// How an image draws, apart from its colour.
struct ImageLook {
    const Sprite* sprite = nullptr;
    Image::Type type = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};
ImageLook lookOf(const Image& image);

// `color` is the final colour (the image's colour times tints and alpha).
void drawImage(Batcher& b, const ImageLook& image, const UiRect& rect, float canvasScale, Color color,
               const Affine& xf);

// Lays out and draws a string in a box; returns the layout.
text::Layout drawString(Batcher& b, const Font* font, std::string_view utf8, const text::LayoutOptions& options,
                        const UiRect& box, Color color, const Affine& xf);

// How a label lays out in its rectangle: font size and best-fit floor in
// canvas units times the canvas scale.
text::LayoutOptions labelLayout(const Text& label, const UiRect& rect, float canvasScale);

// A label: font size in canvas units times the canvas scale.
void drawText(Batcher& b, const Text& label, const UiRect& rect, float canvasScale, Color color, const Affine& xf);

// Atlas pages are reset between frames when they overflowed.
void endTextFrame();

}  // namespace engine::ui

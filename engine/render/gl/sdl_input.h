#pragma once
// SDL events of the window into the engine's input state.

#include <SDL.h>

namespace engine::render {

struct PointerMapping {
    float scaleX = 1, scaleY = 1;  // window points to drawable pixels
    int drawableHeight = 0;        // input positions count from the bottom
};

void feedInput(const SDL_Event& event, const PointerMapping& mapping);

}  // namespace engine::render

/*
 * Turns one SDL event per call into calls on the static Input setters, so that the game reads
 * engine state and never SDL types. Keys, mouse and controller values pass straight through, while
 * touches need memory: each finger event updates one entry in a map that outlives the call, and
 * the whole list is then published again. Mouse and touch positions both leave here in drawable
 * pixels with y counted from the bottom.
 */
#include "engine/render/gl/sdl_input.h"

#include <map>
#include <string>

#include "engine/input/input.h"

namespace engine::render {
namespace {

// Keyed by SDL's full finger id. An entry lives from the finger's first event until
// publishTouches() has reported it as Ended.
std::map<SDL_FingerID, Touch>& fingers() {
    static std::map<SDL_FingerID, Touch> f;
    return f;
}

// The list is copied out before the phases are reset, so that Input receives Began, Moved or Ended
// as it happened. With two fingers down and one moving, it gets one Moved and one Stationary
// touch.
void publishTouches() {
    std::vector<Touch> list;
    for (auto& [id, t] : fingers()) list.push_back(t);
    Input::setTouches(std::move(list));
    // Ended touches are reported once, then forgotten; the others hold still until they move.
    std::erase_if(fingers(), [](const auto& kv) { return kv.second.phase == Touch::Phase::Ended; });
    // This has to follow the erase: an Ended touch turned Stationary first would never be removed.
    for (auto& [id, t] : fingers()) t.phase = Touch::Phase::Stationary;
}

// The Sint16 range is lopsided, so each side has its own divisor and both ends land exactly on the
// limit: 32767 gives 1, -32768 gives -1.
float axisValue(Sint16 v) { return v >= 0 ? static_cast<float>(v) / 32767.0f : static_cast<float>(v) / 32768.0f; }

}  // namespace

void feedInput(const SDL_Event& e, const PointerMapping& map) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            Input::setKeyHeld(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; without this check a finger would count
            // as both a touch and the mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // With scaleY 2 and a drawable 1440 high, an SDL y of 100 becomes 1440 - 200 = 1240.
            Input::setMousePosition(
                {static_cast<float>(e.motion.x) * map.scaleX,
                 static_cast<float>(map.drawableHeight) - static_cast<float>(e.motion.y) * map.scaleY});
            Input::addMouseDelta({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL counts left, middle, right; the game counts left, right, middle.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::setMouseButtonHeld(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Touch& t = fingers()[e.tfinger.fingerId];
            // The mask keeps the low 31 bits, so the id fits an int and is never negative; the map
            // key stays the full id.
            t.fingerId = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
            int dw = 0, dh = map.drawableHeight;
            if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GL_GetDrawableSize(win, &dw, &dh);
            // SDL gives finger positions as fractions of the window from the top left, hence the
            // pixel size and the flip: y 0.25 in a drawable 1000 high becomes 750.
            t.position = {e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh)};
            t.phase = e.type == SDL_FINGERDOWN ? Touch::Phase::Began
                      : e.type == SDL_FINGERUP ? Touch::Phase::Ended
                                               : Touch::Phase::Moved;
            publishTouches();
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends axis and button events only for opened controllers. In this event "which"
            // is a device index, as the open call expects.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            // The name is null for an axis SDL does not know, and building a string from null is
            // undefined. Sticks and buttons share the "pad:" prefix, as in "pad:leftx" and
            // "pad:a".
            if (name) Input::setAnalog(std::string("pad:") + name, axisValue(e.caxis.value));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (name) Input::setAnalog(std::string("pad:") + name, e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine::render

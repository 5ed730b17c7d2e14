#pragma once
// The SDL device back-end of Input: keyboard, mouse, touch and game
// controllers (hot-plugged, with rumble for platform::vibrate), plus the
// window's focus, size and close events. The app creates one and hands
// poll() to InputSubsystem::setPoll. Not for game code.

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class Runtime;

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Drains SDL's event queue into Input (once a frame, before Input latches).
    void poll();
    int controllerCount() const;
    // Adds pad mappings in the format of SDL's controller database, if the file
    // exists; pads it maps become usable, also those plugged in already.
    void addMappingsFile(const std::string& path);
    // Rumbles every open controller; what platform::vibrate does while this lives.
    void rumble(float strength, int milliseconds);

    // Other parts of the engine (the window) see each event after Input has,
    // so that one pump serves them all.
    using Listener = std::function<void(const SDL_Event&)>;
    int addListener(Listener listener);
    void removeListener(int id);

    // The back-end that exists now, if any (the window hands its events to it).
    static SdlInput* current();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Gives the runtime's InputSubsystem (added before) an SDL back-end that lives
// as long as the runtime.
SdlInput& installSdlInput(Runtime& runtime);

}  // namespace engine

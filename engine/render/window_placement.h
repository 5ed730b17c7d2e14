#pragma once
// The game window's size, place and mode, remembered from one run to the next
// in a small file of the data directory. It is not kept in the preferences
// store: that holds the game's own keys and nothing else.

#include <optional>
#include <string>
#include <vector>

namespace engine::render {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowPlacement {
    int width = 1280, height = 720;  // the windowed size in screen points, also while fullscreen
    std::optional<int> x, y;         // top-left corner on the desktop, when the system says where
    bool fullscreen = false;
    bool maximized = false;
};

// Windows smaller than this are not restored as they were.
inline constexpr int kMinWindowSide = 64;

// Null when `path` does not exist; a damaged file is logged with its name and
// the place of the fault, and ignored.
std::optional<WindowPlacement> loadWindowPlacement(const std::string& path);
// Writes a new file and renames it over the old one. False (logged) on failure.
bool saveWindowPlacement(const std::string& path, const WindowPlacement& placement);

// The placement made to fit the displays' usable areas: its display is the one
// that shows most of the window (else the first one, and the position is
// dropped, so the system centres it); the size is cut to that display and the
// window moved wholly onto it. With no display known only the smallest size
// is enforced.
WindowPlacement fitToDisplays(WindowPlacement placement, const std::vector<ScreenRect>& displays);

}  // namespace engine::render

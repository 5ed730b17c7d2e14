#pragma once
// The interface's generated art: rounded panels with soft shadows, circles and
// white line icons drawn from vector shapes, plus the palette and type scale
// that menus and the HUD share. Everything is white so that an image's colour
// tints it.
//
// Sprite assets by name, made on first use (scene files name them too):
//   "ui/white"           a plain white square
//   "ui/rounded"         rounded rectangle, radius 24, nine-sliced
//   "ui/rounded-small"   radius 12
//   "ui/rounded-shadow"  radius 24 with a soft drop shadow around it
//   "ui/rounded-outline" the edge of "ui/rounded" alone, 5 wide (unchosen options, focus frames)
//   "ui/pill-outline"    the same round a pill, for its focus frame
//   "ui/pill"            radius 48: a 96-high button with round ends
//   "ui/circle", "ui/ring"
//   "ui/vignette"        clear in the middle, white toward the edges (screen overlays)
//   "ui/icon/NAME"       128-pixel line icons, NAME from iconNames()
// Any other Sprite name is a texture asset used whole.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace engine::ui_art {

namespace palette {
inline constexpr Color kNightBlue{0.051f, 0.082f, 0.180f, 0.92f};  // panels over the game
inline constexpr Color kNightBlueDeep{0.027f, 0.043f, 0.102f, 1};  // full-screen backgrounds
inline constexpr Color kPanelLine{0.231f, 0.306f, 0.494f, 1};
inline constexpr Color kPoliceRed{0.902f, 0.153f, 0.200f, 1};
inline constexpr Color kPoliceBlue{0.137f, 0.420f, 0.949f, 1};
inline constexpr Color kGold{1.0f, 0.776f, 0.180f, 1};  // cash and stars
inline constexpr Color kText = Color::white();
inline constexpr Color kTextMuted{0.725f, 0.776f, 0.890f, 1};
inline constexpr Color kSuccess{0.243f, 0.800f, 0.431f, 1};
}  // namespace palette

// Font sizes in canvas units of the 1920x1080 reference.
namespace type_scale {
inline constexpr int kTitle = 96;
inline constexpr int kHeading = 64;
inline constexpr int kBody = 44;
inline constexpr int kCaption = 32;
}  // namespace type_scale

// A generated sprite by its "ui/..." name; null for an unknown name.
AssetRef<Sprite> sprite(const std::string& name);
const std::vector<std::string>& iconNames();

// The generators behind the names.
AssetRef<Sprite> roundedRect(int radius, int shadow);
AssetRef<Sprite> roundedOutline(int radius, float width);
AssetRef<Sprite> circle(int diameter, float ringWidth);  // ringWidth 0: filled
AssetRef<Sprite> vignette(int size);
AssetRef<Sprite> icon(const std::string& name, int size);  // null for an unknown icon

}  // namespace engine::ui_art

#pragma once
// Names of the generated meshes and materials that scene files refer to; the
// game makes each on first use (world_assets.cpp) and the scene generator
// writes the same names.

#include <string>

namespace game::world::asset_names {

// Police car 0..7: "body", "glass", "lamps", "wheel", "lightbar", "hands".
inline std::string police(int car, const char* part) { return "cars/police-" + std::to_string(car) + "/" + part; }
// Civilian cars of shape 0..3 in a traffic paint or a criminal's colour.
inline std::string civilianBody(int shape, bool criminal, int paint) {
    return std::string("cars/") + (criminal ? "criminal-" : "traffic-") + std::to_string(shape) + "-" +
           std::to_string(paint) + "/body";
}
inline std::string civilianWheel(int shape) { return "cars/civil-" + std::to_string(shape) + "/wheel"; }
// The windows and lamps of a civilian shape, whatever its paint.
inline std::string civilianGlass(int shape) { return "cars/civil-" + std::to_string(shape) + "/glass"; }
inline std::string civilianLamps(int shape) { return "cars/civil-" + std::to_string(shape) + "/lamps"; }
inline const char* kDriver = "cars/driver";
// Lenses: "blue", "red", "head", "brake", "amber".
inline std::string lens(const char* colour) { return std::string("cars/lens-") + colour; }

// Materials: "matte", "paint", "chrome", "glass", "window-lit", "lamp-glow",
// "lamp-off", "light-pool", "beacon", "contact-shadow", and self-lit "glow-blue", "glow-red",
// "glow-head", "glow-brake", "glow-amber".
inline std::string material(const char* name) { return std::string("world/") + name; }

}  // namespace game::world::asset_names

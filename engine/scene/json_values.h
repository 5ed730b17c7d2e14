#pragma once
// Plain values of scene files read from JSON: the shapes that object settings
// and component fields take. Each reader says what it expected when it fails.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/registry.h"

namespace engine {

bool readJson(const nlohmann::json& j, std::string& out, std::string& error);
bool readJson(const nlohmann::json& j, bool& out, std::string& error);
bool readJson(const nlohmann::json& j, int& out, std::string& error);
bool readJson(const nlohmann::json& j, float& out, std::string& error);
bool readJson(const nlohmann::json& j, Vec2& out, std::string& error);
bool readJson(const nlohmann::json& j, Vec3& out, std::string& error);
// [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa".
bool readJson(const nlohmann::json& j, Color& out, std::string& error);

// A value of a plain field kind (not a reference, an asset or a list);
// rotations are Euler angles in degrees.
bool readFieldValue(const nlohmann::json& j, FieldKind kind, FieldValue& out, std::string& error);

// "#rrggbb" or "#rrggbbaa" (also used by the scenario language).
bool parseHexColor(std::string_view text, Color& out);

}  // namespace engine

#pragma once
// Field values as the scenario language writes them:
//   int 5, float 0.25, bool true|false, string as is (quoted when it has spaces),
//   vectors (x,y) and (x,y,z), rotations as Euler degrees (x,y,z),
//   colours (r,g,b,a) or #rrggbb / #rrggbbaa, references as the object's path
//   (a component also as Path:Type) or null, assets by their path or null,
//   lists as [a,b,c].
// Expectations compare floats (also inside vectors, rotations and colours)
// within 1e-4; Euler angle fields wrap at 360 degrees.

#include <string>
#include <string_view>

#include "engine/core/registry.h"

namespace engine::scenario {

bool parseInt(std::string_view text, int& out);
bool parseFloat(std::string_view text, float& out);
std::string formatFloat(float value);

// Checks that `text` spells a value of the field's kind; references are looked
// up only when the command runs.
bool checkFieldText(const FieldInfo& field, std::string_view text, std::string& error);

bool setFieldFromText(Component& c, const FieldInfo& field, std::string_view text, std::string& error);

// The field's value as the language writes it (strings in quotes).
std::string fieldText(const Component& c, const FieldInfo& field);
// The expected value as messages show it (strings in quotes).
std::string expectedText(const FieldInfo& field, std::string_view text);

bool fieldEquals(const Component& c, const FieldInfo& field, std::string_view expected);

// Quotes a string with the language's escapes.
std::string quoted(std::string_view text);

}  // namespace engine::scenario

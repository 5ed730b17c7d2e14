#pragma once
// A TARGET of the scenario language: the component a command reads, sets or
// calls.
//   Type            the first such component in the loaded scenes (on an
//                   active object if there is one)
//   Path/To/Obj:Type  that component on the object at the path, active or not
//   #Tag:Type       that component on the first active object with the tag
// An object's transform is the type Transform.

#include <string>
#include <string_view>

#include "engine/core/registry.h"

namespace engine::scenario {

struct Target {
    enum class Kind { Type, Path, Tag };
    Kind kind = Kind::Type;
    std::string where;  // the path or the tag
    const TypeInfo* type = nullptr;
    std::string text;  // as written
};

// Checks the form and that the type is registered.
bool parseTarget(std::string_view text, Target& out, std::string& error);

// The component the target names now; null with `error` saying what is missing.
Component* resolveTarget(const Target& target, std::string& error);

}  // namespace engine::scenario

#pragma once
// Reads a scene file's JSON text into a SceneDocument and checks it against the
// component registry. Touches no engine objects (it runs on the loader thread).

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_document.h"

namespace engine {

// Every fault found is added to `faults` as "FILE: /json/pointer: what is wrong";
// the document is complete only when the result is true (no fault).
[[nodiscard]] bool parseSceneDocument(std::string_view json, const std::string& fileName, SceneDocument& doc,
                                      std::vector<std::string>& faults);

}  // namespace engine

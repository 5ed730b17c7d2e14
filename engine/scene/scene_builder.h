#pragma once
// Makes the objects of a checked SceneDocument in the scene being built
// (main thread; the runtime holds their lifecycle back until the scene is
// complete).

#include <string>
#include <vector>

#include "engine/scene/scene_document.h"

namespace engine {

// Objects and components first, then every field, so references may point
// forward. A field that cannot be set (an asset that does not load) is left
// at its default and reported in `faults`; the rest of the scene is still made.
// With `under`, the file's roots are made below that object instead of at the
// scene's root (below a template, nothing of the file ever wakes).
void buildSceneDocument(const SceneDocument& doc, std::vector<std::string>& faults, GameObject* under = nullptr);

}  // namespace engine

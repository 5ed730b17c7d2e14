#pragma once
// A scene file after parsing and checking: plain data that names registered
// types and fields but holds no engine objects, so it can be made on the
// loader thread. Building turns it into objects on the main thread. Prefab
// instances are already expanded into plain objects here; prefabs used as
// templates are extra roots marked `isTemplate`.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {

struct SceneValue {
    // Transform: the object's transform. FirstAccepted: the first component of
    // the object that the field takes (for reference types the registry cannot
    // name, so the field itself decides when the scene is built).
    // Unresolved: a reference not looked up yet (only while parsing).
    enum class Kind { Plain, Null, Unresolved, Object, Component, Transform, FirstAccepted, Asset };
    Kind kind = Kind::Plain;
    FieldValue plain;       // Plain
    int object = -1;        // Object, Transform, FirstAccepted: index into SceneDocument::objects
    int component = -1;     // Component: index into SceneDocument::components
    std::string text;       // the reference, the prefab or the asset path as written
    std::string pointer;    // where the value stands in the file
    bool toPrefab = false;  // Unresolved: {"prefab": ...} names a template, not an object of the tree
};

struct SceneField {
    const FieldInfo* info = nullptr;
    bool list = false;
    std::vector<SceneValue> values;  // one unless `list`
    std::string pointer;
};

struct SceneComponent {
    const TypeInfo* type = nullptr;
    int object = -1;
    bool enabled = true;
    std::vector<SceneField> fields;  // at most one per field
    std::string pointer;
};

struct SceneObject {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    bool isTemplate = false;  // a template root (GameObject::createTemplate)
    int layer = 0;
    int parent = -1;  // index of the parent; parents come before their children
    Vec3 position;
    Vec3 rotation;  // local Euler angles in degrees
    Vec3 scale = Vec3::one();
    std::vector<int> components;
    std::string pointer;
};

struct SceneDocument {
    std::string fileName;
    std::vector<SceneObject> objects;  // depth first, in file order; templates after the tree
    std::vector<SceneComponent> components;
};

}  // namespace engine

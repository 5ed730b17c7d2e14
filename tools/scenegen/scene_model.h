#pragma once
// The generator's model of a scene file: objects, components, field values,
// prefabs and their instances, written out as the scene format (see
// docs/scene-files.md). Content code builds it with short chained calls:
//
//     Object& hud = scene.root("HudCanvas").layer(5);
//     hud.add("Canvas").set("sortingOrder", 2);
//     hud.instance("ui.IconButton", "PauseBtn").set("Button", "onClickMethods", Json::array({"PauseClick"}));
//
// Mistakes in the content (a component set that is not there, a prefab defined
// twice) stop the generator with a message; field names and references are
// checked afterwards by reading the written file with the game's own loader.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tools/scenegen/json_writer.h"

namespace scenegen {

// Field values.
// {"ref": ...}; null for an empty text. By value, so that std::ref never wins overload resolution.
Json ref(std::string pathOrId);
Json prefabRef(const std::string& prefab);
Json asset(const std::string& path);
Json vec(float x, float y);
Json vec(float x, float y, float z);
Json vec(engine::Vec2 v);
Json vec(engine::Vec3 v);
Json color(engine::Color c);  // "#rrggbbaa"
Json refs(const std::vector<std::string>& paths);
Json strings(const std::vector<std::string>& texts);

class Component {
public:
    explicit Component(std::string type) : type_(std::move(type)) {}
    Component& set(const std::string& field, Json value);
    Component& id(std::string id);
    Component& enabled(bool on);
    const std::string& type() const { return type_; }
    Json toJson() const;

private:
    std::string type_;
    std::string id_;
    bool enabled_ = true;
    Json fields_ = Json::object();
};

class Object {
public:
    enum class Kind { Plain, Instance, Override };
    Object(Kind kind, std::string name, std::string prefab = {});

    Object& tag(std::string tag);
    Object& active(bool active);
    Object& layer(int layer);
    Object& id(std::string id);
    Object& position(engine::Vec3 p);
    Object& rotation(engine::Vec3 eulerDegrees);
    Object& scale(engine::Vec3 s);

    // A component of this object (on an instance: one added to the copy's root).
    Component& add(const std::string& type);
    // Sets a field of the first component of `type`: one added here, or on an
    // instance the prefab's.
    Object& set(const std::string& type, const std::string& field, Json value);
    // A new child; on an instance, a child added under the copy's root.
    Object& child(const std::string& name);
    // A child that is an instance of a prefab.
    Object& instance(const std::string& prefab, const std::string& name);
    // On an instance: the object at `path` inside the copy, to change it.
    Object& inside(const std::string& path);
    // A child made earlier, by its path below this object (plain children only).
    Object& at(const std::string& path);
    // Moves a child made earlier to the front of the children: it draws under
    // its siblings and takes no press from them.
    Object& drawFirst(Object& child);

    // A component of `type` added here.
    bool has(const std::string& type) const;
    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    Json toJson() const;

private:
    Kind kind_;
    std::string name_;
    std::string prefab_;
    std::string id_;
    Json looks_ = Json::object();  // tag, active, layer, position, rotation, scale
    std::vector<Component> components_;
    Json fieldSets_ = Json::object();  // instance and override: type -> field -> value
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> overrides_;
};

class Scene {
public:
    explicit Scene(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    Object& root(const std::string& name);
    Object& rootInstance(const std::string& prefab, const std::string& name);
    // A root made earlier, or an object below one, by path.
    Object& at(const std::string& path);
    // Defines a prefab; its root is named after it unless renamed.
    Object& prefab(const std::string& name);
    // Defines a prefab that is a changed copy of another.
    Object& prefabVariant(const std::string& name, const std::string& base);
    bool hasPrefab(const std::string& name) const;

    Json toJson() const;

private:
    std::string file_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> prefabs_;
};

// Fills a plain object from an object entry of the scene-file format (its
// look, id, components and children), for content that is built elsewhere as
// JSON (tools/worldgen).
void fillFromJson(Object& object, const Json& entry);

// Stops the generator: the content is wrong.
[[noreturn]] void contentError(const std::string& what);

}  // namespace scenegen

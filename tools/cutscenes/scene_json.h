#pragma once
// Building scene files (docs/scene-files.md) in code: objects with their
// transforms, components and children, references and assets.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenegen {

using Json = nlohmann::ordered_json;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

Json vec(Vec3 v);
Json vec2(float x, float y);
Json refTo(const std::string& pathOrId);
Json asset(const std::string& path);

class Node {
public:
    explicit Node(std::string name);

    Node& id(const std::string& id);
    Node& tag(const std::string& tag);
    Node& layer(int layer);
    Node& inactive();
    Node& at(Vec3 position);
    Node& turned(Vec3 eulerDegrees);
    Node& scaled(Vec3 scale);
    // Turns the object so that its forward axis points from its position at `target`.
    Node& aimedAt(Vec3 target);
    Node& component(const std::string& type, Json fields = Json::object(), const std::string& id = "");
    Node& child(Node node);

    const Json& json() const { return json_; }

private:
    Json json_;
    Vec3 position_;
};

// The whole file: the root objects in order.
Json sceneFile(const std::vector<Node>& roots);
// Writes the file with two-space indentation and a final newline.
bool write(const std::string& path, const Json& scene);

}  // namespace scenegen

#pragma once
// Object entries of the scene-file format (docs/scene-files.md) built up in
// code: objects, their components and field values. tools/scenegen takes them
// into the scenes it writes.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace worldgen {

using Json = nlohmann::json;

// Numbers rounded to the millimetre (and the thousandth), so files stay small
// and the same from run to run.
double num(float v);
Json vec(engine::Vec3 v);
Json vec2(engine::Vec2 v);
Json color(engine::Color c);
Json vecList(const std::vector<engine::Vec3>& list);
Json floatList(const std::vector<float>& list);
// References: "#id" or a path from a root of the file.
Json refTo(const std::string& target);
Json assetRef(const std::string& path);

class Node {
public:
    explicit Node(std::string name);
    Node& tag(const std::string& tag);
    Node& active(bool active);
    Node& layer(int layer);
    Node& id(const std::string& id);
    Node& at(engine::Vec3 position, engine::Vec3 eulerDegrees = {}, engine::Vec3 scale = engine::Vec3::one());
    // Adds a component; returns its field object to fill in.
    Json& add(const std::string& type, Json fields = Json::object(), bool enabled = true,
              const std::string& componentId = "");
    Node& child(Node node);
    Node& child(Json node);
    const Json& json() const { return j_; }
    Json release() { return std::move(j_); }

private:
    Json j_;
};

}  // namespace worldgen

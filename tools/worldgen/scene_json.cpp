/*
 * Builds scene entries as JSON: the free functions turn engine values into rounded numbers and
 * arrays, and Node gathers keys, components and children in one JSON object. The setters return
 * the node for chaining, while add returns the new component's fields; release moves the finished
 * object out, which is how a child ends up inside its parent.
 */
#include "tools/worldgen/scene_json.h"

#include <cmath>

namespace worldgen {

double num(float v) {
    // Widening first lets 0.1f come out as 0.1 rather than 0.10000000149.
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

Json vec(engine::Vec3 v) { return Json::array({num(v.x), num(v.y), num(v.z)}); }
Json vec2(engine::Vec2 v) { return Json::array({num(v.x), num(v.y)}); }
Json color(engine::Color c) { return Json::array({num(c.r), num(c.g), num(c.b), num(c.a)}); }

Json vecList(const std::vector<engine::Vec3>& list) {
    Json out = Json::array();
    for (const engine::Vec3& v : list) out.push_back(vec(v));
    return out;
}

Json floatList(const std::vector<float>& list) {
    Json out = Json::array();
    for (float v : list) out.push_back(num(v));
    return out;
}

Json refTo(const std::string& target) { return Json{{"ref", target}}; }
Json assetRef(const std::string& path) { return Json{{"asset", path}}; }

Node::Node(std::string name) { j_["name"] = std::move(name); }

Node& Node::tag(const std::string& tag) {
    j_["tag"] = tag;
    return *this;
}
Node& Node::active(bool active) {
    j_["active"] = active;
    return *this;
}
Node& Node::layer(int layer) {
    j_["layer"] = layer;
    return *this;
}
Node& Node::id(const std::string& id) {
    j_["id"] = id;
    return *this;
}

Node& Node::at(engine::Vec3 p, engine::Vec3 e, engine::Vec3 s) {
    // Default values are left out, and passing a default later does not erase a key written
    // earlier.
    if (p != engine::Vec3{}) j_["position"] = vec(p);
    if (e != engine::Vec3{}) j_["rotation"] = vec(e);
    if (s != engine::Vec3::one()) j_["scale"] = vec(s);
    return *this;
}

Json& Node::add(const std::string& type, Json fields, bool enabled, const std::string& componentId) {
    Json c;
    c["type"] = type;
    if (!enabled) c["enabled"] = false;
    if (!componentId.empty()) c["id"] = componentId;
    c["fields"] = fields.is_null() ? Json::object() : std::move(fields);
    j_["components"].push_back(std::move(c));
    // The reference points into the components array, so fill it in before the next add, which may
    // move the elements.
    return j_["components"].back()["fields"];
}

Node& Node::child(Node node) { return child(node.release()); }

Node& Node::child(Json node) {
    // The first push_back turns the missing entry into an array.
    j_["children"].push_back(std::move(node));
    return *this;
}

}  // namespace worldgen

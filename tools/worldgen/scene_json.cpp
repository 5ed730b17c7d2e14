#include "tools/worldgen/scene_json.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/registry.h"

namespace worldgen {

double num(float v) {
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
    if (p != engine::Vec3{}) j_["position"] = vec(p);
    if (e != engine::Vec3{}) j_["rotation"] = vec(e);
    if (s != engine::Vec3::one()) j_["scale"] = vec(s);
    return *this;
}

Json& Node::add(const std::string& type, Json fields, bool enabled, const std::string& componentId) {
    // A component the game does not have (yet) would make the whole file fail
    // to load: leave it out and say so.
    if (!engine::registry::find(type)) {
        static std::set<std::string> reported;
        if (reported.insert(type).second)
            std::fprintf(stderr, "worldgen: warning: no component type %s; left out\n", type.c_str());
        static Json dropped;
        dropped = Json::object();
        return dropped;
    }
    Json c;
    c["type"] = type;
    if (!enabled) c["enabled"] = false;
    if (!componentId.empty()) c["id"] = componentId;
    c["fields"] = fields.is_null() ? Json::object() : std::move(fields);
    j_["components"].push_back(std::move(c));
    return j_["components"].back()["fields"];
}

Node& Node::child(Node node) { return child(node.release()); }

Node& Node::child(Json node) {
    j_["children"].push_back(std::move(node));
    return *this;
}

namespace {
void writeObject(const Json& object, int depth, std::string& out) {
    Json own = object;
    Json children = Json::array();
    if (own.contains("children")) {
        children = std::move(own["children"]);
        own.erase("children");
    }
    std::string line = own.dump();
    out.append(static_cast<size_t>(depth) * 2, ' ');
    if (children.empty()) {
        out += line;
        return;
    }
    line.pop_back();  // the closing brace: the children come first
    out += line + ",\"children\": [\n";
    for (size_t i = 0; i < children.size(); ++i) {
        writeObject(children[i], depth + 1, out);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += "]}";
}
}  // namespace

std::string sceneText(const Json& scene) {
    std::string out = "{\"objects\": [\n";
    const Json& objects = scene.at("objects");
    for (size_t i = 0; i < objects.size(); ++i) {
        writeObject(objects[i], 1, out);
        out += i + 1 < objects.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

Json sceneFile(std::vector<Json> roots) {
    Json f;
    f["objects"] = Json::array();
    for (Json& r : roots) f["objects"].push_back(std::move(r));
    return f;
}

}  // namespace worldgen

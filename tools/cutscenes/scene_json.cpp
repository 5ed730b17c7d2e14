/*
 * Builds scenes as nested JSON and writes them out as readable text. Each Node setter stores a key
 * in the node's own object and returns the node, so calls chain; a finished node is then copied
 * into its parent or into the root list. Before saving, a copy of the whole tree is rounded, then
 * laid out by a recursive printer that picks one line or several by the shape of each value.
 */
#include "scene_json.h"

#include <cmath>
#include <fstream>

namespace scenegen {
namespace {

// Short, stable numbers in the files: no float noise past four decimals.
double tidy(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    // A tiny negative such as -0.00001 rounds to -0.0, which equals 0 but would print with its
    // sign.
    return r == 0 ? 0.0 : r;
}

void tidyNumbers(Json& j) {
    // Integers and booleans are skipped, so a layer of 3 stays "3" and does not become "3.0".
    if (j.is_number_float()) j = tidy(j.get<double>());
    if (j.is_structured())
        for (auto& child : j) tidyNumbers(child);
}

bool flat(const Json& j) {
    for (const auto& e : j)
        if (e.is_structured()) return false;
    return true;
}

// Two-space indentation, with arrays of plain values (vectors, colours,
// method names) on one line.
void dump(const Json& j, int depth, std::string& out) {
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    if (j.is_array()) {
        if (j.empty() || flat(j)) {
            out += "[";
            for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += inner;
            dump(j[i], depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
        return;
    }
    // An object holding one array or object falls through to the long form below.
    if (j.is_object() && j.size() == 1 && !j.begin()->is_structured()) {
        out += "{" + Json(j.begin().key()).dump() + ": " + j.begin()->dump() + "}";  // {"ref": ...}, {"asset": ...}
        return;
    }
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        size_t i = 0;
        for (const auto& [key, value] : j.items()) {
            out += inner + Json(key).dump() + ": ";
            dump(value, depth + 1, out);
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += pad + "}";
        return;
    }
    // Plain values and the empty object end up here.
    out += j.dump();
}

}  // namespace

Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json vec2(float x, float y) { return Json::array({x, y}); }
Json refTo(const std::string& pathOrId) { return Json{{"ref", pathOrId}}; }
Json asset(const std::string& path) { return Json{{"asset", path}}; }

Node::Node(std::string name) { json_["name"] = std::move(name); }

Node& Node::id(const std::string& id) {
    json_["id"] = id;
    return *this;
}
Node& Node::tag(const std::string& tag) {
    json_["tag"] = tag;
    return *this;
}
Node& Node::layer(int layer) {
    json_["layer"] = layer;
    return *this;
}
Node& Node::inactive() {
    json_["active"] = false;
    return *this;
}
Node& Node::at(Vec3 position) {
    position_ = position;
    json_["position"] = vec(position);
    return *this;
}
Node& Node::turned(Vec3 eulerDegrees) {
    json_["rotation"] = vec(eulerDegrees);
    return *this;
}
Node& Node::scaled(Vec3 scale) {
    json_["scale"] = vec(scale);
    return *this;
}
// Uses the position stored by at(), so call at() first, otherwise the aim is taken from the
// origin. From (0, 0, 0), a target at (1, 0, 0) gives yaw 90, and one at (0, -1, 1) gives pitch
// 45. Replaces any rotation set by turned().
Node& Node::aimedAt(Vec3 target) {
    constexpr float kRad2Deg = 57.29578f;
    const float dx = target.x - position_.x, dy = target.y - position_.y, dz = target.z - position_.z;
    const float yaw = std::atan2(dx, dz) * kRad2Deg;
    const float pitch = -std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * kRad2Deg;  // positive looks down
    return turned({pitch, yaw, 0});
}
Node& Node::component(const std::string& type, Json fields, const std::string& id) {
    Json c;
    c["type"] = type;
    if (!id.empty()) c["id"] = id;
    if (!fields.empty()) c["fields"] = std::move(fields);
    // The first push_back turns the still null value into an array, so a node without components
    // has no such key.
    json_["components"].push_back(std::move(c));
    return *this;
}
Node& Node::child(Node node) {
    // The child is copied as it is now; later changes to the original do not reach the parent.
    json_["children"].push_back(node.json());
    return *this;
}

Json sceneFile(const std::vector<Node>& roots) {
    Json objects = Json::array();
    for (const Node& n : roots) objects.push_back(n.json());
    return Json{{"objects", std::move(objects)}};
}

bool write(const std::string& path, const Json& scene) {
    Json tidied = scene;
    tidyNumbers(tidied);
    std::string text;
    dump(tidied, 0, text);
    std::ofstream out(path, std::ios::binary);
    out << text << "\n";
    return static_cast<bool>(out);
}

}  // namespace scenegen

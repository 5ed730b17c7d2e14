/*
 * Builds a scene in memory as a tree of objects with components, then turns it into JSON. Builder
 * calls add to the tree and return the new part for further settings; toJson later walks it from
 * the roots and prefabs down. fillFromJson goes the other way and replays a JSON entry through the
 * same setters. Links between objects are stored as path strings and are not resolved here, so a
 * wrong path goes unnoticed at this stage. Mistakes that are detected end the program through
 * contentError.
 */
#include "tools/scenegen/scene_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace scenegen {

// Must not return: lookups such as Object::at end with this call and have no value to give back
// after it.
void contentError(const std::string& what) {
    std::fprintf(stderr, "scenegen: %s\n", what.c_str());
    std::exit(1);
}

// An empty path becomes null, so an unset link can be passed straight through.
Json ref(std::string pathOrId) { return pathOrId.empty() ? Json(nullptr) : Json{{"ref", pathOrId}}; }
Json prefabRef(const std::string& prefab) { return Json{{"prefab", prefab}}; }
Json asset(const std::string& path) { return Json{{"asset", path}}; }
Json vec(float x, float y) { return Json::array({x, y}); }
Json vec(float x, float y, float z) { return Json::array({x, y, z}); }
Json vec(engine::Vec2 v) { return vec(v.x, v.y); }
Json vec(engine::Vec3 v) { return vec(v.x, v.y, v.z); }

// Each channel is clamped to 0..1 and rounded to the nearest of 0..255, so {0.23, 0.35, 0.6, 1}
// gives "#3b5999ff". Without the clamp, a channel above 1 could print more than two digits.
Json color(engine::Color c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Order is kept and an empty path still takes a slot, as null, so positions in the result match
// those in `paths`.
Json refs(const std::vector<std::string>& paths) {
    Json out = Json::array();
    for (const auto& p : paths) out.push_back(ref(p));
    return out;
}

Json strings(const std::vector<std::string>& texts) {
    Json out = Json::array();
    for (const auto& t : texts) out.push_back(t);
    return out;
}

// --- Component ------------------------------------------------------------------

Component& Component::set(const std::string& field, Json value) {
    // Setting the same field again replaces the earlier value.
    fields_[field] = std::move(value);
    return *this;
}

Component& Component::id(std::string id) {
    id_ = std::move(id);
    return *this;
}

Component& Component::enabled(bool on) {
    enabled_ = on;
    return *this;
}

// Writes only what departs from the plain case: no id, no "enabled" and no "fields" means an
// enabled component without settings of its own.
Json Component::toJson() const {
    Json j = {{"type", type_}};
    if (!id_.empty()) j["id"] = id_;
    if (!enabled_) j["enabled"] = false;
    if (!fields_.empty()) j["fields"] = fields_;
    return j;
}

// --- Object ---------------------------------------------------------------------

Object::Object(Kind kind, std::string name, std::string prefab)
    : kind_(kind), name_(std::move(name)), prefab_(std::move(prefab)) {}

Object& Object::tag(std::string tag) {
    looks_["tag"] = std::move(tag);
    return *this;
}
Object& Object::active(bool active) {
    looks_["active"] = active;
    return *this;
}
Object& Object::layer(int layer) {
    looks_["layer"] = layer;
    return *this;
}
Object& Object::id(std::string id) {
    if (kind_ == Kind::Override) contentError("an override cannot give an id: " + name_);
    id_ = std::move(id);
    return *this;
}
Object& Object::position(engine::Vec3 p) {
    looks_["position"] = vec(p);
    return *this;
}
Object& Object::rotation(engine::Vec3 e) {
    looks_["rotation"] = vec(e);
    return *this;
}
Object& Object::scale(engine::Vec3 s) {
    looks_["scale"] = vec(s);
    return *this;
}

// Does not check for a component of the same type. Object::set reaches just the first of a type,
// so a second one has to be set through the reference returned here.
Component& Object::add(const std::string& type) { return components_.emplace_back(type); }

bool Object::has(const std::string& type) const {
    for (const Component& c : components_)
        if (c.type() == type) return true;
    return false;
}

// A plain object must have the component added before its fields are set. An instance or override
// may get the component from its prefab, which is not looked at here, so the value is kept by type
// and field and written under "fields". A misspelt type on an instance therefore raises no error
// here.
Object& Object::set(const std::string& type, const std::string& field, Json value) {
    for (Component& c : components_) {
        if (c.type() != type) continue;
        c.set(field, std::move(value));
        return *this;
    }
    if (kind_ == Kind::Plain) contentError("\"" + name_ + "\" has no " + type + " to set " + field + " on");
    fieldSets_[type][field] = std::move(value);
    return *this;
}

// Names are not checked for duplicates; at() finds the earliest child of a name.
Object& Object::child(const std::string& name) {
    return *children_.emplace_back(std::make_unique<Object>(Kind::Plain, name));
}

Object& Object::instance(const std::string& prefab, const std::string& name) {
    return *children_.emplace_back(std::make_unique<Object>(Kind::Instance, name, prefab));
}

// Repeated calls with one path return the same override, so changes made in several places gather
// in a single entry. The path is not checked against the prefab.
Object& Object::inside(const std::string& path) {
    if (kind_ != Kind::Instance) contentError("\"" + name_ + "\" is not a prefab instance; inside(" + path + ")");
    for (auto& [p, o] : overrides_)
        if (p == path) return *o;
    return *overrides_.emplace_back(path, std::make_unique<Object>(Kind::Override, path)).second;
}

// Takes one name per level: "A/B" finds child A, then asks it for "B". The first child with a
// matching name decides, without trying a later namesake if the rest of the path fails. Children
// inside a prefab or an override are not searched.
Object& Object::at(const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != first) continue;
        return slash == std::string::npos ? *c : c->at(path.substr(slash + 1));
    }
    contentError("no child \"" + path + "\" below \"" + name_ + "\"");
}

// Moves the child to the front and keeps the others in order: A, B, C with C chosen becomes C, A,
// B. Only the owning pointers move, so references to the objects stay valid.
Object& Object::drawFirst(Object& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) contentError("\"" + child.name_ + "\" is not a child of \"" + name_ + "\"");
    std::rotate(children_.begin(), it, it + 1);
    return child;
}

// An override carries no name of its own, because its path is already the key in the instance's
// "overrides" map.
Json Object::toJson() const {
    Json j = looks_;
    if (kind_ != Kind::Override) j["name"] = name_;
    if (kind_ == Kind::Instance) j["prefab"] = prefab_;
    if (!id_.empty()) j["id"] = id_;
    if (!components_.empty()) {
        Json list = Json::array();
        for (const Component& c : components_) list.push_back(c.toJson());
        j["components"] = std::move(list);
    }
    if (!fieldSets_.empty()) j["fields"] = fieldSets_;
    if (!children_.empty()) {
        Json list = Json::array();
        for (const auto& c : children_) list.push_back(c->toJson());
        j["children"] = std::move(list);
    }
    if (!overrides_.empty()) {
        Json map = Json::object();
        for (const auto& [path, o] : overrides_) map[path] = o->toJson();
        j["overrides"] = std::move(map);
    }
    return j;
}

// Adds to `o` rather than resetting it: filling twice overwrites the position or tag but doubles
// the components and children. The caller creates `o` with its name, which is why "name" is
// skipped.
void fillFromJson(Object& o, const Json& e) {
    auto v3 = [](const Json& a) {
        return engine::Vec3{a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()};
    };
    for (const auto& [key, value] : e.items()) {
        if (key == "name" || key == "children" || key == "components") continue;
        if (key == "tag")
            o.tag(value.get<std::string>());
        else if (key == "active")
            o.active(value.get<bool>());
        else if (key == "layer")
            o.layer(value.get<int>());
        else if (key == "id")
            o.id(value.get<std::string>());
        else if (key == "position")
            o.position(v3(value));
        else if (key == "rotation")
            o.rotation(v3(value));
        else if (key == "scale")
            o.scale(v3(value));
        else
            contentError("\"" + o.name() + "\": an object entry cannot say \"" + key + "\" here");
    }
    if (e.contains("components"))
        for (const Json& c : e.at("components")) {
            Component& comp = o.add(c.at("type").get<std::string>());
            if (c.contains("id")) comp.id(c.at("id").get<std::string>());
            if (c.contains("enabled")) comp.enabled(c.at("enabled").get<bool>());
            if (c.contains("fields"))
                for (const auto& [field, value] : c.at("fields").items()) comp.set(field, value);
        }
    // Each child is created as a plain object under its own name, then filled the same way down to
    // the leaves.
    if (e.contains("children"))
        for (const Json& child : e.at("children")) fillFromJson(o.child(child.at("name").get<std::string>()), child);
}

// --- Scene ----------------------------------------------------------------------

Object& Scene::root(const std::string& name) {
    return *roots_.emplace_back(std::make_unique<Object>(Object::Kind::Plain, name));
}

Object& Scene::rootInstance(const std::string& prefab, const std::string& name) {
    return *roots_.emplace_back(std::make_unique<Object>(Object::Kind::Instance, name, prefab));
}

// Picks the first root of that name and leaves the rest of the path to Object::at, which reports a
// failure further down.
Object& Scene::at(const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        return slash == std::string::npos ? *r : r->at(path.substr(slash + 1));
    }
    contentError(file_ + ": no root \"" + first + "\"");
}

// Prefabs and variants share one set of names, since toJson writes both into a single map where a
// repeat would overwrite the earlier one.
Object& Scene::prefab(const std::string& name) {
    if (hasPrefab(name)) contentError(file_ + ": the prefab \"" + name + "\" is defined twice");
    return *prefabs_.emplace_back(name, std::make_unique<Object>(Object::Kind::Plain, name)).second;
}

// A variant is an instance of its base, so inside() works on it and its field changes are recorded
// as for other instances. The base's existence is not checked here.
Object& Scene::prefabVariant(const std::string& name, const std::string& base) {
    if (hasPrefab(name)) contentError(file_ + ": the prefab \"" + name + "\" is defined twice");
    return *prefabs_.emplace_back(name, std::make_unique<Object>(Object::Kind::Instance, name, base)).second;
}

bool Scene::hasPrefab(const std::string& name) const {
    for (const auto& [n, o] : prefabs_)
        if (n == name) return true;
    return false;
}

// "objects" is written even when empty, while "prefabs" appears only if one was defined.
Json Scene::toJson() const {
    Json j = Json::object();
    Json objects = Json::array();
    for (const auto& r : roots_) objects.push_back(r->toJson());
    j["objects"] = std::move(objects);
    if (!prefabs_.empty()) {
        Json map = Json::object();
        for (const auto& [name, o] : prefabs_) map[name] = o->toJson();
        j["prefabs"] = std::move(map);
    }
    return j;
}

}  // namespace scenegen

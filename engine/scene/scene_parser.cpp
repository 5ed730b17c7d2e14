#include "engine/scene/scene_parser.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene/json_values.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// One step of a JSON pointer, escaped as RFC 6901 asks.
std::string pointerStep(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
std::string pointerStep(size_t index) {
    std::string out = "/";  // not "/" + to_string(): GCC 12 warns wrongly (-Wrestrict) on that
    return out += std::to_string(index);
}

class Parser {
public:
    Parser(const std::string& fileName, SceneDocument& doc, std::vector<std::string>& faults)
        : file_(fileName), doc_(doc), faults_(faults) {}

    void parseRoot(const Json& root) {
        if (!root.is_object()) return fault("", "a scene file is a JSON object with a list \"objects\"");
        checkKeys(root, "", {"objects"});
        auto it = root.find("objects");
        if (it == root.end()) return fault("", "missing \"objects\"");
        if (!it->is_array()) return fault("/objects", "\"objects\" must be a list");
        for (size_t i = 0; i < it->size(); ++i) parseObject((*it)[i], "/objects" + pointerStep(i), -1, "");
        resolveReferences();
    }

private:
    struct PendingRef {
        size_t component, field, value;
    };

    void fault(const std::string& pointer, const std::string& what) {
        faults_.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }

    void checkKeys(const Json& j, const std::string& ptr, std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) fault(ptr + pointerStep(it.key()), "unknown key \"" + it.key() + "\"");
        }
    }

    template <class T>
    bool member(const Json& j, const char* key, const std::string& ptr, T& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        std::string err;
        if (!readJson(*it, out, err)) {
            fault(ptr + pointerStep(key), err);
            return false;
        }
        return true;
    }

    void parseObject(const Json& j, const std::string& ptr, int parent, const std::string& parentPath) {
        if (!j.is_object()) return fault(ptr, "an object must be a JSON object");
        checkKeys(j, ptr,
                  {"name", "tag", "active", "layer", "id", "position", "rotation", "scale", "components", "children"});
        SceneObject o;
        o.parent = parent;
        o.pointer = ptr;
        if (!j.contains("name")) fault(ptr, "missing \"name\"");
        member(j, "name", ptr, o.name);
        member(j, "tag", ptr, o.tag);
        member(j, "active", ptr, o.active);
        if (member(j, "layer", ptr, o.layer) && (o.layer < 0 || o.layer > 31))
            fault(ptr + "/layer", "a layer is 0..31");
        member(j, "position", ptr, o.position);
        member(j, "rotation", ptr, o.rotation);
        member(j, "scale", ptr, o.scale);
        const int index = static_cast<int>(doc_.objects.size());
        std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
        objectByPath_.emplace(path, index);  // the first of equal names wins, as find does
        std::string id;
        if (member(j, "id", ptr, id)) addId(id, ptr + "/id", index, true);
        doc_.objects.push_back(std::move(o));

        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array())
                fault(ptr + "/components", "\"components\" must be a list");
            else
                for (size_t i = 0; i < it->size(); ++i)
                    parseComponent((*it)[i], ptr + "/components" + pointerStep(i), index);
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array())
                fault(ptr + "/children", "\"children\" must be a list");
            else
                for (size_t i = 0; i < it->size(); ++i)
                    parseObject((*it)[i], ptr + "/children" + pointerStep(i), index, path);
        }
    }

    void addId(const std::string& id, const std::string& ptr, int index, bool isObject) {
        if (id.empty()) return fault(ptr, "an id must not be empty");
        if (objectById_.count(id) || componentById_.count(id)) return fault(ptr, "the id \"" + id + "\" is used twice");
        (isObject ? objectById_ : componentById_)[id] = index;
    }

    void parseComponent(const Json& j, const std::string& ptr, int object) {
        if (!j.is_object()) return fault(ptr, "a component must be a JSON object");
        checkKeys(j, ptr, {"type", "enabled", "id", "fields"});
        std::string typeName;
        if (!j.contains("type")) return fault(ptr, "missing \"type\"");
        if (!member(j, "type", ptr, typeName)) return;
        const TypeInfo* type = registry::find(typeName);
        if (!type) return fault(ptr + "/type", "unknown component type \"" + typeName + "\"");
        if (typeName == "Transform")
            return fault(ptr + "/type", "the transform is given by the object's position, rotation and scale");
        if (!type->create) return fault(ptr + "/type", "\"" + typeName + "\" cannot be created from a scene file");

        SceneComponent c;
        c.type = type;
        c.object = object;
        c.pointer = ptr;
        member(j, "enabled", ptr, c.enabled);
        const size_t index = doc_.components.size();
        std::string id;
        if (member(j, "id", ptr, id)) addId(id, ptr + "/id", static_cast<int>(index), false);
        doc_.objects[static_cast<size_t>(object)].components.push_back(static_cast<int>(index));
        doc_.components.push_back(std::move(c));

        auto it = j.find("fields");
        if (it == j.end()) return;
        if (!it->is_object()) return fault(ptr + "/fields", "\"fields\" must be a JSON object");
        for (auto f = it->begin(); f != it->end(); ++f) parseField(index, f.key(), f.value(), ptr + "/fields");
    }

    void parseField(size_t component, const std::string& name, const Json& j, const std::string& fieldsPtr) {
        const std::string ptr = fieldsPtr + pointerStep(name);
        const TypeInfo& type = *doc_.components[component].type;
        const FieldInfo* info = type.findField(name);
        if (!info) return fault(ptr, type.name + " has no field \"" + name + "\"");
        if (!info->persistent)
            return fault(ptr, "the field \"" + name + "\" of " + type.name + " is not stored in scenes");
        SceneField f;
        f.info = info;
        f.list = info->kind == FieldKind::List;
        f.pointer = ptr;
        auto& fields = doc_.components[component].fields;
        const size_t fieldIndex = fields.size();
        if (f.list) {
            if (!j.is_array()) return fault(ptr, "expected a list of " + std::string(fieldKindName(info->elementKind)));
            for (size_t i = 0; i < j.size(); ++i) f.values.push_back(parseValue(j[i], *info, ptr + pointerStep(i)));
        } else {
            f.values.push_back(parseValue(j, *info, ptr));
        }
        for (size_t i = 0; i < f.values.size(); ++i)
            if (f.values[i].kind == SceneValue::Kind::Unresolved) refs_.push_back({component, fieldIndex, i});
        fields.push_back(std::move(f));
    }

    // References are resolved once the whole file is read, so that they can
    // point forward.
    SceneValue parseValue(const Json& j, const FieldInfo& info, const std::string& ptr) {
        SceneValue v;
        v.pointer = ptr;
        const FieldKind kind = info.valueKind();
        std::string err;
        if (kind == FieldKind::Object || kind == FieldKind::Component || kind == FieldKind::Asset) {
            const char* key = kind == FieldKind::Asset ? "asset" : "ref";
            if (j.is_null()) {
                v.kind = SceneValue::Kind::Null;
            } else if (!j.is_object() || j.size() != 1 || !j.contains(key) || !j[key].is_string()) {
                fault(ptr, kind == FieldKind::Asset ? "expected {\"asset\": \"path\"} or null"
                                                    : "expected {\"ref\": \"path or #id\"} or null");
            } else {
                v.kind = kind == FieldKind::Asset ? SceneValue::Kind::Asset : SceneValue::Kind::Unresolved;
                v.text = j[key].get<std::string>();
            }
            return v;
        }
        if (!readFieldValue(j, kind, v.plain, err)) fault(ptr, err);
        return v;
    }

    void resolveReferences() {
        for (const PendingRef& r : refs_) {
            SceneField& f = doc_.components[r.component].fields[r.field];
            SceneValue& v = f.values[r.value];
            resolve(v.text, *f.info, v);
        }
    }

    void resolve(const std::string& text, const FieldInfo& info, SceneValue& v) {
        const bool wantsObject = info.valueKind() == FieldKind::Object;
        if (text.empty()) return fault(v.pointer, "an empty reference; write null for none");
        if (text[0] == '#') {
            std::string id = text.substr(1);
            if (auto o = objectById_.find(id); o != objectById_.end()) {
                if (wantsObject) return setObject(v, o->second);
                return firstComponentOf(o->second, info, v, text);
            }
            if (auto c = componentById_.find(id); c != componentById_.end()) {
                if (wantsObject)
                    return fault(v.pointer, "\"" + text + "\" names a component; the field takes an object");
                return setComponent(v, c->second, info);
            }
            return fault(v.pointer, "no object or component with the id \"" + id + "\" in this file");
        }
        if (auto o = objectByPath_.find(text); o != objectByPath_.end()) {
            if (wantsObject) return setObject(v, o->second);
            return firstComponentOf(o->second, info, v, text);
        }
        size_t colon = text.rfind(':');
        if (wantsObject || colon == std::string::npos)
            return fault(v.pointer, "no object at the path \"" + text + "\" in this file");
        std::string path = text.substr(0, colon), typeName = text.substr(colon + 1);
        auto o = objectByPath_.find(path);
        if (o == objectByPath_.end()) return fault(v.pointer, "no object at the path \"" + path + "\" in this file");
        if (typeName == "Transform") return setTransform(v, o->second, info);
        for (int c : doc_.objects[static_cast<size_t>(o->second)].components)
            if (doc_.components[static_cast<size_t>(c)].type->isA(typeName)) return setComponent(v, c, info);
        fault(v.pointer, "\"" + path + "\" has no " + typeName + " component");
    }

    void setObject(SceneValue& v, int object) {
        v.kind = SceneValue::Kind::Object;
        v.object = object;
    }

    void setTransform(SceneValue& v, int object, const FieldInfo& info) {
        const std::string wanted = info.refTypeName();
        if (wanted != "Transform" && wanted != "Component") return fault(v.pointer, "a Transform is not a " + wanted);
        v.kind = SceneValue::Kind::Transform;
        v.object = object;
    }

    void setComponent(SceneValue& v, int component, const FieldInfo& info) {
        const std::string wanted = info.refTypeName();
        const TypeInfo& type = *doc_.components[static_cast<size_t>(component)].type;
        if (wanted != "Component" && !type.isA(wanted)) return fault(v.pointer, type.name + " is not a " + wanted);
        v.kind = SceneValue::Kind::Component;
        v.component = component;
    }

    // The first component of the field's type on the object.
    void firstComponentOf(int object, const FieldInfo& info, SceneValue& v, const std::string& text) {
        const std::string wanted = info.refTypeName();
        if (wanted == "Transform") return setTransform(v, object, info);
        if (wanted == "Component") {
            v.kind = SceneValue::Kind::FirstAccepted;
            v.object = object;
            return;
        }
        for (int c : doc_.objects[static_cast<size_t>(object)].components)
            if (doc_.components[static_cast<size_t>(c)].type->isA(wanted)) return setComponent(v, c, info);
        fault(v.pointer, "\"" + text + "\" has no " + wanted + " component");
    }

    const std::string& file_;
    SceneDocument& doc_;
    std::vector<std::string>& faults_;
    std::vector<PendingRef> refs_;
    std::map<std::string, int, std::less<>> objectByPath_, objectById_, componentById_;
};

}  // namespace

bool parseSceneDocument(std::string_view json, const std::string& fileName, SceneDocument& doc,
                        std::vector<std::string>& faults) {
    const size_t before = faults.size();
    doc = SceneDocument{};
    doc.fileName = fileName;
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string what = e.what();
        if (size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        faults.push_back(fileName + ": not JSON: " + what);
        return false;
    }
    Parser(fileName, doc, faults).parseRoot(root);
    return faults.size() == before;
}

}  // namespace engine

/*
 * Checks scene JSON and flattens it into a SceneDocument: nested objects and uses of prefabs
 * become lists linked by index. The Parser walks the objects, files their paths and ids in scopes
 * and queues references; it then works through the queue, making templates for prefabs that
 * references name. Prefabs still unused are made into templates as well, and last the overridden
 * field values are dropped. Faults are collected while reading goes on where it can, so the
 * document is fit to build only if none were added.
 */
#include "engine/scene/scene_parser.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/json_values.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Bounds that keep a hostile or broken file from exhausting the stack or the
// memory: nesting of objects (prefabs expanded), objects made, faults kept.
constexpr int kMaxDepth = 64;
// Prefabs can multiply: if each of 20 prefabs holds two instances of the next, a short file asks
// for over a million objects.
constexpr size_t kMaxObjects = 200000;
// Counts the characters of the stored paths, 32 MiB in total. A path repeats the names of its
// ancestors, so long names in deep trees outgrow the object count.
constexpr size_t kMaxPathBytes = 32u << 20;
constexpr size_t kMaxFaults = 1000;

// One step of a JSON pointer, escaped as RFC 6901 asks.
std::string pointerStep(std::string_view key) {
    // Escaping "~" as well keeps keys apart: "a/b" becomes "/a~1b", while a key "a~1b" becomes
    // "/a~01b".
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

// A child's path below a parent's path; "." is the root of a prefab instance.
std::string joinPath(const std::string& parent, const std::string& name) {
    // "Arm" below "Body" gives "Body/Arm"; below a root's empty path or "." it stays "Arm".
    if (parent.empty() || parent == ".") return name;
    std::string out = parent;
    return out.append("/").append(name);
}

// Where references and ids written in one part of the file are looked up: the
// file itself (paths from its roots) or one prefab instance (paths from the
// instance's root, which is "."; ids of the prefab).
struct Scope {
    // The values are indices into the document's objects or components. Ids of both kinds share
    // one set of names, which addId enforces.
    std::map<std::string, int, std::less<>> objectByPath, objectById, componentById;
    std::string prefab;  // empty for the file
};

// Where an object entry is being read.
struct Place {
    // -1 for a root of the file or of a template.
    int parent = -1;
    bool templateRoot = false;
    std::vector<std::pair<Scope*, std::string>> parentPaths;  // the parent's path in each scope that sees it
    std::vector<Scope*> rootOf;                               // scopes whose root this object is
    Scope* scope = nullptr;                                   // where what the entry says is looked up
    int depth = 0;
};

constexpr std::initializer_list<const char*> kObjectKeys = {"name",     "tag",      "active", "layer",      "id",
                                                            "position", "rotation", "scale",  "components", "children"};
constexpr std::initializer_list<const char*> kInstanceKeys = {"prefab",     "name",     "id",       "tag",   "active",
                                                              "layer",      "position", "rotation", "scale", "fields",
                                                              "components", "children", "overrides"};
// An override has no "name" or "id": the object's paths are filed by the time it is read, and a
// new name would not match them.
constexpr std::initializer_list<const char*> kOverrideKeys = {"tag",   "active", "layer",      "position", "rotation",
                                                              "scale", "fields", "components", "children"};

// Meant for one parseRoot call. It keeps references to the caller's file name, document and fault
// list, and pointers into the JSON tree, so these have to stay alive and in place while it works.
class Parser {
public:
    Parser(const std::string& fileName, SceneDocument& doc, std::vector<std::string>& faults)
        : file_(fileName), doc_(doc), faults_(faults) {}

    void parseRoot(const Json& root) {
        if (!root.is_object()) return fault("", "a scene file is a JSON object with a list \"objects\"");
        checkKeys(root, "", {"objects", "prefabs"});
        fileScope_ = &scopes_.emplace_back();
        // Prefabs are gathered before the objects, because an entry may use one at once. Their
        // definitions are parsed only where they are used, anew for each instance.
        if (auto p = root.find("prefabs"); p != root.end()) {
            if (!p->is_object())
                fault("/prefabs", "\"prefabs\" must be a JSON object of named objects");
            else
                for (auto it = p->begin(); it != p->end(); ++it) prefabs_[it.key()] = &it.value();
        }
        auto it = root.find("objects");
        if (it == root.end()) return fault("", "missing \"objects\"");
        if (!it->is_array()) return fault("/objects", "\"objects\" must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            Place place;
            place.parentPaths = {{fileScope_, ""}};
            place.scope = fileScope_;
            // The prefabs being expanded around the current entry, outermost first; parseInstance
            // uses it to find cycles.
            std::vector<std::string> stack;
            parseEntry((*it)[i], "/objects" + pointerStep(i), place, nullptr, stack);
        }
        // Comes before the search for unused prefabs, since resolving a {"prefab": ...} reference
        // makes a template and marks that prefab as used.
        resolveReferences();
        // A prefab that nothing uses is still checked (as a template).
        for (const auto& [name, def] : prefabs_)
            if (!used_.count(name)) templateOf(name);
        // The templates just made may have queued references of their own.
        resolveReferences();
        // Has to come last: queued references find their field by its position, which dropping
        // fields would shift.
        dropOverriddenFields();
    }

private:
    // Positions instead of pointers, because the vectors they lead into still grow while
    // references wait.
    struct PendingRef {
        size_t component, field, value;
        Scope* scope;
    };

    void fault(const std::string& pointer, const std::string& what) {
        // Faults past the limit are dropped, but the parse still fails because of those already
        // kept.
        if (faults_.size() >= kMaxFaults) return;
        std::string f = file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what;
        // A fault inside a prefab would repeat for every instance of it.
        if (seenFaults_.insert(f).second) faults_.push_back(std::move(f));
    }

    // An unknown key is a fault rather than ignored, so a misspelt "postion" does not pass
    // unnoticed; the other keys are still read.
    void checkKeys(const Json& j, const std::string& ptr, std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) fault(ptr + pointerStep(it.key()), "unknown key \"" + it.key() + "\"");
        }
    }

    // False both when the key is missing and when its value is wrong, but only the wrong value
    // adds a fault. `out` is unchanged in both cases, so a default or a prefab's value survives.
    // Callers that require a key test for it themselves.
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

    // The keys an object entry and an override share: they change the object.
    void readLooks(const Json& j, const std::string& ptr, SceneObject& o) {
        // A key that is absent leaves the object's value alone. That is what lets an instance or
        // override change the position of a prefab's object, say, and keep its tag.
        member(j, "tag", ptr, o.tag);
        member(j, "active", ptr, o.active);
        // The range is tested only if this entry gives a layer, so a bad layer from the prefab is
        // not blamed on the instance too.
        if (member(j, "layer", ptr, o.layer) && (o.layer < 0 || o.layer > 31))
            fault(ptr + "/layer", "a layer is 0..31");
        member(j, "position", ptr, o.position);
        member(j, "rotation", ptr, o.rotation);
        member(j, "scale", ptr, o.scale);
    }

    bool roomFor(const std::string& ptr, int depth) {
        // The outermost entry has depth 0, so depth 64 still passes. An instance uses up one level
        // for itself and one for its definition.
        if (depth > kMaxDepth) {
            fault(ptr, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
            return false;
        }
        // Nothing here shrinks again, so once full, each later entry is refused too. The object
        // that takes the paths over their limit is kept; the next one is refused.
        if (full_ || doc_.objects.size() >= kMaxObjects || pathBytes_ > kMaxPathBytes) {
            full_ = true;
            fault(ptr,
                  "the scene grows past " + std::to_string(kMaxObjects) + " objects (or their names grow too long)");
            return false;
        }
        return true;
    }

    // An object entry or a prefab instance; the index of the object made, or -1.
    int parseEntry(const Json& j, const std::string& ptr, const Place& place, const std::string* forcedName,
                   std::vector<std::string>& stack) {
        if (!j.is_object()) {
            fault(ptr, "an object must be a JSON object");
            return -1;
        }
        // Tested ahead of the prefab branch, so instances count towards the depth before their
        // definition is opened.
        if (!roomFor(ptr, place.depth)) return -1;
        if (j.contains("prefab")) return parseInstance(j, ptr, place, forcedName, stack);
        checkKeys(j, ptr, kObjectKeys);
        SceneObject o;
        o.parent = place.parent;
        o.isTemplate = place.templateRoot;
        o.pointer = ptr;
        // A forced name comes from the instance, or from the prefab's own name; the entry's "name"
        // is then not read at all.
        if (forcedName)
            o.name = *forcedName;
        else if (!j.contains("name"))
            fault(ptr, "missing \"name\"");
        else
            member(j, "name", ptr, o.name);
        readLooks(j, ptr, o);
        // Added before its components and children are read: they need its index, and parents must
        // stand before their children in the document.
        const int index = addObject(std::move(o), place);
        std::string id;
        if (member(j, "id", ptr, id)) addId(*place.scope, id, ptr + "/id", index, true);
        parseComponents(j, ptr, index, *place.scope);
        parseChildren(j, ptr, index, *place.scope, place.depth, stack);
        return index;
    }

    // Files the object under one path for each scope that sees it. A child "Wheel" of an instance
    // "Car" at the top of the file is "Car/Wheel" in the file's scope and "Wheel" in the
    // instance's; the instance's root is "Car" in the first and "." in the second. The paths are
    // kept by object index, for the object's children to build on.
    int addObject(SceneObject o, const Place& place) {
        const int index = static_cast<int>(doc_.objects.size());
        std::vector<std::pair<Scope*, std::string>> paths;
        for (const auto& [scope, parentPath] : place.parentPaths)
            paths.emplace_back(scope, joinPath(parentPath, o.name));
        for (Scope* s : place.rootOf) paths.emplace_back(s, ".");
        for (const auto& [scope, path] : paths) {
            pathBytes_ += path.size();
            scope->objectByPath.emplace(path, index);  // the first of equal names wins, as find does
        }
        // Both lists grow together, so the same index serves an object and its paths.
        doc_.objects.push_back(std::move(o));
        objectPaths_.push_back(std::move(paths));
        return index;
    }

    void parseComponents(const Json& j, const std::string& ptr, int object, Scope& scope) {
        auto it = j.find("components");
        if (it == j.end()) return;
        if (!it->is_array()) return fault(ptr + "/components", "\"components\" must be a list");
        for (size_t i = 0; i < it->size(); ++i)
            parseComponent((*it)[i], ptr + "/components" + pointerStep(i), object, scope);
    }

    void parseChildren(const Json& j, const std::string& ptr, int object, Scope& scope, int depth,
                       std::vector<std::string>& stack) {
        auto it = j.find("children");
        if (it == j.end()) return;
        if (!it->is_array()) return fault(ptr + "/children", "\"children\" must be a list");
        Place child;
        child.parent = object;
        // A copy, because reading the children appends to objectPaths_ and may move its elements.
        child.parentPaths = objectPaths_[static_cast<size_t>(object)];
        // The scope of the text, which need not be the parent's own: a child added at an instance
        // looks up its references in the scope where the instance is written.
        child.scope = &scope;
        child.depth = depth + 1;
        for (size_t i = 0; i < it->size(); ++i)
            parseEntry((*it)[i], ptr + "/children" + pointerStep(i), child, nullptr, stack);
    }

    // {"prefab": NAME, ...}: the prefab's objects, then what the entry changes.
    int parseInstance(const Json& j, const std::string& ptr, const Place& place, const std::string* forcedName,
                      std::vector<std::string>& stack) {
        checkKeys(j, ptr, kInstanceKeys);
        std::string prefab;
        // parseEntry has seen the key, so false here means that its value is not a string.
        if (!member(j, "prefab", ptr, prefab)) return -1;
        auto def = prefabs_.find(prefab);
        if (def == prefabs_.end()) {
            fault(ptr + "/prefab", "no prefab \"" + prefab + "\" in this file");
            return -1;
        }
        // The stack holds only prefabs still being expanded, so two instances side by side are
        // fine and a cycle is refused. If A holds B and B holds A, the message ends in "A > B >
        // A".
        if (std::find(stack.begin(), stack.end(), prefab) != stack.end()) {
            std::string chain;
            for (const std::string& s : stack) chain += s + " > ";
            fault(ptr + "/prefab", "the prefab \"" + prefab + "\" contains itself: " + chain + prefab);
            return -1;
        }
        used_.insert(prefab);
        std::string name;
        // A name forced from outside wins over this one. With neither, parseDefinition falls back
        // on the definition's name or the prefab's.
        if (!forcedName && member(j, "name", ptr, name)) forcedName = &name;

        // Each instance gets its own scope, so equal paths and ids in two instances of one prefab
        // do not clash.
        Scope& inner = scopes_.emplace_back();
        inner.prefab = prefab;
        Place body = place;
        // Added to the list, not put in its place: if a prefab's definition is itself an instance,
        // one object is the root of both scopes.
        body.rootOf.push_back(&inner);
        body.scope = &inner;
        body.depth = place.depth + 1;  // a chain of prefabs made of prefabs is nesting too
        stack.push_back(prefab);
        const int root = parseDefinition(*def->second, prefab, body, forcedName, stack);
        stack.pop_back();
        if (root < 0) return -1;

        // Runs after the definition was parsed, so the values written at the instance overwrite
        // those of the prefab.
        readLooks(j, ptr, doc_.objects[static_cast<size_t>(root)]);
        std::string id;
        // An id given here belongs to the scope around the instance; one in the definition went to
        // the inner scope. The same object may have both.
        if (member(j, "id", ptr, id)) addId(*place.scope, id, ptr + "/id", root, true);
        applyChanges(j, ptr, root, *place.scope, place.depth, stack);
        if (auto o = j.find("overrides"); o != j.end()) {
            if (!o->is_object()) {
                fault(ptr + "/overrides", "\"overrides\" must be a JSON object of paths inside the prefab");
            } else {
                for (auto it = o->begin(); it != o->end(); ++it) {
                    const std::string optr = ptr + "/overrides" + pointerStep(it.key());
                    // Children that this entry has just added are found too, since their paths
                    // were also filed in the inner scope.
                    auto target = inner.objectByPath.find(it.key());
                    // The root cannot be named here, as changes to it are written in the instance
                    // entry itself.
                    if (it.key() == "." || target == inner.objectByPath.end()) {
                        fault(optr, "no object at \"" + it.key() + "\" in the prefab \"" + prefab + "\"");
                        continue;
                    }
                    if (!it->is_object()) {
                        fault(optr, "an override must be a JSON object");
                        continue;
                    }
                    checkKeys(*it, optr, kOverrideKeys);
                    readLooks(*it, optr, doc_.objects[static_cast<size_t>(target->second)]);
                    // The target is found in the prefab's scope, but references inside the
                    // override are looked up in the scope around the instance.
                    applyChanges(*it, optr, target->second, *place.scope, place.depth, stack);
                }
            }
        }
        return root;
    }

    int parseDefinition(const Json& def, const std::string& prefab, const Place& body, const std::string* forcedName,
                        std::vector<std::string>& stack) {
        // A definition may leave out its name: it is then the prefab's.
        const std::string* name = forcedName;
        if (!name && def.is_object() && !def.contains("name")) name = &prefab;
        // The pointer starts again at the definition, wherever the instance stands. A fault in it
        // therefore reads the same for each instance, which lets fault() drop the repeats.
        return parseEntry(def, "/prefabs" + pointerStep(prefab), body, name, stack);
    }

    // "components", "fields" and "children" of an instance or an override.
    void applyChanges(const Json& j, const std::string& ptr, int object, Scope& scope, int depth,
                      std::vector<std::string>& stack) {
        // Components come first, so that "fields" can also set a component that the same entry
        // adds.
        parseComponents(j, ptr, object, scope);
        if (auto f = j.find("fields"); f != j.end()) {
            if (!f->is_object()) {
                fault(ptr + "/fields", "\"fields\" must be a JSON object of component types");
            } else {
                for (auto it = f->begin(); it != f->end(); ++it)
                    overrideFields(object, it.key(), *it, ptr + "/fields" + pointerStep(it.key()), scope);
            }
        }
        parseChildren(j, ptr, object, scope, depth, stack);
    }

    void overrideFields(int object, const std::string& typeName, const Json& fields, const std::string& ptr,
                        Scope& scope) {
        if (!registry::find(typeName)) return fault(ptr, "unknown component type \"" + typeName + "\"");
        if (!fields.is_object()) return fault(ptr, "expected a JSON object of fields");
        // Changes the first component that is of the type or derived from it; a second one of that
        // type on the object cannot be reached this way.
        for (int c : doc_.objects[static_cast<size_t>(object)].components) {
            if (!doc_.components[static_cast<size_t>(c)].type->isA(typeName)) continue;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                parseField(static_cast<size_t>(c), it.key(), *it, ptr, scope);
            return;
        }
        fault(ptr, "\"" + doc_.objects[static_cast<size_t>(object)].name + "\" has no " + typeName + " component");
    }

    void addId(Scope& scope, const std::string& id, const std::string& ptr, int index, bool isObject) {
        if (id.empty()) return fault(ptr, "an id must not be empty");
        // Both maps are searched because "#id" does not say whether it means an object or a
        // component.
        if (scope.objectById.count(id) || scope.componentById.count(id))
            return fault(ptr, "the id \"" + id + "\" is used twice");
        (isObject ? scope.objectById : scope.componentById)[id] = index;
    }

    void parseComponent(const Json& j, const std::string& ptr, int object, Scope& scope) {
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
        // The component joins the document before its fields are read, because parseField looks it
        // up by this index and appends to it.
        const size_t index = doc_.components.size();
        std::string id;
        if (member(j, "id", ptr, id)) addId(scope, id, ptr + "/id", static_cast<int>(index), false);
        doc_.objects[static_cast<size_t>(object)].components.push_back(static_cast<int>(index));
        doc_.components.push_back(std::move(c));

        auto it = j.find("fields");
        if (it == j.end()) return;
        if (!it->is_object()) return fault(ptr + "/fields", "\"fields\" must be a JSON object");
        for (auto f = it->begin(); f != it->end(); ++f) parseField(index, f.key(), f.value(), ptr + "/fields", scope);
    }

    // A later value of the same field (an override) replaces the earlier one.
    void parseField(size_t component, const std::string& name, const Json& j, const std::string& fieldsPtr,
                    Scope& scope) {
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
        if (f.list) {
            if (!j.is_array()) return fault(ptr, "expected a list of " + std::string(fieldKindName(info->elementKind)));
            for (size_t i = 0; i < j.size(); ++i) f.values.push_back(parseValue(j[i], *info, ptr + pointerStep(i)));
        } else {
            f.values.push_back(parseValue(j, *info, ptr));
        }
        auto& fields = doc_.components[component].fields;
        // The position the field is about to take, stored with each queued reference so that
        // resolving can write the result back. The field is appended even if it has an earlier
        // value; both stay until dropOverriddenFields runs.
        const size_t fieldIndex = fields.size();
        for (size_t i = 0; i < f.values.size(); ++i)
            if (f.values[i].kind == SceneValue::Kind::Unresolved) refs_.push_back({component, fieldIndex, i, &scope});
        fields.push_back(std::move(f));
    }

    // References are resolved once the whole file is read, so that they can
    // point forward.
    SceneValue parseValue(const Json& j, const FieldInfo& info, const std::string& ptr) {
        // A value comes back even after a fault, so the elements of a list keep their positions
        // and the rest of the list is still checked.
        SceneValue v;
        v.pointer = ptr;
        const FieldKind kind = info.valueKind();
        std::string err;
        if (kind == FieldKind::Asset) {
            if (j.is_null())
                v.kind = SceneValue::Kind::Null;
            else if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
                fault(ptr, "expected {\"asset\": \"path\"} or null");
            else
                v.kind = SceneValue::Kind::Asset, v.text = j["asset"].get<std::string>();
            return v;
        }
        if (kind == FieldKind::Object || kind == FieldKind::Component) {
            // `key` is the end for anything but an object with exactly one entry, so {"ref": "A",
            // "prefab": "B"} is refused.
            auto key = j.is_object() && j.size() == 1 ? j.begin() : j.end();
            if (j.is_null()) {
                v.kind = SceneValue::Kind::Null;
            } else if (key == j.end() || (key.key() != "ref" && key.key() != "prefab") || !key->is_string()) {
                fault(ptr, "expected {\"ref\": \"path or #id\"}, {\"prefab\": \"name\"} or null");
            } else {
                v.kind = SceneValue::Kind::Unresolved;
                v.toPrefab = key.key() == "prefab";
                v.text = key->get<std::string>();
            }
            return v;
        }
        if (!readFieldValue(j, kind, v.plain, err)) fault(ptr, err);
        return v;
    }

    // `resolved_` outlives the call, so a second call goes on where the first one ended.
    void resolveReferences() {
        // Index loop: resolving a reference to a prefab makes its template,
        // whose own references join the list.
        for (; resolved_ < refs_.size(); ++resolved_) {
            // Both the queue entry and the value below are copies: making a template appends to
            // refs_ and to the document's components, which may move their elements. The result is
            // written back by index. `info` stays valid because it belongs to the type, not to the
            // document.
            const PendingRef r = refs_[resolved_];
            const FieldInfo& info = *doc_.components[r.component].fields[r.field].info;
            SceneValue v = doc_.components[r.component].fields[r.field].values[r.value];
            if (v.toPrefab)
                resolvePrefab(info, v);
            else
                resolve(*r.scope, v.text, info, v);
            doc_.components[r.component].fields[r.field].values[r.value] = std::move(v);
        }
    }

    // The template of a prefab, made once however often it is named.
    int templateOf(const std::string& prefab) {
        if (auto t = templates_.find(prefab); t != templates_.end()) return t->second;
        templates_[prefab] = -1;
        used_.insert(prefab);
        Scope& inner = scopes_.emplace_back();
        inner.prefab = prefab;
        // No parent and no parent paths: a template's objects can be found in its own scope, but
        // not by a path of the file.
        Place body;
        body.templateRoot = true;
        body.rootOf.push_back(&inner);
        body.scope = &inner;
        // Starts with the prefab itself, so a definition that contains its own prefab is reported
        // at the first repeat.
        std::vector<std::string> stack{prefab};
        const int root = parseDefinition(*prefabs_.at(prefab), prefab, body, nullptr, stack);
        // A definition that made no object is remembered as -1, so later references to it do not
        // parse it again.
        templates_[prefab] = root;
        return root;
    }

    void resolvePrefab(const FieldInfo& info, SceneValue& v) {
        const size_t colon = v.text.rfind(':');
        // "Gun:Shooter" asks for the component Shooter of the prefab "Gun". Without a colon,
        // substr takes the whole text.
        const std::string prefab = v.text.substr(0, colon);
        if (!prefabs_.count(prefab)) return fault(v.pointer, "no prefab \"" + prefab + "\" in this file");
        const int root = templateOf(prefab);
        if (root < 0) return;  // its own fault is reported
        if (info.valueKind() == FieldKind::Object) {
            if (colon != std::string::npos)
                return fault(v.pointer, "\"" + v.text + "\" names a component; the field takes an object");
            return setObject(v, root);
        }
        if (colon == std::string::npos) return firstComponentOf(root, info, v, v.text);
        componentOfType(root, v.text.substr(colon + 1), info, v, prefab);
    }

    // Looks in one scope only, so a reference written inside a prefab's definition cannot name
    // objects of the file around it. A text starting with "#" is an id and is not tried as a path.
    void resolve(Scope& scope, const std::string& text, const FieldInfo& info, SceneValue& v) {
        const bool wantsObject = info.valueKind() == FieldKind::Object;
        if (text.empty()) return fault(v.pointer, "an empty reference; write null for none");
        const std::string where = scope.prefab.empty() ? "in this file" : "in the prefab \"" + scope.prefab + "\"";
        if (text[0] == '#') {
            std::string id = text.substr(1);
            if (auto o = scope.objectById.find(id); o != scope.objectById.end()) {
                if (wantsObject) return setObject(v, o->second);
                return firstComponentOf(o->second, info, v, text);
            }
            if (auto c = scope.componentById.find(id); c != scope.componentById.end()) {
                if (wantsObject)
                    return fault(v.pointer, "\"" + text + "\" names a component; the field takes an object");
                return setComponent(v, c->second, info);
            }
            return fault(v.pointer, "no object or component with the id \"" + id + "\" " + where);
        }
        // The whole text is tried as a path before it is split at a colon, so an object named
        // "Door:Left" is found ahead of the component Left on "Door".
        if (auto o = scope.objectByPath.find(text); o != scope.objectByPath.end()) {
            if (wantsObject) return setObject(v, o->second);
            return firstComponentOf(o->second, info, v, text);
        }
        size_t colon = text.rfind(':');
        if (wantsObject || colon == std::string::npos)
            return fault(v.pointer, "no object at the path \"" + text + "\" " + where);
        std::string path = text.substr(0, colon);
        auto o = scope.objectByPath.find(path);
        if (o == scope.objectByPath.end()) return fault(v.pointer, "no object at the path \"" + path + "\" " + where);
        componentOfType(o->second, text.substr(colon + 1), info, v, path);
    }

    void componentOfType(int object, const std::string& typeName, const FieldInfo& info, SceneValue& v,
                         const std::string& what) {
        // Handled before the loop because a transform is not in the object's component list;
        // parseComponent refuses that type.
        if (typeName == "Transform") return setTransform(v, object, info);
        for (int c : doc_.objects[static_cast<size_t>(object)].components)
            if (doc_.components[static_cast<size_t>(c)].type->isA(typeName)) return setComponent(v, c, info);
        fault(v.pointer, "\"" + what + "\" has no " + typeName + " component");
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
        // A field that names just "Component" takes any type here; its setter can still refuse the
        // component when the scene is built.
        if (wanted != "Component" && !type.isA(wanted)) return fault(v.pointer, type.name + " is not a " + wanted);
        v.kind = SceneValue::Kind::Component;
        v.component = component;
    }

    // The first component of the field's type on the object.
    void firstComponentOf(int object, const FieldInfo& info, SceneValue& v, const std::string& text) {
        const std::string wanted = info.refTypeName();
        if (wanted == "Transform") return setTransform(v, object, info);
        if (wanted == "Component") {
            // The field's exact type is not known here, so the choice is left to the builder,
            // which offers it the object's components one by one.
            v.kind = SceneValue::Kind::FirstAccepted;
            v.object = object;
            return;
        }
        for (int c : doc_.objects[static_cast<size_t>(object)].components)
            if (doc_.components[static_cast<size_t>(c)].type->isA(wanted)) return setComponent(v, c, info);
        fault(v.pointer, "\"" + text + "\" has no " + wanted + " component");
    }

    // Only the last value given for a field is set.
    void dropOverriddenFields() {
        for (SceneComponent& c : doc_.components) {
            std::vector<SceneField> kept;
            // Walks backwards, so the first value met for a field is the last one given. The
            // fields a=1, b=2, a=3 leave a=3 and b=2, and the reversal restores file order: b=2,
            // a=3. A list is replaced as a whole, not merged element by element.
            for (size_t i = c.fields.size(); i-- > 0;) {
                const FieldInfo* info = c.fields[i].info;
                if (std::none_of(kept.begin(), kept.end(), [info](const SceneField& f) { return f.info == info; }))
                    kept.push_back(std::move(c.fields[i]));
            }
            std::reverse(kept.begin(), kept.end());
            c.fields = std::move(kept);
        }
    }

    const std::string& file_;
    SceneDocument& doc_;
    std::vector<std::string>& faults_;
    std::set<std::string> seenFaults_;
    std::deque<Scope> scopes_;  // stable addresses: pending references point at them
    Scope* fileScope_ = nullptr;
    // Points into the JSON tree that parseRoot was given.
    std::map<std::string, const Json*, std::less<>> prefabs_;
    // The index of each template's root object, or -1 if its definition failed.
    std::map<std::string, int, std::less<>> templates_;
    // Prefabs that were instantiated or made into templates; parseRoot checks the others at the
    // end.
    std::set<std::string, std::less<>> used_;
    std::vector<std::vector<std::pair<Scope*, std::string>>> objectPaths_;  // per object: its path in each scope
    size_t pathBytes_ = 0;
    bool full_ = false;
    std::vector<PendingRef> refs_;
    size_t resolved_ = 0;
};

}  // namespace

bool parseSceneDocument(std::string_view json, const std::string& fileName, SceneDocument& doc,
                        std::vector<std::string>& faults) {
    // The caller's list may already hold faults, so success means that this call added none.
    const size_t before = faults.size();
    // Clears what an earlier parse left. After a failure the document may be half filled and must
    // not be built.
    doc = SceneDocument{};
    doc.fileName = fileName;
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        // A syntax error or a number too large for a double. nlohmann's text reads
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string what = e.what();
        if (size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        faults.push_back(fileName + ": not JSON: " + what);
        return false;
    }
    Parser(fileName, doc, faults).parseRoot(root);
    return faults.size() == before;
}

}  // namespace engine

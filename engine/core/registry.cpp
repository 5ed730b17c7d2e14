/*
 * Keeps the table of component types and answers lookups by name or by C++ type. Entries are added
 * through registry::add, usually while static objects are initialised, and are read later by field
 * and method searches that climb from a type to its base by name. On top of these searches,
 * copyFields moves the persistent values from one component to another. Transform is registered
 * here as well, with its pose given as properties that are not copied.
 */
#include "engine/core/registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

struct RegistryState {
    // Owns the entries. Each sits behind a unique_ptr, so its address stays fixed as the map
    // grows; std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// A function-local static is built on first use, so registrations from static initialisers of
// other source files work in whatever order these run.
RegistryState& state() {
    static RegistryState s;
    return s;
}

}  // namespace

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vector2";
        case FieldKind::Vec3:
            return "vector";
        case FieldKind::Quat:
            return "rotation";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Component:
            return "component reference";
        case FieldKind::Asset:
            return "asset reference";
        case FieldKind::List:
            return "list";
    }
    return "?";
}

// A component reference, single or in a list, stores a C++ type instead of a name. It is resolved
// here on each call, with "Component" as the answer for a type that is not registered.
std::string FieldInfo::refTypeName() const {
    if (kind != FieldKind::Component && elementKind != FieldKind::Component) return refType;
    const TypeInfo* t = registry::find(refComponent);
    return t ? t->name : "Component";
}

// Own fields are searched before the base's, so a field here hides a base field of the same name.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    const TypeInfo* b = base();
    return b ? b->findField(n) : nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    const TypeInfo* b = base();
    return b ? b->findMethod(n) : nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& f : fields) out.push_back(&f);
    if (const TypeInfo* b = base())
        for (const FieldInfo* f : b->allFields())
            if (!findField(f->name) || findField(f->name) == f) out.push_back(f);
    return out;
}

bool TypeInfo::isA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name == typeName) return true;
    return false;
}

// Looked up on each call, so a base may be registered after the types that name it. An unknown
// name acts like no base.
const TypeInfo* TypeInfo::base() const { return baseName.empty() ? nullptr : registry::find(baseName); }

namespace registry {

TypeInfo& add(std::string name, std::type_index type) {
    RegistryState& s = state();
    auto it = s.byName.find(name);
    if (it != s.byName.end()) {
        // Registered twice: the program is built wrong; keep the first.
        log::error("component type '" + name + "' registered twice");
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Taken before the move below, which leaves info empty.
    TypeInfo* raw = info.get();
    s.byName.emplace(std::move(name), std::move(info));
    s.byType[type] = raw;
    return *raw;
}

const TypeInfo* find(std::string_view name) {
    RegistryState& s = state();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* find(std::type_index type) {
    RegistryState& s = state();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> all() {
    std::vector<const TypeInfo*> out;
    for (const auto& [n, t] : state().byName) out.push_back(t.get());
    return out;
}

}  // namespace registry

// The field list comes from the source's type and its accessors cast both components to that type
// without a check, so `to` must really be of that type. An unregistered type copies nothing.
void copyFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap) {
    const TypeInfo* t = from.typeInfo();
    if (!t) return;
    auto mapValue = [&](FieldValue v) {
        // Null references stay null without a call to remap. Assets travel as shared_ptr, so
        // source and copy share them.
        if (auto p = std::get_if<Object*>(&v)) *p = *p ? remap(*p) : nullptr;
        return v;
    };
    for (const FieldInfo* f : t->allFields()) {
        if (!f->persistent) continue;
        if (f->kind == FieldKind::List) {
            size_t n = f->size(from);
            // Must come before the loop, because setAt refuses an index past the end.
            f->resize(to, n);
            for (size_t i = 0; i < n; ++i) f->setAt(to, i, mapValue(f->getAt(from, i)));
        } else {
            f->set(to, mapValue(f->get(from)));
        }
    }
}

// The transform is addressable like any component; its pose is not a stored
// field (instantiate copies it itself).
PURSUIT_COMPONENT(Transform) {
    t.property<Vec3>(
        "position", [](const Transform& x) { return x.position(); }, [](Transform& x, Vec3 v) { x.setPosition(v); });
    t.property<Vec3>(
        "localPosition", [](const Transform& x) { return x.localPosition(); },
        [](Transform& x, Vec3 v) { x.setLocalPosition(v); });
    t.property<Vec3>(
        "eulerAngles", [](const Transform& x) { return x.eulerAngles(); },
        [](Transform& x, Vec3 v) { x.setEulerAngles(v); });
    t.property<Vec3>(
        "localEulerAngles", [](const Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, Vec3 v) { x.setLocalEulerAngles(v); });
    t.property<Vec3>(
        "localScale", [](const Transform& x) { return x.localScale(); },
        [](Transform& x, Vec3 v) { x.setLocalScale(v); });
    t.property<Quat>(
        "rotation", [](const Transform& x) { return x.rotation(); }, [](Transform& x, Quat v) { x.setRotation(v); });
}

// An empty value and a null pointer both clear the reference. An object of another class is
// refused and leaves the old reference in place.
bool FieldTraits<Ref<GameObject>>::set(Ref<GameObject>& v, const FieldValue& x) {
    if (std::holds_alternative<std::monostate>(x)) return v = nullptr, true;
    auto p = std::get_if<Object*>(&x);
    if (!p) return false;
    if (!*p) return v = nullptr, true;
    auto* go = dynamic_cast<GameObject*>(*p);
    if (!go) return false;
    v = go;
    return true;
}

}  // namespace engine

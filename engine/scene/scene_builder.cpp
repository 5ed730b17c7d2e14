/*
 * Turns a checked SceneDocument into game objects in two passes: objects with their components,
 * then field values, when whatever a reference may name exists. Two tables translate the
 * document's indices into pointers. Indices are not range-checked, so the document must come from
 * a parse without faults. A value that fails adds a line to `faults` and the build goes on.
 */
#include "engine/scene/scene_builder.h"

#include "engine/core/asset.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Entry i of each table is what was made for entry i of the document's list.
struct Built {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
};

// False with `error` set when the value cannot be made.
bool makeValue(const SceneValue& v, const FieldInfo& info, const Built& built, FieldValue& out, std::string& error) {
    switch (v.kind) {
        case SceneValue::Kind::Plain:
            out = v.plain;
            return true;
        case SceneValue::Kind::Null:
            out = std::monostate{};
            return true;
        case SceneValue::Kind::Object:
            out = static_cast<Object*>(built.objects[static_cast<size_t>(v.object)]);
            return true;
        case SceneValue::Kind::Transform:
            out = static_cast<Object*>(&built.objects[static_cast<size_t>(v.object)]->transform());
            return true;
        case SceneValue::Kind::Component:
            out = static_cast<Object*>(built.components[static_cast<size_t>(v.component)]);
            return true;
        case SceneValue::Kind::Asset: {
            auto asset = assets::load(info.refType, v.text, &error);
            if (!asset) return false;
            out = std::move(asset);
            return true;
        }
        case SceneValue::Kind::FirstAccepted:
        case SceneValue::Kind::Unresolved:
            break;
    }
    // FirstAccepted does not get here, as setField handles it itself; Unresolved remains only
    // after a parse with faults.
    error = "unresolved reference";
    return false;
}

// `i` counts only for a list; a plain field ignores it.
bool setValue(const SceneField& f, size_t i, Component& c, const FieldValue& value) {
    return f.list ? f.info->setAt(c, i, value) : f.info->set(c, value);
}

// The first component on the object that the field takes.
bool setFirstAccepted(const SceneField& f, size_t i, Component& c, GameObject& target) {
    // Goes through the components in order and leaves the type check to the field's setter: the
    // first one it takes is the reference.
    for (const auto& candidate : target.components())
        if (setValue(f, i, c, static_cast<Object*>(candidate.get()))) return true;
    return false;
}

void setField(const SceneField& f, Component& c, const Built& built, std::vector<std::string>& faults,
              const std::string& file) {
    // The list gets its full size first, so that an element that fails leaves its slot in place
    // and the later ones keep their indices.
    if (f.list) f.info->resize(c, f.values.size());
    for (size_t i = 0; i < f.values.size(); ++i) {
        const SceneValue& v = f.values[i];
        std::string error;
        bool ok;
        if (v.kind == SceneValue::Kind::FirstAccepted) {
            ok = setFirstAccepted(f, i, c, *built.objects[static_cast<size_t>(v.object)]);
            if (!ok) error = "\"" + v.text + "\" has no component that fits " + f.info->name;
        } else {
            FieldValue value;
            ok = makeValue(v, *f.info, built, value, error) && setValue(f, i, c, value);
            // A message from makeValue is more exact and is kept; the general one covers a setter
            // that refused the value.
            if (!ok && error.empty())
                error = "the value does not fit the " + std::string(fieldKindName(f.info->valueKind())) + " field " +
                        f.info->name;
        }
        if (!ok) faults.push_back(file + ": " + v.pointer + ": " + error);
    }
}

}  // namespace

void buildSceneDocument(const SceneDocument& doc, std::vector<std::string>& faults, GameObject* under) {
    Built built;
    built.objects.reserve(doc.objects.size());
    // Filled by index rather than appended: an instance or override can add a component to an
    // earlier object, so the walk over objects need not meet components in document order.
    built.components.assign(doc.components.size(), nullptr);
    for (const SceneObject& o : doc.objects) {
        // Parents stand before their children in the document, so the parent's pointer is already
        // in the table. A template root takes no parent, not even `under`.
        GameObject* parent = o.parent >= 0 ? built.objects[static_cast<size_t>(o.parent)] : under;
        GameObject* go = o.isTemplate ? GameObject::createTemplate(o.name) : GameObject::create(o.name, parent);
        go->setTag(o.tag);
        go->layer = o.layer;
        go->transform().setLocalPositionAndRotation(o.position, Quat::euler(o.rotation));
        go->transform().setLocalScale(o.scale);
        go->setActive(o.active);
        for (int ci : o.components) {
            const SceneComponent& sc = doc.components[static_cast<size_t>(ci)];
            // The scene is not live yet, so nothing wakes here.
            Component* c = go->addComponent(sc.type->name);
            c->setEnabled(sc.enabled);
            built.components[static_cast<size_t>(ci)] = c;
        }
        built.objects.push_back(go);
    }
    for (size_t ci = 0; ci < doc.components.size(); ++ci)
        for (const SceneField& f : doc.components[ci].fields)
            setField(f, *built.components[ci], built, faults, doc.fileName);
}

}  // namespace engine

/*
 * Turns the text of a command's target into a checked Target, and later that Target into a live
 * component. Parsing needs the type registry but no scene, so a script can be checked before one
 * is loaded. Resolving searches the objects that exist at the moment of the call and keeps nothing
 * between calls.
 */
#include "engine/scenario/target.h"

#include "engine/core/object.h"
#include "engine/scenario/field_text.h"

namespace engine::scenario {

bool parseTarget(std::string_view text, Target& out, std::string& error) {
    out = Target{};
    out.text = std::string(text);
    std::string_view typeName = text;
    // The last colon splits, so "A:B:Light" means the path "A:B" and the type "Light".
    if (size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        typeName = text.substr(colon + 1);
        std::string_view where = text.substr(0, colon);
        out.kind = Target::Kind::Path;
        if (!where.empty() && where[0] == '#') {
            out.kind = Target::Kind::Tag;
            where.remove_prefix(1);
        }
        if (where.empty()) {
            error = "the target \"" + out.text + "\" names no " + (out.kind == Target::Kind::Tag ? "tag" : "object");
            return false;
        }
        out.where = std::string(where);
    }
    out.type = registry::find(typeName);
    if (!out.type) {
        error = "unknown component type \"" + std::string(typeName) + "\"";
        return false;
    }
    return true;
}

// Needs a target that parseTarget accepted, since the type is dereferenced at once.
Component* resolveTarget(const Target& t, std::string& error) {
    const std::string& typeName = t.type->name;
    if (t.kind == Target::Kind::Type) {
        Component* c = findObjectOfType(*t.type, false);
        // Runs when the first search found nothing, so a component on an active object wins.
        if (!c) c = findObjectOfType(*t.type, true);
        if (!c) error = "no " + typeName + " in the loaded scenes";
        return c;
    }
    GameObject* go = t.kind == Target::Kind::Path ? findIncludingInactive(t.where) : findWithTag(t.where);
    if (!go) {
        error = t.kind == Target::Kind::Path ? "no object at the path \"" + t.where + "\""
                                             : "no active object with the tag \"" + t.where + "\"";
        return nullptr;
    }
    Component* c = go->getComponent(typeName);
    if (!c) error = quoted(go->path()) + " has no " + typeName + " component";
    return c;
}

}  // namespace engine::scenario

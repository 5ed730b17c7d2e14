/*
 * Drives the life of game objects and their components: creation, activation, messages, copying
 * and search. Objects are handed to the runtime, which holds them, while each object owns its
 * components and the transforms link the tree. Activation flows down from parent to children
 * through refreshActive; a component is woken when its object first becomes active, enabled if its
 * own flag is set, and then queued for its start. Copies are built under an inactive holder and
 * wake only once complete. Destruction is handed to the runtime as a request.
 */
#include "engine/core/object.h"

#include "engine/core/collision.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"

namespace engine {

// --- Component ------------------------------------------------------------------

Component::~Component() = default;

// Reads through gameObject_ without a check, so it must not be called before attach() has set the
// owner, for example from a component's constructor.
const std::string& Component::tag() const { return gameObject_->tag(); }
const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

// typeid on *this yields the most derived class, so the lookup works through a base pointer.
const TypeInfo* Component::typeInfo() const { return registry::find(std::type_index(typeid(*this))); }

const char* Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? t->name.c_str() : "Component";
}

// The flag is stored even while the object is inactive or not yet awake; no callback runs then,
// and refreshActive acts on the flag when the object becomes active.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroying_) return;
    Runtime& rt = Runtime::current();
    if (enabled) {
        // Set before the callbacks, so that an onEnable which disables the component again finds
        // it marked and gets its onDisable.
        enableCalled_ = true;
        rt.componentEnabled(this);
        onEnable();
        if (!started_) rt.addPendingStart(this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        rt.componentDisabled(this);
        onDisable();
    }
}

void Component::unusedCallback(CallList list) {
    // The type does not override this entry point: leave its call list.
    callbacks_ &= ~(1u << list);
    // Leaves the runtime's lists and joins again with the reduced mask. The component sees neither
    // onDisable nor onEnable, and a disabled one is not added back.
    Runtime::current().componentDisabled(this);
    if (isActiveAndEnabled() && enableCalled_) Runtime::current().componentEnabled(this);
}

void Component::invoke(std::string_view method, float delaySeconds) {
    Runtime::current().scheduleInvoke(this, std::string(method), delaySeconds, -1.0f);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    Runtime::current().scheduleInvoke(this, std::string(method), delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view method) { Runtime::current().cancelInvoke(this, method); }
void Component::cancelInvoke() { Runtime::current().cancelInvoke(this, {}); }
bool Component::isInvoking(std::string_view method) const { return Runtime::current().isInvoking(this, method); }

// Returns false when the type is not registered or has no method of that name; true means the
// method was found and called.
bool Component::callMethod(std::string_view method) {
    const TypeInfo* t = typeInfo();
    const MethodInfo* m = t ? t->findMethod(method) : nullptr;
    if (!m) return false;
    m->call(*this);
    return true;
}

void Component::startRoutine(Routine routine) { Runtime::current().startRoutine(this, std::move(routine)); }
void Component::stopAllRoutines() { Runtime::current().stopRoutines(this); }

// --- GameObject -----------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) { return create(std::move(name), nullptr); }

GameObject* GameObject::create(std::string name, GameObject* parent) {
    Runtime& rt = Runtime::current();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // Ownership moves to the runtime here; go stays valid as a plain pointer to the same object.
    rt.registerObject(std::move(owned));
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    go->attach(std::move(t), 0);
    if (parent) {
        go->scene_ = parent->scene_;
        // Children of a template are templates too, which keeps refreshActive from ever turning
        // them active.
        go->template_ = parent->template_;
        go->transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(go->transform_);
        // Runs after the parent, scene and child links are set, because the active state depends
        // on the object's place in the tree.
        go->refreshActive(parent->activeInHierarchy_);
    } else {
        Scene* scene = rt.sceneForNewObjects();
        go->scene_ = scene;
        scene->roots_.push_back(go);
        go->refreshActive(scene->isLive());
    }
    return go;
}

GameObject* GameObject::createTemplate(std::string name) {
    Runtime& rt = Runtime::current();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    rt.registerObject(std::move(owned));
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    go->attach(std::move(t), 0);
    go->template_ = true;
    go->scene_ = rt.sceneForNewObjects();
    // Templates are listed apart from the scene's roots_, and with template_ set, components added
    // later are neither woken nor enabled.
    go->scene_->templates_.push_back(go);
    return go;
}

// On an active object awake() and onEnable() run inside this call, before addComponent returns.
// Fields the caller sets afterwards come too late for them. On an inactive object both wait for
// refreshActive.
void GameObject::attach(std::unique_ptr<Component> c, unsigned callbacks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->callbacks_ = callbacks;
    components_.push_back(std::move(c));
    if (!activeInHierarchy_) return;
    raw->awoken_ = true;
    raw->awake();
    // Checked again because awake() may have disabled the component, deactivated the object or
    // requested destruction.
    if (raw->enabled_ && activeInHierarchy_ && !raw->destroying_) {
        raw->enableCalled_ = true;
        Runtime::current().componentEnabled(raw);
        raw->onEnable();
        if (!raw->started_) Runtime::current().addPendingStart(raw);
    }
}

// Returns null for an unknown type name and for a type registered without a create function.
Component* GameObject::addComponent(std::string_view typeName) {
    const TypeInfo* t = registry::find(typeName);
    if (!t || !t->create) return nullptr;
    auto c = t->create();
    Component* raw = c.get();
    attach(std::move(c), t->callbacks);
    return raw;
}

// Matches derived types through isA and returns the first match in the order the components were
// attached.
Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        const TypeInfo* t = c->typeInfo();
        if (t && t->isA(typeName)) return c.get();
    }
    return nullptr;
}

// Deletes the component at once, since components_ owns it, and sends no onDisable; pointers to it
// dangle afterwards.
void GameObject::removeComponent(Component* c) {
    std::erase_if(components_, [c](const auto& p) { return p.get() == c; });
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A child takes its parent's effective state, a root that of its scene. A root without a scene
    // counts as inactive.
    bool parentActive =
        transform_->parent_ ? transform_->parent_->gameObject().activeInHierarchy_ : (scene_ && scene_->isLive());
    refreshActive(parentActive);
}

// Brings the effective state in line with the object's own flag and its parent's state, then does
// the same for the children. Activating a parent therefore wakes a child whose own flag is set,
// while a child switched off by itself stays inactive.
void GameObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !template_ && !destroying_;
    // With no change here the children already agree, so the walk stops.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so they see the new state and a nested setActive compares
    // against it.
    activeInHierarchy_ = now;
    Runtime& rt = Runtime::current();
    if (now) {
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroying_) continue;
            // awake() runs on the first activation only; later ones repeat just the enable step.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
                c->enableCalled_ = true;
                rt.componentEnabled(c);
                c->onEnable();
                if (!c->started_) rt.addPendingStart(c);
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Routines stop for disabled components as well, not only for those that get onDisable
            // below.
            rt.stopRoutines(c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                rt.componentDisabled(c);
                c->onDisable();
            }
        }
    }
    // A callback above may have flipped this object again; children follow
    // whatever holds now.
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject().refreshActive(activeInHierarchy_);
}

// Delivers to every awake component, including disabled ones, since enabled_ is not consulted. The
// active state is checked once, so deactivating the object in a handler does not stop delivery to
// the remaining components.
void GameObject::sendCollisionEnter(const Collision& collision) {
    if (!activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_ && !c->destroying_) c->onCollisionEnter(collision);
    }
}

void GameObject::sendTriggerEnter(GameObject& other) {
    if (!activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_ && !c->destroying_) c->onTriggerEnter(other);
    }
}

void GameObject::sendTriggerExit(GameObject& other) {
    if (!activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_ && !c->destroying_) c->onTriggerExit(other);
    }
}

std::string GameObject::path() const {
    std::string p = name;
    // Climbs to the root, putting each name in front, which gives "root/child/leaf", the form that
    // find() accepts.
    for (Transform* t = transform_->parent_; t; t = t->parent_) p = t->gameObject().name + "/" + p;
    return p;
}

const std::string& Collision::tag() const {
    static const std::string kNone;
    // The object may be gone by the time the tag is read; the static string then gives the
    // returned reference something lasting to refer to.
    GameObject* go = gameObject.get();
    return go ? go->tag() : kNone;
}

// --- instantiate, destroy, find ----------------------------------------------------

namespace {

// Copies the structure and records each original with its copy in map, which copyTree needs for
// fields and references. The parent must be inactive, or components would wake with unset fields.
GameObject* cloneTree(const GameObject& src, GameObject* parent, std::vector<std::pair<Object*, Object*>>& map) {
    GameObject* copy = GameObject::create(src.name, parent);
    copy->setTag(src.tag());
    copy->layer = src.layer;
    map.emplace_back(const_cast<GameObject*>(&src), copy);
    map.emplace_back(&src.transform(), &copy->transform());
    copy->transform().setLocalPositionAndRotation(src.transform().localPosition(), src.transform().localRotation());
    copy->transform().setLocalScale(src.transform().localScale());
    // Under the inactive holder this wakes nothing; an inactive part of the
    // original (an effect shown later) stays inactive in the copy.
    copy->setActive(src.activeSelf());
    for (const auto& c : src.components()) {
        // GameObject::create has already given the copy its Transform, and the pose was copied
        // above.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* t = c->typeInfo();
        if (!t || !t->create) {
            log::warning(std::string("instantiate: component type ") + c->typeName() + " of '" + src.name +
                         "' cannot be copied");
            continue;
        }
        // Components are attached to an inactive object, so nothing runs yet.
        Component* nc = copy->addComponent(t->name);
        nc->setEnabled(c->enabled());
        map.emplace_back(c.get(), nc);
    }
    for (Transform* ch : src.transform().children()) cloneTree(ch->gameObject(), copy, map);
    return copy;
}

// Copies after the whole tree exists, so references inside it can be remapped.
void copyTree(const std::vector<std::pair<Object*, Object*>>& map) {
    // References within the copied tree move to the copies, others stay. A component pointing at
    // its own child ends up pointing at the copied child, while one pointing at an object
    // elsewhere in the scene keeps that object.
    auto remap = [&map](Object* o) -> Object* {
        for (const auto& [from, to] : map)
            if (from == o) return to;
        return o;
    };
    for (const auto& [from, to] : map) {
        auto* fc = dynamic_cast<Component*>(from);
        if (!fc || dynamic_cast<Transform*>(fc)) continue;
        copyFields(*fc, *static_cast<Component*>(to), remap);
    }
}

GameObject* instantiateImpl(const GameObject& original, Transform* parent, const Vec3* pos, const Quat* rot) {
    std::vector<std::pair<Object*, Object*>> map;
    // Build under a hidden holder so nothing wakes before the fields are copied.
    GameObject* holder = GameObject::create("__instantiate");
    holder->setActive(false);
    bool activeSelf = original.activeSelf();
    GameObject* copy = cloneTree(original, holder, map);
    // Switched off itself before leaving the holder; otherwise moving it to an active parent would
    // wake it before its position is set.
    copy->setActive(false);
    copyTree(map);
    copy->name = original.name + "(Clone)";
    copy->transform().setParent(parent, false);
    if (pos && rot) copy->transform().setPositionAndRotation(*pos, *rot);
    // Must follow the reparenting, or the copy would still be part of the tree being destroyed.
    destroy(holder);
    // Wakes the copy with its fields, name and pose in place. If the original was active and the
    // new parent is too, awake() and onEnable() run before instantiate returns.
    copy->setActive(activeSelf);
    return copy;
}

}  // namespace

GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    return instantiateImpl(original, nullptr, &position, &rotation);
}

// Passes the world pose, because the copy becomes a root and the original's local pose may be
// relative to a parent.
GameObject* instantiate(const GameObject& original) {
    Vec3 p = original.transform().position();
    Quat r = original.transform().rotation();
    return instantiateImpl(original, nullptr, &p, &r);
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return instantiateImpl(original, parent, nullptr, nullptr);
}

void destroy(GameObject* object, float delaySeconds) {
    if (object) Runtime::current().scheduleDestroy(object, delaySeconds);
}

void destroy(Component* component, float delaySeconds) {
    if (!component) return;
    // The object and its hierarchy links use the Transform through plain pointers, so it can only
    // go together with its object.
    if (dynamic_cast<Transform*>(component)) {
        log::warning("destroy: a Transform cannot be removed from its object");
        return;
    }
    Runtime::current().scheduleDestroy(component, delaySeconds);
}

void dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& t = object->transform();
    if (t.parent() || object->isTemplate()) {
        log::warning("dontDestroyOnLoad only works for root objects: '" + object->name + "'");
        return;
    }
    Scene& persistent = Runtime::current().persistentScene();
    // Without this test a second call would remove the object from the list and append it again,
    // changing the root order.
    if (object->scene_ == &persistent) return;
    if (object->scene_) std::erase(object->scene_->roots_, object);
    persistent.roots_.push_back(object);
    // Each object keeps its own scene_ pointer, so the whole subtree has to be updated.
    object->forEachDescendant([&](GameObject& g) { g.scene_ = &persistent; });
}

// Visits depth first, parents before children, through the active scene and then the persistent
// one. When fn returns false the entire walk ends.
void forEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) {
    Runtime& rt = Runtime::current();
    // A lambda cannot name itself, so it receives itself as a parameter in order to recurse.
    auto visit = [&](GameObject& go, const auto& self) -> bool {
        // True here means "carry on": the subtree is skipped and the siblings are still visited.
        if (go.isDestroying()) return true;
        if (!includeInactive && !go.activeInHierarchy()) return true;
        if (!fn(go)) return false;
        const auto& ch = go.transform().children();
        for (size_t i = 0; i < ch.size(); ++i)
            if (!self(ch[i]->gameObject(), self)) return false;
        return true;
    };
    for (Scene* s : {&rt.activeScene(), &rt.persistentScene()}) {
        const auto& roots = s->rootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (!visit(*roots[i], visit)) return;
    }
}

GameObject* findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& go) {
            if (go.tag() == tag) found = &go;
            // Stops at the first match, so with several objects of the same tag the earliest in
            // walk order wins.
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& go) {
            if (go.tag() == tag) out.push_back(&go);
            return true;
        },
        false);
    return out;
}

namespace {

GameObject* findPath(std::string_view path, bool includeInactive) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "/A/B/C" splits into first = "A" and rest = "B/C"; a plain "A" leaves rest empty and names
    // the root itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Runtime& rt = Runtime::current();
    for (Scene* s : {&rt.activeScene(), &rt.persistentScene()}) {
        for (GameObject* root : s->rootObjects()) {
            if (root->name != first || root->isDestroying()) continue;
            Transform* t = rest.empty() ? &root->transform() : root->transform().find(rest);
            // Several roots may share a name, so a failed match moves on to the next one instead
            // of giving up.
            if (!t) continue;
            if (!includeInactive && !t->gameObject().activeInHierarchy()) continue;
            return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

GameObject* find(std::string_view path) { return findPath(path, false); }
GameObject* findIncludingInactive(std::string_view path) { return findPath(path, true); }

Component* findObjectOfType(const TypeInfo& type, bool includeInactive) {
    Component* found = nullptr;
    forEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.components()) {
                const TypeInfo* t = c->typeInfo();
                // isA also accepts derived types, so a search for a base type returns the first
                // component of any type built on it.
                if (t && t->isA(type.name)) {
                    found = c.get();
                    return false;
                }
            }
            return true;
        },
        includeInactive);
    return found;
}

}  // namespace engine

#pragma once
// GameObject and Component: the scene tree and the behaviours on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Scene;
class Runtime;
struct TypeInfo;
struct Collision;
class Routine;

using ObjectRef = Ref<GameObject>;

namespace detail {

// dynamic_cast<T*>(c), remembering dynamic types that are no T: a cast that
// fails compares type names all along the class tree, and the typed getters
// and finders try it on every component they pass. What a dynamic type casts
// to never changes, so the memo (a few slots per T and thread, overwritten on
// a clash) only ever saves the cast.
template <class T, class C>
T* componentAs(C* c) {
    if (!c) return nullptr;
    thread_local const std::type_info* notT[64] = {};
    const std::type_info* type = &typeid(*c);
    // The usual case, the very type asked for, needs no cast through the class
    // tree. The same type_info object says so at once; another one for the same
    // type (across shared libraries) only falls through to the cast.
    if constexpr (requires { static_cast<T*>(c); })
        if (type == &typeid(T)) return static_cast<T*>(c);
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    const std::type_info*& slot = notT[((bits >> 3) ^ (bits >> 9)) & 63];
    if (slot == type) return nullptr;
    T* p = dynamic_cast<T*>(c);
    if (!p) slot = type;
    return p;
}

}  // namespace detail

// Bits of the per-frame entry points a component type overrides; the engine
// keeps one call list per bit so that empty entry points cost nothing.
enum CallbackBit : unsigned {
    kCallUpdate = 1u << 0,
    kCallLateUpdate = 1u << 1,
    kCallFixedUpdate = 1u << 2,
    kCallGui = 1u << 3,
};
enum CallList { kListUpdate = 0, kListLateUpdate, kListFixedUpdate, kListGui, kListCount };

// Contact data handed to onCollisionEnter.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // points from the other body toward this one
    float separation = 0;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // The registered type of this component (null for unregistered types).
    const TypeInfo* typeInfo() const;
    const char* typeName() const;

    // Lifecycle entry points, called by the engine in the frame order.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { unusedCallback(kListUpdate); }
    virtual void lateUpdate() { unusedCallback(kListLateUpdate); }
    virtual void fixedUpdate() { unusedCallback(kListFixedUpdate); }
    virtual void onGui() { unusedCallback(kListGui); }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

    // Named delayed calls on scaled game time. The name is a registered public
    // method of this component's type.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    // Calls a registered public method at once; false when there is none.
    bool callMethod(std::string_view method);

    // Starts a step-wise routine owned by this component; it runs at once up to
    // its first wait and stops when the object is destroyed or deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class Runtime;
    friend class ComponentLists;
    void unusedCallback(CallList list);

    GameObject* gameObject_ = nullptr;
    unsigned callbacks_ = 0;
    int listIndex_[kListCount] = {-1, -1, -1, -1};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable is owed
    bool destroying_ = false;
};

template <class T>
constexpr unsigned callbackMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kCallFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) m |= kCallGui;
    return m;
}

class GameObject : public Object {
public:
    // Creates an empty, active object at the root of the active scene.
    static GameObject* create(std::string name = "GameObject");
    // Creates it under `parent` (local pose identity).
    static GameObject* create(std::string name, GameObject* parent);
    // Creates a template of the active scene: a root that never wakes and that
    // no find sees, made to be cloned by instantiate (prefabs of scene files).
    // Objects created under it are templates too. It goes with its scene.
    static GameObject* createTemplate(std::string name);

    ~GameObject() override;

    std::string name;

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return template_; }
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), callbackMaskOf<T>());
        return raw;
    }
    // Adds a registered component type by name; null when the name is unknown.
    Component* addComponent(std::string_view typeName);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* p = detail::componentAs<T>(c.get())) return p;
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* p = detail::componentAs<T>(c.get())) out.push_back(p);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Dispatch from the physics layer. Collision and trigger messages reach
    // every awake component of an active object, enabled or not.
    void sendCollisionEnter(const Collision& collision);
    void sendTriggerEnter(GameObject& other);
    void sendTriggerExit(GameObject& other);

    // Full path from the scene root, "Root/Child/Leaf".
    std::string path() const;

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend void dontDestroyOnLoad(GameObject* object);
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> c, unsigned callbacks);
    void removeComponent(Component* c);
    void refreshActive(bool parentActive);
    void forEachDescendant(const auto& fn);

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Clones `original` (a scene object or a template) and its children; references
// inside the copied tree point at the copies. The clone is placed at the root of
// the active scene with the given world pose.
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation);
GameObject* instantiate(const GameObject& original);
GameObject* instantiate(const GameObject& original, Transform* parent);

// Removes the object (and its children) at the end of this frame, or at the end
// of the frame in which `delaySeconds` of scaled time have passed.
void destroy(GameObject* object, float delaySeconds = 0.0f);
void destroy(Component* component, float delaySeconds = 0.0f);
// Keeps the object (a root) alive across scene loads.
void dontDestroyOnLoad(GameObject* object);

// First active object with `tag` in the loaded scenes, or null.
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
// Active object at `path` ("Root/Child"), or null.
GameObject* find(std::string_view path);
// Object at `path`, active or not (tools and the scenario runner).
GameObject* findIncludingInactive(std::string_view path);

Component* findObjectOfType(const TypeInfo& type, bool includeInactive = false);
template <class T>
T* findObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false);

// Visits every live object of the loaded scenes in hierarchy order, scene by
// scene, until `fn` returns false.
void forEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive);

// Inline: the physics and render layers ask for it per object per step.
inline Transform& Component::transform() const { return gameObject_->transform(); }

}  // namespace engine

#include "engine/core/transform.h"

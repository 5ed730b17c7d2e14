/*
 * Implements the typed component lookups on the scene tree. The GameObject methods go down through
 * the transform children or up the parent links, while the free finders pass a lambda to
 * forEachObject, whose return value continues or stops the walk. A match is decided by
 * detail::componentAs, so a component derived from T counts as a T.
 */
#pragma once
// Template members of GameObject and the typed finders.

#include "engine/core/transform.h"

namespace engine {

void GameObject::forEachDescendant(const auto& fn) {
    fn(*this);
    for (Transform* c : transform_->children()) c->gameObject().forEachDescendant(fn);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search of its whole branch, since nothing below it is active in
    // the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = getComponent<T>()) return p;
    for (Transform* c : transform_->children())
        if (T* p = c->gameObject().getComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // The lambda gets itself as a parameter because it cannot name itself; the whole recursion
    // fills one vector.
    auto visit = [&](const GameObject& go, const auto& self) -> void {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (const auto& c : go.components())
            if (auto* p = detail::componentAs<T>(c.get())) out.push_back(p);
        for (Transform* ch : go.transform().children()) self(ch->gameObject(), self);
    };
    visit(*this, visit);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts at this object and also accepts matches on inactive ones.
    for (Transform* t = transform_; t; t = t->parent())
        if (T* p = t->gameObject().template getComponent<T>()) return p;
    return nullptr;
}

template <class T>
T* findObjectOfType(bool includeInactive) {
    T* found = nullptr;
    forEachObject(
        [&](GameObject& go) {
            // Overwritten for each object, so it ends as the first match or null.
            found = go.getComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.components())
                if (auto* p = detail::componentAs<T>(c.get())) out.push_back(p);
            return true;
        },
        includeInactive);
    return out;
}

}  // namespace engine

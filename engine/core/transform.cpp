/*
 * Keeps the local pose of each object and works out the world pose from it only when somebody
 * asks. Every change to a local value ends in markDirty, which flags the whole subtree; a world
 * read then goes through updateWorld, which recomputes the stale part of the parent chain and
 * caches it. World setters convert their argument to parent space first, so the local values
 * remain the one source of truth. Watched transforms that move also collect on one list shared by
 * the whole process, until takeChangedWatched empties it.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

namespace {
std::vector<Transform*>& changedWatched() {
    static std::vector<Transform*> list;
    return list;
}
}  // namespace

// A destroyed transform must not stay on the shared list, or the next taker would get a dangling
// pointer. listed_ spares the search for those that are not on it.
Transform::~Transform() {
    if (listed_) std::erase(changedWatched(), this);
}

void Transform::takeChangedWatched(std::vector<Transform*>& out) {
    out.clear();
    out.swap(changedWatched());
    // Clearing the flag lets a transform enlist again at its next move.
    for (Transform* t : out) t->listed_ = false;
}

// There is no early return for an already dirty transform: hasChanged may have been cleared, or
// the list taken, while the world pose was still unread, and the new move has to be reported
// again.
void Transform::markDirty() {
    worldDirty_ = true;
    hasChanged = true;
    if (watched_ && !listed_) {
        listed_ = true;
        changedWatched().push_back(this);
    }
    for (Transform* c : children_) c->markDirty();
}

// Relies on a rule that markDirty keeps: below a dirty transform everything is dirty too, so a
// clean one can return its cache without looking at its ancestors.
void Transform::updateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        parent_->updateWorld();
        // Normalizing at each level keeps rounding errors from growing down a deep hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        // The offset is scaled and turned by the parent alone. Parent at (10, 0, 0) with scale 2
        // and no rotation, local (1, 0, 0): the world position is (12, 0, 0).
        worldPosition_ =
            parent_->worldPosition_ + parent_->worldRotation_ * scale(parent_->worldScale_, localPosition_);
        worldScale_ = scale(parent_->worldScale_, localScale_);
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat r) {
    localRotation_ = r.normalized();
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

void Transform::setLocalPositionAndRotation(Vec3 p, Quat r) {
    localPosition_ = p;
    localRotation_ = r.normalized();
    markDirty();
}

Vec3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    updateWorld();
    return worldScale_;
}

namespace {
// An axis with scale of almost zero yields 0 instead of infinity or NaN, which would otherwise
// spread to all children.
Vec3 safeDivide(Vec3 v, Vec3 s) {
    auto d = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

void Transform::setPosition(Vec3 p) {
    if (parent_) {
        parent_->updateWorld();
        // Undoes updateWorld in reverse order: offset, rotation, scale. With a parent at (10, 0,
        // 0) and scale 2, world x 14 becomes local x (14 - 10) / 2 = 2.
        localPosition_ =
            safeDivide(parent_->worldRotation_.inverse() * (p - parent_->worldPosition_), parent_->worldScale_);
    } else {
        localPosition_ = p;
    }
    markDirty();
}

void Transform::setRotation(Quat r) {
    r = r.normalized();
    localRotation_ = parent_ ? (parent_->rotation().inverse() * r).normalized() : r;
    markDirty();
}

void Transform::setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
}

void Transform::translate(Vec3 delta, Space space) {
    // A Self delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulers, Space space) {
    Quat q = Quat::euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, as in the World
    // case, about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 upAxis) {
    Vec3 dir = worldPoint - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, upAxis));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    updateWorld();
    return worldPosition_ + worldRotation_ * scale(worldScale_, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    updateWorld();
    return safeDivide(worldRotation_.inverse() * (world - worldPosition_), worldScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    updateWorld();
    return Mat4::trs(worldPosition_, worldRotation_, worldScale_);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // would make a cycle
    // The world pose has to be read before the links change, since it depends on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    GameObject& go = gameObject();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (go.scene_) {
        std::erase(go.scene_->roots_, &go);
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        Scene* s = newParent->gameObject().scene_;
        bool tmpl = newParent->gameObject().template_;
        // The subtree takes over scene and template state from the new parent, so that no
        // descendant still refers to the old scene.
        go.forEachDescendant([&](GameObject& g) {
            g.scene_ = s;
            g.template_ = tmpl;
        });
    } else {
        Scene* s = go.scene_ ? go.scene_ : Runtime::current().sceneForNewObjects();
        s->roots_.push_back(&go);
        go.forEachDescendant([&](GameObject& g) { g.scene_ = s; });
    }
    if (worldPositionStays) {
        // Only position and rotation are restored; the local scale stays, so the world scale can
        // change with the new parent.
        setPosition(wp);
        setRotation(wr);
    } else {
        markDirty();
    }
    // A root counts as having an active parent only once its scene is live. This runs last, when
    // links, scene and pose are settled.
    bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : (go.scene_ && go.scene_->isLive());
    go.refreshActive(parentActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::siblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const GameObject& go = gameObject();
    if (!go.scene_) return 0;
    const auto& roots = go.scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &go) - roots.begin());
}

void Transform::setSiblingIndex(int index) {
    // The item is removed before the index is clamped, so the index counts the others: moving A to
    // 1 in [A, B, C] gives [B, A, C], and a too large index puts it last.
    auto move = [index](auto& vec, auto* item) {
        std::erase(vec, item);
        size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(vec.size())));
        vec.insert(vec.begin() + static_cast<std::ptrdiff_t>(i), item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (gameObject().scene_)
        move(gameObject().scene_->roots_, &gameObject());
}

// The walk starts at this transform, so it counts as a child of itself; setParent uses this to
// refuse cycles.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Walks one path part per level and takes the first child of that name that is not being
// destroyed. It does not go back to try a second child of the same name. An empty path returns
// this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name == part && !c->gameObject().isDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine

#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.

#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);
    void setLocalPositionAndRotation(Vec3 p, Quat r);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setPositionAndRotation(Vec3 p, Quat r);

    // Euler angles in degrees (pitch x, yaw y, roll z), each in [0, 360).
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }

    void translate(Vec3 delta, Space space = Space::Self);
    // Rotates by Euler angles (z, then x, then y) about own or world axes.
    void rotate(Vec3 eulers, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    // Turns the forward axis toward the point; up stays as close to `up` as possible.
    void lookAt(Vec3 worldPoint, Vec3 up = Vec3::up());
    void lookAt(const Transform& target, Vec3 up = Vec3::up()) { lookAt(target.position(), up); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    Mat4 localToWorldMatrix() const;

    Transform* parent() const { return parent_; }
    // Reparents; by default the world pose is kept. Null makes it a root of its scene.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform& ancestor) const;
    // Finds a descendant by a relative path ("A/B"), active or not.
    Transform* find(std::string_view path) const;

    // Set whenever the pose of this transform or of an ancestor changes; the
    // physics layer clears it once it has moved the body along.
    bool hasChanged = false;

    // Change watching, for a system that keeps thousands of transforms and
    // must learn of the few that moved without walking them all (the physics
    // layer and its static colliders). A watched transform puts itself on
    // changedWatched() when its pose changes, once until the list is taken;
    // takeChangedWatched() swaps it into `out` (cleared first; pass the same
    // buffer each time and nothing is allocated). A transform
    // destroyed while on the list leaves it.
    void watchChanges() { watched_ = true; }
    static void takeChangedWatched(std::vector<Transform*>& out);
    ~Transform() override;

private:
    friend class GameObject;
    friend class Runtime;
    void markDirty();
    void updateWorld() const;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool watched_ = false;
    bool listed_ = false;  // on the changed-watched list

    mutable bool worldDirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine

#include "engine/core/object_inl.h"

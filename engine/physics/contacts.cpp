// Contacts of one step: the manifolds are walked once, one entry per pair of
// collision objects, and the messages go out after the step. A pair is new
// when it touches in this step and did not in the last one.

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/world_impl.h"

namespace engine {
using namespace physics_detail;

namespace {

// Closer than this counts as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;

using Side = ContactSide;

Side sideOf(const Owner& o, int childIndex) {
    Side s;
    if (Collider* c = o.collider(childIndex)) s.colliderObject = &c->gameObject();
    if (Rigidbody* rb = o.body.get()) {
        s.body = rb;
        s.bodyObject = &rb->gameObject();
        if (rb->impl()) s.velocity = rb->impl()->preStepVelocity;
    }
    return s;
}

// The collider's object, then the body's object when that is another one.
template <class Fn>
void forTargets(const Side& s, Fn fn) {
    GameObject* a = s.colliderObject.get();
    GameObject* b = s.bodyObject.get();
    if (a) fn(*a);
    if (b && b != a) fn(*b);
}

}  // namespace

void PhysicsWorld::Impl::dispatchContacts() {
    enters.clear();
    enterIndex.clear();
    nowOverlaps.clear();
    overlapKeys.clear();

    touchingNow.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const Owner* a = ownerOf(o0);
        const Owner* b = ownerOf(o1);
        if (!a || !b) continue;
        const bool trigger = a->kind == Owner::Kind::Trigger || b->kind == Owner::Kind::Trigger;
        const float limit = trigger ? 0.0f : kTouchDistance;
        int deepest = -1;
        float depth = limit;
        for (int j = 0; j < n; ++j) {
            float d = m->getContactPoint(j).getDistance();
            if (d < depth || (deepest < 0 && d < limit)) deepest = j, depth = d;
        }
        if (deepest < 0) continue;
        // The key names the pair for look-ups; the side that entered the
        // simulation first is side a, and hears of the contact first.
        PairKey key = o0 < o1 ? PairKey{o0, o1} : PairKey{o1, o0};
        const bool flipped = a->serial > b->serial;
        const btManifoldPoint& dp = m->getContactPoint(deepest);
        if (trigger) {
            auto at = std::lower_bound(overlapKeys.begin(), overlapKeys.end(), key);
            if (at != overlapKeys.end() && *at == key) continue;
            overlapKeys.insert(at, key);
            const Owner& first = flipped ? *b : *a;
            const Owner& second = flipped ? *a : *b;
            Collider* ca = first.collider(flipped ? dp.m_index1 : dp.m_index0);
            Collider* cb = second.collider(flipped ? dp.m_index0 : dp.m_index1);
            Overlap ov{key,
                       ca,
                       cb,
                       ca ? &ca->gameObject() : nullptr,
                       cb ? &cb->gameObject() : nullptr,
                       first.body ? &first.body->gameObject() : nullptr,
                       second.body ? &second.body->gameObject() : nullptr};
            nowOverlaps.push_back(std::move(ov));
            continue;
        }
        touchingNow.push_back(key);
        if (std::binary_search(touching.begin(), touching.end(), key)) continue;
        auto [it, fresh] = enterIndex.try_emplace(key, enters.size());
        if (fresh) {
            ContactEnter e;
            e.a = sideOf(flipped ? *b : *a, flipped ? dp.m_index1 : dp.m_index0);
            e.b = sideOf(flipped ? *a : *b, flipped ? dp.m_index0 : dp.m_index1);
            enters.push_back(std::move(e));
        }
        ContactEnter& e = enters[it->second];
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (!(p.getDistance() < kTouchDistance)) continue;
            Vec3 normal = bt::vec(p.m_normalWorldOnB);  // from body1 toward body0
            ContactPoint cp{bt::vec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                            flipped ? -normal : normal, p.getDistance()};
            e.contacts.push_back(cp);
        }
    }
    // A pair may have several manifolds (one per child shape of a compound).
    std::sort(touchingNow.begin(), touchingNow.end());
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
    std::swap(touching, touchingNow);

    std::vector<Overlap>& exits = overlapExits;
    exits.clear();
    for (const Overlap& o : overlaps)
        if (!std::binary_search(overlapKeys.begin(), overlapKeys.end(), o.key)) exits.push_back(o);
    std::vector<Overlap>& entries = overlapEntries;
    entries.clear();
    overlapKeysBefore.clear();
    for (const Overlap& o : overlaps) overlapKeysBefore.push_back(o.key);
    std::sort(overlapKeysBefore.begin(), overlapKeysBefore.end());
    for (const Overlap& o : nowOverlaps)
        if (!std::binary_search(overlapKeysBefore.begin(), overlapKeysBefore.end(), o.key)) entries.push_back(o);
    std::swap(overlaps, nowOverlaps);

    // Messages, after the step: what they do to the world shows in later steps.
    for (ContactEnter& e : enters) {
        std::stable_sort(e.contacts.begin(), e.contacts.end(),
                         [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
        // The other side is named by its body's object (a car, not the part of it
        // that touched), as the game's tag tests expect; static geometry by itself.
        Collision toA;
        toA.gameObject = e.b.bodyObject ? e.b.bodyObject : e.b.colliderObject;
        toA.collider = e.b.colliderObject;
        toA.rigidbody = e.b.body;
        toA.contacts = e.contacts;
        toA.relativeVelocity = e.a.velocity - e.b.velocity;
        Collision toB;
        toB.gameObject = e.a.bodyObject ? e.a.bodyObject : e.a.colliderObject;
        toB.collider = e.a.colliderObject;
        toB.rigidbody = e.a.body;
        toB.contacts = e.contacts;
        for (auto& c : toB.contacts) c.normal = -c.normal;
        toB.relativeVelocity = e.b.velocity - e.a.velocity;
        forTargets(e.a, [&](GameObject& g) { g.sendCollisionEnter(toA); });
        forTargets(e.b, [&](GameObject& g) { g.sendCollisionEnter(toB); });
    }
    auto trigger = [](const Overlap& o, bool enter) {
        Side a{o.aObject, o.aBody, {}, {}}, b{o.bObject, o.bBody, {}, {}};
        // A body entering a volume is named by its body's object, like contacts;
        // another volume (a trigger riding on a body) by its own object.
        auto named = [](const Ref<Collider>& c, const Ref<GameObject>& object, const Ref<GameObject>& body) {
            Collider* col = c.get();
            return (col && !col->isTrigger && body) ? body.get() : object.get();
        };
        GameObject* bo = named(o.b, o.bObject, o.bBody);
        GameObject* ao = named(o.a, o.aObject, o.aBody);
        if (bo) forTargets(a, [&](GameObject& g) { enter ? g.sendTriggerEnter(*bo) : g.sendTriggerExit(*bo); });
        if (ao) forTargets(b, [&](GameObject& g) { enter ? g.sendTriggerEnter(*ao) : g.sendTriggerExit(*ao); });
    };
    for (const Overlap& o : exits) trigger(o, false);
    for (const Overlap& o : entries) trigger(o, true);
}

}  // namespace engine

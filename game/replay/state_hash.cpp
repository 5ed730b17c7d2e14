/*
 * Feeds the chosen state into one running hash: rigid bodies first, then the level's values and
 * time scale, then the random generator's words. The order is part of the result, so adding,
 * dropping or moving a value makes new hashes incomparable with ones printed before.
 */
#include "game/replay/state_hash.h"

#include <cstdio>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/level/DriftController.h"
#include "game/level/GameManagerzz.h"
#include "game/state/keys.h"

namespace game::replay {
namespace {

// Fed one coordinate at a time, so the hash does not depend on how Vec3 is laid out in memory.
void hashVec(Hasher& h, engine::Vec3 v) {
    h.value(v.x);
    h.value(v.y);
    h.value(v.z);
}

void hashBodies(Hasher& h) {
    // Hierarchy order: the same in every run that built the same objects.
    engine::forEachObject(
        [&](engine::GameObject& go) {
            for (const auto& c : go.components()) {
                auto* body = dynamic_cast<engine::Rigidbody*>(c.get());
                // A disabled body is left out, so switching one on or off changes what is hashed
                // even when nothing has moved.
                if (!body || !body->enabled()) continue;
                const engine::Transform& t = go.transform();
                hashVec(h, t.position());
                const engine::Quat q = t.rotation();
                h.value(q.x);
                h.value(q.y);
                h.value(q.z);
                h.value(q.w);
                const engine::Rigidbody::Motion m = body->motion();
                hashVec(h, m.velocity);
                hashVec(h, m.angularVelocity);
            }
            return true;
        },
        false);
}

void hashLevel(Hasher& h) {
    if (const GameManagerzz* gm = engine::findObjectOfType<GameManagerzz>()) {
        h.value(gm->timer);
        h.value(gm->LevelClear);
        h.value(gm->MissionFailed);
        h.value(gm->isALreadyPaused);
        h.value(gm->BounsScore);
        for (bool task : {gm->Task1, gm->Task2, gm->Task3, gm->Task4}) h.value(task);
        if (const engine::Image* health = gm->Healthbar.get()) h.value(health->fillAmount());
    }
    if (const DriftController* drift = engine::findObjectOfType<DriftController>()) {
        h.value(drift->DriftScore);
        h.value(drift->DrifttScoreeCount);
    }
    // These scores live in the prefs, not in a component, so runs that begin with different stored
    // scores feed different values.
    for (const char* key : {keys::ScoreEarnedDB, keys::ScoreDeductedDB, keys::DesScoreDB})
        h.value(engine::Prefs::getInt(key));
    h.value(engine::Time::timeScale());
}

}  // namespace

void Hasher::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // The byte goes in before the multiply, which is what makes this the 1a form; the product
        // wraps modulo 2^64 by design. Values count by their bytes, so 0.0f and -0.0f hash
        // differently though they compare equal.
        h_ ^= p[i];
        h_ *= 0x100000001b3ull;
    }
}

uint64_t stateHash() {
    Hasher h;
    hashBodies(h);
    hashLevel(h);
    for (uint64_t word : engine::Random::state()) h.value(word);
    return h.digest();
}

std::string hexOf(uint64_t hash) {
    // Sixteen digits and the closing zero byte. Padding keeps leading zeros, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace game::replay

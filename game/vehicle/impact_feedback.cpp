/*
 * Gives a collision its spark and its sound, each skipped quietly when something it needs is
 * absent.
 */
#include "game/vehicle/impact_feedback.h"

#include "engine/audio/audio_source.h"
#include "game/state/settings.h"

namespace game::impact {

void spark(const engine::ObjectRef& effect, const engine::Collision& collision) {
    const engine::GameObject* templ = effect.get();
    // The empty check must come before front(), which is undefined on an empty list.
    if (!templ || collision.contacts.empty()) return;
    const engine::ContactPoint& contact = collision.contacts.front();
    engine::GameObject* made =
        engine::instantiate(*templ, contact.point, engine::Quat::fromToRotation(engine::Vec3::up(), contact.normal));
    engine::destroy(made, kSparkLifetime);
}

void clank(const engine::GameObject& on, const engine::AssetRef<engine::AudioClip>& clip) {
    if (!clip || !soundOn()) return;
    // An object without an audio source stays silent.
    if (auto* source = on.getComponent<engine::AudioSource>()) source->playOneShot(clip, 1.0f);
}

}  // namespace game::impact

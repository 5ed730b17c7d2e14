#include "game/world/EngineSound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/vehicle/car_controller.h"

namespace game::world {

void EngineSound::start() {
    auto* car = gameObject().getComponent<engine::CarController>();
    engine::GameObject* holder = engine.get();
    auto* source = holder ? holder->getComponent<engine::AudioSource>() : nullptr;
    if (!car || !source) return;
    car_ = car;
    // Always running: the sound switch silences it, and it is heard again,
    // revving where the car is, once sound is back on.
    source->play();
    engine::Ref<engine::AudioSource> sound = source;
    car->onEngineSound = [sound](float rpm01, float throttle) {
        if (engine::AudioSource* s = sound.get()) {
            s->pitch = 0.55f + 1.35f * rpm01;
            s->volume = 0.22f + 0.3f * throttle;
        }
    };
}

void EngineSound::onDisable() {
    if (engine::CarController* car = car_.get()) car->onEngineSound = nullptr;
}

PURSUIT_COMPONENT(EngineSound) { t.field("engine", &EngineSound::engine); }

}  // namespace game::world

#pragma once
// The physics world as a part of the frame. Each fixed step it moves bodies
// whose transforms game code moved, steps the simulation once by the fixed
// step, writes the bodies back to their transforms, and then sends the
// collision-enter and trigger enter/exit messages gathered in that step (so a
// destroy asked for from a callback happens later, at the end of the frame).
//
// A body that falls below its scene's kill height is reported once (a log
// line naming the object, and Rigidbody::fellOutOfWorld() turns true) and is
// taken out of the simulation; moving its transform back above the kill height
// puts it back.
//
// The world is made on first use by a body or a collider of the current
// runtime, so tests and tools need no set-up; the application may add it
// itself to fix its place among the subsystems.

#include <cstdint>
#include <memory>

#include "engine/core/runtime.h"

namespace engine {

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    const char* name() const override { return "physics"; }
    void fixedStep(float dt) override;
    // A new scene starts on a fresh simulation.
    void sceneBuilt(Scene&) override;

    // The world of the current runtime, made if there is none yet.
    static PhysicsWorld& get();
    // The world of the current runtime, or null.
    static PhysicsWorld* find();

    // Bodies in the simulation, and how many of them are awake.
    int bodyCount() const;
    int awakeBodyCount() const;
    // Steps taken so far.
    uint64_t stepCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

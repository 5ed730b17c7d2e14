#pragma once
// Ad sources answer later, as a network would: a load completes, fails or an ad
// opens in a later frame. Their callbacks are queued here and run on the main
// thread at the start of a frame's update step, by the ads subsystem.

#include <functional>
#include <memory>

#include "engine/core/runtime.h"

namespace engine::ads {

// Runs `fn` at the first dispatch at least `delaySeconds` of real time from now,
// unless `owner` has expired by then.
void post(const std::weak_ptr<void>& owner, float delaySeconds, std::function<void()> fn);
// Runs every queued callback that is due; callbacks they post wait for a later dispatch.
void dispatchDue();
size_t pendingEvents();
void clearEvents();

class AdsSubsystem : public Subsystem {
public:
    const char* name() const override { return "ads"; }
    void beginUpdate() override { dispatchDue(); }
};

// Adds the ads subsystem to a runtime (the app at start-up, tests).
void install(Runtime& runtime);

}  // namespace engine::ads

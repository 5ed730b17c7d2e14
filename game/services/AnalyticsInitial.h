#pragma once
// Start-up check of the analytics service: it logs when the service cannot be
// used. Play goes on either way.

#include <future>

#include "engine/core/object.h"
#include "engine/platform/analytics.h"

namespace game {

class AnalyticsInitial : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    std::future<engine::analytics::DependencyStatus> check_;
};

}  // namespace game

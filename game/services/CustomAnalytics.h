#pragma once
// The game's way into the analytics service: named events, no parameters.

#include <string>

namespace game {

class CustomAnalytics {
public:
    // Spaces become underscores; never throws (a failing service is logged).
    static void eventMessage(const std::string& eventName);
};

}  // namespace game

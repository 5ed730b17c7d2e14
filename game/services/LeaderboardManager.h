#pragma once
// The games-service entry point the menu calls on iPhone; it only logs.

namespace game {

class LeaderboardManager {
public:
    static void AuthenticateToGameCenter();
};

}  // namespace game

#pragma once
// The store review prompt of the iPhone platform. Nothing in the game depends
// on it; here it has no effect.

namespace game {

class iOSReviewRequest {
public:
    static void Request() {}
};

}  // namespace game

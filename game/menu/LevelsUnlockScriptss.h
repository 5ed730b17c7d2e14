#pragma once
// Keeps a lock overlay on every level button whose level is not open yet.

#include <array>

#include "engine/core/object.h"

namespace game {

class LevelsUnlockScriptss : public engine::Component {
public:
    std::array<engine::ObjectRef, 19> LevelLock_;          // LevelLock_2 .. LevelLock_20 (index n - 2)
    std::array<engine::ObjectRef, 9> DesLevelLock_;        // DesLevelLock_2 .. DesLevelLock_10
    std::array<engine::ObjectRef, 19> DriftingLevelLock_;  // DriftingLevelLock_2 .. DriftingLevelLock_20

    void lateUpdate() override;
};

}  // namespace game

#pragma once
// The graphics choice ("GraphicSet" 0 Low .. 3 Ultra) against the device's
// memory: each level has a band floor, and a device holds every level whose
// floor it reaches.

namespace game {

// Megabytes a device needs for Medium, High and Ultra (Low needs none).
constexpr int kGraphicsBandFloorMB[4] = {0, 1549, 2001, 3001};

// The highest level a device with `memoryMB` holds (a device that reports
// nothing holds Low only).
constexpr int highestGraphicsLevel(int memoryMB) {
    int level = 0;
    for (int l = 1; l < 4; ++l)
        if (memoryMB >= kGraphicsBandFloorMB[l]) level = l;
    return level;
}

// The quality level a gameplay scene applies for the choice: the chosen level
// where the device holds it, else the highest one it holds; -1 (leave the
// level as it is) for a value that is no level.
constexpr int qualityLevelFor(int graphicSet, int memoryMB) {
    if (graphicSet < 0 || graphicSet > 3) return -1;
    const int highest = highestGraphicsLevel(memoryMB);
    return graphicSet < highest ? graphicSet : highest;
}

}  // namespace game

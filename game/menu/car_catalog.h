#pragma once
// The garage's eight cars: what the garage shows of each and what it costs.

#include <array>

#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace game {

struct CarEntry {
    const char* name;
    float power, speed, handling;  // stat bar fills, 0..1
    int price;                     // cash; car 0 is free
    const char* priceText;
};

inline constexpr int kCarCount = 8;

inline constexpr std::array<CarEntry, kCarCount> kCars = {{
    {"Stratos", 0.2f, 0.5f, 0.3f, 0, ""},
    {"Raptor", 0.95f, 0.2f, 0.9f, 5000, "5000"},
    {"Vanquish", 0.6f, 0.65f, 0.6f, 10000, "10000"},
    {"Superfast", 0.7f, 0.4f, 0.6f, 20000, "20000"},
    {"Senna", 0.75f, 0.8f, 0.65f, 40000, "40000"},
    {"Demon", 0.85f, 0.8f, 0.7f, 50000, "50000"},
    {"Diablo", 0.9f, 0.84f, 0.84f, 60000, "60000"},
    {"Freemont", 0.97f, 0.91f, 0.94f, 80000, "80000"},
}};

inline bool isCarIndex(int car) { return car >= 0 && car < kCarCount; }

// The raw ownership key of car 1..7 (car 0 has none and reads 1).
inline int carOwnershipValue(int car) {
    if (car == 0) return 1;
    const char* key = keys::carOwnershipKey(car);
    return key ? engine::Prefs::getInt(key) : 0;
}

// Car 0 is always owned; car k by its key holding exactly 1.
inline bool carOwned(int car) { return isCarIndex(car) && carOwnershipValue(car) == 1; }

}  // namespace game

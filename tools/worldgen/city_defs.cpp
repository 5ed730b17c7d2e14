#include "tools/worldgen/city_defs.h"

namespace worldgen {

using game::world::LotKind;

namespace {

LookDef cityDay() {
    LookDef l;
    l.ambient = {0.50f, 0.51f, 0.56f, 1};
    l.fog = {0.80f, 0.84f, 0.90f, 1};
    l.fogDensity = 0.0024f;
    // A warm sun low in the west: long shadows down the streets.
    l.sun = {{28, -52, 0}, {1.0f, 0.88f, 0.72f, 1}, 1.3f, 2};
    return l;
}

LookDef cityNight() {
    LookDef l;
    l.ambient = {0.12f, 0.14f, 0.23f, 1};
    l.fog = {0.05f, 0.07f, 0.13f, 1};
    l.fogDensity = 0.0036f;
    l.sun = {{50, 62, 0}, {0.55f, 0.66f, 1.0f, 1}, 0.3f, 0};
    return l;
}

LookDef citySnow() {
    LookDef l;
    l.ambient = {0.66f, 0.68f, 0.73f, 1};
    l.fog = {0.82f, 0.84f, 0.87f, 1};
    l.fogDensity = 0.0065f;
    l.sun = {{52, -25, 0}, {0.92f, 0.95f, 1.0f, 1}, 0.55f, 1};
    return l;
}

}  // namespace

const CityDef& cityDef() {
    static const CityDef def = [] {
        CityDef d;
        d.desc.columns = 4;
        d.desc.rows = 4;
        d.desc.pitch = 130;
        d.desc.roadWidth = 12;
        d.desc.outerBand = 48;
        d.desc.seed = 7;
        const auto B = static_cast<int>(LotKind::Built);
        // Rows from the south, blocks from the west.
        d.desc.lots = {
            B,
            static_cast<int>(LotKind::Parking),
            B,
            static_cast<int>(LotKind::Depot),  // row 0
            static_cast<int>(LotKind::Plaza),
            B,
            static_cast<int>(LotKind::Works),
            B,  // row 1
            B,
            static_cast<int>(LotKind::Market),
            B,
            static_cast<int>(LotKind::Industrial),  // row 2
            static_cast<int>(LotKind::Yard),
            B,
            static_cast<int>(LotKind::Parking),
            B,  // row 3
        };
        d.variants = {{"City_Day", 0, "materials/city/sky_day", cityDay()},
                      {"City_Night", 1, "materials/city/sky_night", cityNight()},
                      {"City_Snow", 2, "materials/city/sky_snow", citySnow()}};
        // Level 1 starts on the quiet street east of the first car park, with
        // road works ahead of it: the first smash comes straight away.
        d.levels = {
            {1, 1, 3, false, true, {}},
            {2, 3, 2, true, false, {{"Fence", 4}}},
            {3, 6, 0, false, false, {{"Scaffolding", 2}}},
            {4, 11, 2, false, false, {{"Crate", 4}}},
            {5, 12, 0, true, false, {{"Crate", 4}}},
            {6, 14, 0, false, false, {{"TrafficBlock", 4}}},
            {7, 9, 3, true, false, {{"Fence", 4}}},
            {8, 3, 1, true, false, {{"OxygenTank", 3}}},
            {9, 4, 3, false, false, {{"TrafficSigns", 3}}},
            {10, 6, 2, true, false, {{"Bricks", 3}}},
        };
        // Both ways round the ring road, and a loop through the middle.
        d.traffic = {
            {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 6, 11},
            {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 5, 11},
            {{{1, 2}, {3, 2}, {3, 3}, {1, 3}}, 4, 9},
        };
        return d;
    }();
    return def;
}

}  // namespace worldgen

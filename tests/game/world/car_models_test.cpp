// The cars' generated looks: wheels that turn free in their arches, eight
// police cars that differ in outline and livery, and bodies with their
// windows and their lamps at both ends.

#include "game/world/car_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using game::world::CarShape;

struct Car {
    std::string name;
    const CarShape* shape;
    game::world::Livery livery;
};

std::vector<Car> everyCar() {
    std::vector<Car> cars;
    for (int k = 0; k < game::world::kPoliceCarCount; ++k)
        cars.push_back({"police " + std::to_string(k), &game::world::policeCarShape(k), game::world::policeLivery(k)});
    for (int k = 0; k < game::world::kTrafficShapeCount; ++k)
        cars.push_back({"civilian " + std::to_string(k), &game::world::civilianShape(k),
                        game::world::civilianLivery(game::world::trafficPaint(k))});
    return cars;
}

float luma(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The highest point of the drawn car in each of `bins` slices along it, rear to front.
std::vector<float> sideProfile(const CarShape& shape, int bins) {
    const auto body = game::world::carBodyMesh(shape, game::world::policeLivery(0));
    const auto glass = game::world::carGlassMesh(shape, game::world::policeLivery(0));
    const float back = shape.stations.front().z, length = shape.length();
    std::vector<float> top(static_cast<size_t>(bins), 0.0f);
    for (const auto* mesh : {body.get(), glass.get()})
        for (const Vec3& p : mesh->positions) {
            const int bin = std::clamp(static_cast<int>((p.z - back) / length * bins), 0, bins - 1);
            top[static_cast<size_t>(bin)] = std::max(top[static_cast<size_t>(bin)], p.y);
        }
    return top;
}

}  // namespace

TEST(CarModels, WheelsTurnFreeInTheirArches) {
    for (const Car& car : everyCar()) {
        SCOPED_TRACE(car.name);
        const CarShape& s = *car.shape;
        const auto body = game::world::carBodyMesh(s, car.livery);
        const auto glass = game::world::carGlassMesh(s, car.livery);
        ASSERT_FALSE(body->positions.empty());
        // No part of the body comes within the tyre's reach, a little more than
        // its radius round the hub, across the tyre's width.
        int inside = 0;
        for (const auto* mesh : {body.get(), glass.get()})
            for (const Vec3& p : mesh->positions)
                for (float hubZ : {-s.wheelBase / 2, s.wheelBase / 2}) {
                    const float across = std::abs(std::abs(p.x) - s.track / 2);
                    const float round = std::hypot(p.y - s.wheelRadius, p.z - hubZ);
                    if (across < s.wheelWidth / 2 && round < s.wheelRadius + 0.03f) ++inside;
                }
        EXPECT_EQ(inside, 0) << "points of the body inside a wheel's reach";
    }
}

TEST(CarModels, EachPoliceCarHasAnOutlineAndALiveryOfItsOwn) {
    constexpr int kBins = 24;
    std::vector<std::vector<float>> profiles;
    for (int k = 0; k < game::world::kPoliceCarCount; ++k)
        profiles.push_back(sideProfile(game::world::policeCarShape(k), kBins));
    for (int a = 0; a < game::world::kPoliceCarCount; ++a) {
        const game::world::Livery la = game::world::policeLivery(a);
        // The livery's panels stand out from its body colour: blue on white, white on black.
        EXPECT_GT(std::abs(luma(la.body) - luma(la.panel)), 0.35f) << "car " << a;
        EXPECT_NE(la.marks, 0u) << "car " << a << " wears no livery";
        for (int b = a + 1; b < game::world::kPoliceCarCount; ++b) {
            // Outlines: the tops along the car differ by 8 cm on the whole, or the lengths by 30 cm.
            double sum = 0;
            for (int i = 0; i < kBins; ++i) {
                const double d = profiles[static_cast<size_t>(a)][static_cast<size_t>(i)] -
                                 profiles[static_cast<size_t>(b)][static_cast<size_t>(i)];
                sum += d * d;
            }
            const double rms = std::sqrt(sum / kBins);
            const float lengths =
                std::abs(game::world::policeCarShape(a).length() - game::world::policeCarShape(b).length());
            EXPECT_TRUE(rms > 0.08 || lengths > 0.3f)
                << "cars " << a << " and " << b << " have one outline (" << rms << " m apart)";
            const game::world::Livery lb = game::world::policeLivery(b);
            EXPECT_FALSE(la.marks == lb.marks && la.body == lb.body)
                << "cars " << a << " and " << b << " wear one livery";
        }
    }
}

TEST(CarModels, BodiesHaveWindowsAndLampsAtBothEnds) {
    for (const Car& car : everyCar()) {
        SCOPED_TRACE(car.name);
        const CarShape& s = *car.shape;
        const auto glass = game::world::carGlassMesh(s, car.livery);
        const auto lamps = game::world::carLampsMesh(s);
        EXPECT_GT(glass->indices.size(), 30u) << "no windows";
        // The glass is above the belt of the car: the windows, not the wheels.
        float lowest = 1e9f;
        for (const Vec3& p : glass->positions) lowest = std::min(lowest, p.y);
        EXPECT_GT(lowest, s.wheelRadius);
        // White lamps at the nose, red ones at the tail, on both sides.
        const float back = s.stations.front().z, front = s.stations.back().z;
        std::array<int, 4> found{};  // head left, head right, tail left, tail right
        for (size_t i = 0; i < lamps->positions.size(); ++i) {
            const Vec3 p = lamps->positions[i];
            const engine::Color c = lamps->colors[i];
            const int side = p.x < 0 ? 0 : 1;
            if (p.z > front - 0.1f && c.b > 0.7f && c.r > 0.9f) ++found[static_cast<size_t>(side)];
            if (p.z < back + 0.1f && c.r > 0.8f && c.g < 0.2f) ++found[static_cast<size_t>(2 + side)];
        }
        for (int f : found) EXPECT_GT(f, 0);
    }
}

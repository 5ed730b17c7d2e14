#pragma once
// The cars' looks: eight police cars with silhouettes of their own (a compact
// rally coupe, a big pickup, a grand tourer, a long-nosed coupe, a low
// hypercar with a wing, a muscle car, a wedge, a family crossover), two plain
// shapes for traffic, and the parts they share (wheels, light bar, driver and
// in-car hands). A shape is a few cross-sections (stations) along the car; the
// physics takes its boxes from them and car_body.cpp lofts the drawn body
// through them, with the livery and trim in the vertex colours.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/mesh.h"

namespace game::world {

// One cross-section of a body, at `z` along the car (metres, forward +).
struct BodyStation {
    float z;
    float bottom;        // underside
    float belt;          // top of the sides, where the glass starts
    float top;           // roof, hood or deck
    float halfWidth;     // of the sides
    float topHalfWidth;  // of the roof or hood
};

enum class CarExtra : unsigned {
    None = 0,
    RoofSpoiler = 1u << 0,
    BigWing = 1u << 1,
    LowWing = 1u << 2,
    HoodScoop = 1u << 3,
    PickupBed = 1u << 4,
    RoofRails = 1u << 5,
};
constexpr unsigned operator|(CarExtra a, CarExtra b) { return static_cast<unsigned>(a) | static_cast<unsigned>(b); }
constexpr unsigned operator|(unsigned a, CarExtra b) { return a | static_cast<unsigned>(b); }

struct CarShape {
    const char* name;
    std::vector<BodyStation> stations;  // rear to front
    float wheelBase, track, wheelRadius, wheelWidth;
    unsigned extras = 0;
    float mass = 1400;  // kg
    bool frontDrive = false, rearDrive = true;
    float sideGlassFrom = -1e9f;  // side windows only ahead of this (a van's cargo box has none)

    float length() const { return stations.back().z - stations.front().z; }
    float width() const;
    // Height of the roof (the highest top), where the light bar sits, and its middle along the car.
    float roofHeight() const;
    float roofZ() const;
    // Where the driver sits: the eyes, in the car's space.
    engine::Vec3 driverEyes() const;
};

inline constexpr int kPoliceCarCount = 8;
inline constexpr int kTrafficShapeCount = 4;  // sedan, van, and two of the police shapes in plain colours

// Police car 0..7 (the garage's order).
const CarShape& policeCarShape(int car);
// Shapes of civilian cars: 0 sedan, 1 box van, 2 crossover, 3 pickup.
const CarShape& civilianShape(int shape);

// Where a police livery puts its panel colour over the body colour.
enum class LiveryMark : unsigned {
    None = 0,
    Doors = 1u << 0,         // the sides between the wheel arches
    Bonnet = 1u << 1,        // the top of the nose
    Roof = 1u << 2,          // the roof over the cabin
    CentreStripe = 1u << 3,  // a band over the bonnet, roof and deck
    SideStripe = 1u << 4,    // a band along the whole side
    LowerHalf = 1u << 5,     // the sides below a crease, the full length
};
constexpr unsigned operator|(LiveryMark a, LiveryMark b) { return static_cast<unsigned>(a) | static_cast<unsigned>(b); }
constexpr unsigned operator|(unsigned a, LiveryMark b) { return a | static_cast<unsigned>(b); }

struct Livery {
    engine::Color body, panel, trim, glass, roof;
    bool police = false;
    unsigned marks = 0;  // LiveryMark bits
    bool has(LiveryMark m) const { return (marks & static_cast<unsigned>(m)) != 0; }
};
Livery policeLivery(int car);
// Plain paint: the criminal's bright colours and traffic's ordinary ones.
Livery civilianLivery(engine::Color paint);
// The colours of traffic and parked cars, and of the criminals.
engine::Color trafficPaint(int index);
engine::Color criminalPaint(int index);

// A car's looks in three meshes: the painted body (with its trim, bumpers,
// mirrors and extras; drawn with the paint surface), the windows (the glass
// surface) and the lamps (head, tail and indicator lamps, self-lit). The body
// is lofted through many slices between the stations, rounded in section and
// in plan, with wheel arches cut round the wheels and fenders raised over them
// where the bonnet is lower than the tyres.
std::shared_ptr<engine::Mesh> carBodyMesh(const CarShape& shape, const Livery& livery);
std::shared_ptr<engine::Mesh> carGlassMesh(const CarShape& shape, const Livery& livery);
std::shared_ptr<engine::Mesh> carLampsMesh(const CarShape& shape);
// A wheel centred on its hub, axle along x: a tyre with rounded shoulders and
// a rim with spokes and a hub on both faces.
std::shared_ptr<engine::Mesh> wheelMesh(float radius, float width);
// The light bar's base (the lenses are lamps of their own).
std::shared_ptr<engine::Mesh> lightBarMesh(float length);
// A lens or lamp: a small box of one colour.
std::shared_ptr<engine::Mesh> lensMesh(engine::Vec3 size, engine::Color color);
// The driver in uniform, seated; the in-car view's hands on the wheel, with the dashboard.
std::shared_ptr<engine::Mesh> driverMesh();
std::shared_ptr<engine::Mesh> drivingHandsMesh(float dashWidth);

}  // namespace game::world

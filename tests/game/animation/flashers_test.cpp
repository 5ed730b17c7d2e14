// The red/blue flashers: which light shows first and how long each shows.

#include <ostream>
#include <vector>

#include "tests/game/animation/animation_fixture.h"

namespace game::test {
namespace {

using engine::GameObject;

// How long each light showed, in order, over a run sampled every frame.
struct Phases {
    // Entry i here and entry i of lengths describe the same phase. A phase still running when the
    // watch ends has no length yet, so this list can be one entry longer.
    std::vector<bool> firstShown;  // per phase: true when the first light was the one on
    std::vector<float> lengths;
};

// Steps the scene one frame at a time and tells the phases apart by the two lights' active flags
// alone. A phase lasts from the frame that first shows it to the frame that first shows something
// else, so a 0.2 s light spans about 12 frames at 60 a second.
Phases watch(AnimationScene& scene, GameObject* first, GameObject* second, float seconds) {
    Phases p;
    float since = 0;
    int last = -1;  // 0 first shown, 1 second shown, -1 neither or both
    for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
        scene.rt.frame(kFrame);
        since += kFrame;
        const int now = first->activeSelf() && !second->activeSelf()   ? 0
                        : second->activeSelf() && !first->activeSelf() ? 1
                                                                       : -1;
        if (now == last) continue;
        // A stretch with neither or both lights on ends here without a length, which keeps the two
        // lists in step.
        if (last >= 0) p.lengths.push_back(since);
        if (now >= 0) p.firstShown.push_back(now == 0);
        last = now;
        since = 0;
    }
    return p;
}

struct FlasherCase {
    const char* type;
    const char* firstField;
    const char* secondField;
    bool firstLightFirst;
    float firstLength, secondLength;  // seconds each light shows
};
// GoogleTest finds this overload by argument type and prints the row's name on failure instead of
// its raw bytes.
void PrintTo(const FlasherCase& c, std::ostream* os) { *os << c.type; }

class Flashers : public ::testing::TestWithParam<FlasherCase> {};

TEST_P(Flashers, AlternateWithTheirHalfPeriods) {
    const FlasherCase& c = GetParam();
    AnimationScene scene;
    GameObject* first = AnimationScene::object("First");
    GameObject* second = AnimationScene::object("Second");
    // Both lights start off, so the watch begins outside any phase and the first one recorded is
    // the flasher's own doing.
    first->setActive(false);
    second->setActive(false);
    engine::Component* flasher = AnimationScene::add(AnimationScene::object("Flasher"), c.type);
    AnimationScene::set(*flasher, c.firstField, ref(first));
    AnimationScene::set(*flasher, c.secondField, ref(second));

    const Phases p = watch(scene, first, second, 5);
    // Stops the test before front() could run on an empty list: each length belongs to a phase
    // already in firstShown.
    ASSERT_GE(p.lengths.size(), 4u);
    EXPECT_EQ(p.firstShown.front(), c.firstLightFirst);
    for (size_t i = 1; i < p.firstShown.size(); ++i) EXPECT_NE(p.firstShown[i], p.firstShown[i - 1]) << "phase " << i;
    for (size_t i = 0; i < p.lengths.size(); ++i) {
        const float want = p.firstShown[i] ? c.firstLength : c.secondLength;
        // One physics step (0.02 s) of slack, plus a frame of sampling.
        EXPECT_GE(p.lengths[i], want - kFrame) << "phase " << i;
        // For a 0.2 s light the accepted range is about 0.183 to 0.253 s.
        EXPECT_LE(p.lengths[i], want + 0.02f + 2 * kFrame) << "phase " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Animation, Flashers,
                         ::testing::Values(FlasherCase{"PoliceLights", "LightBlue", "RedBlue", true, 0.2f, 0.2f},
                                           FlasherCase{"MenuButtonsGlow", "Blue", "Red", true, 0.5f, 0.5f},
                                           // Red for 0.5 s, blue for 0.5 s and up to one more physics step.
                                           FlasherCase{"PoliceLightsGlow", "BlueLight_1", "RedLight_2", false, 0.5f,
                                                       0.5f}),
                         [](const auto& row) { return std::string(row.param.type); });

TEST(PoliceLightsGlow, KeepsTheScenesLightsUntilItsFirstRedPhase) {
    AnimationScene scene;
    GameObject* blue = AnimationScene::object("Blue");
    GameObject* red = AnimationScene::object("Red");
    engine::Component* glow = AnimationScene::add(AnimationScene::object("Glow"), "PoliceLightsGlow");
    AnimationScene::set(*glow, "BlueLight_1", ref(blue));
    AnimationScene::set(*glow, "RedLight_2", ref(red));
    // The first switch is due at 0.5 s. This run ends just before it with both lights still on as
    // created, and the next one ends at 0.6 s, inside the red phase.
    scene.run(0.45f);
    EXPECT_TRUE(blue->activeSelf());
    EXPECT_TRUE(red->activeSelf());
    scene.run(0.15f);
    EXPECT_FALSE(blue->activeSelf());
    EXPECT_TRUE(red->activeSelf());
}

TEST(PoliceLights, ACounterOutsideZeroAndOneLeavesTheLightsAlone) {
    AnimationScene scene;
    GameObject* blue = AnimationScene::object("Blue");
    GameObject* red = AnimationScene::object("Red");
    engine::Component* lights = AnimationScene::add(AnimationScene::object("Lights"), "PoliceLights");
    AnimationScene::set(*lights, "LightBlue", ref(blue));
    AnimationScene::set(*lights, "RedBlue", ref(red));
    AnimationScene::set(*lights, "Counter", 5);
    scene.run(1);
    EXPECT_TRUE(blue->activeSelf());
    EXPECT_TRUE(red->activeSelf());
    // With no call pending, the lights are not merely late to change: nothing is scheduled that
    // could still switch them.
    EXPECT_EQ(scene.rt.pendingInvokeCount(), 0u);
}

}  // namespace
}  // namespace game::test

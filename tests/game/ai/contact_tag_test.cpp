// A car's colliders sit on its parts while its tag is on the car itself: the
// AI cars and the staged crash car count a contact by the tag of the body
// that hit them, not of the part.

#include "engine/core/registry.h"
#include "tests/game/ai/ai_fixture.h"

namespace ai_test {
namespace {

TEST(AiCarContacts, CountByTheTagOfTheBodyThatHitThemNotOfItsPart) {
    struct Case {
        const char* type;
        const char* rammer;  // the tag on the ramming car
        const char* sparkField;
    };
    const Case cases[] = {
        {"CarCrashDestination", "Player", "SparkEffect"},
        {"AiCarCrashDestination", "Player", "SparkEffect"},
        {"CarCrashAii", "Player", "SparkEffect"},
        {"SetDestination", "Player", "SparkEffect"},
        {"SetDestinationLevel1", "Player", "SparkEffect"},
        {"HummerDestination", "Player", "SparkEffect"},
        {"SetAiCar", "Player", "SparkEffect"},
        {"SeAiHummer", "Player", "SparkEffect"},
        {"SeAiHummer", "EnemyCar", "SparkEffect"},
        {"TrafficAI", "Player", "SparkEffect"},
        {"AnimationVehicleCrash", "EnemyCar", "Metal_effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " rammed by " + c.rammer);
        AiScene s;
        s.playerBoxOnPart = true;
        GameObject* car = nullptr;
        s.load([&] {
            car = s.aiCar("Rammed", "Untagged", {0, 0, 0}, 0);
            engine::Component* script = car->addComponent(c.type);
            ASSERT_NE(script, nullptr);
            const engine::FieldInfo* spark = script->typeInfo()->findField(c.sparkField);
            ASSERT_NE(spark, nullptr);
            spark->set(*script, static_cast<engine::Object*>(s.spark));
        });
        s.player->setTag(c.rammer);
        s.run(0.1f);
        ASSERT_TRUE(s.ram(car));
        EXPECT_EQ(countNamed("Spark(Clone)"), 1);
    }
}

// Traffic slows for other AI cars by their body's tag too.
TEST(AiCarContacts, TrafficSlowsForAnAiCarWhoseBoxIsOnAPart) {
    AiScene s;
    s.playerBoxOnPart = true;
    GameObject* car = nullptr;
    s.load([&] {
        car = s.aiCar("Traffic", "AICar", {0, 0, 0}, 8);
        car->addComponent("TrafficAI");
    });
    s.player->setTag("AICar");
    s.run(0.1f);
    ASSERT_TRUE(s.ram(car));
    EXPECT_EQ(car->getComponent<engine::NavMeshAgent>()->speed, 2.0f);
}

}  // namespace
}  // namespace ai_test

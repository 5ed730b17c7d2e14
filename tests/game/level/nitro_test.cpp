// The nitro gauge: one boost per full gauge, the drain and refill rates, and
// the flames and blur hidden shortly after the level starts.

#include "engine/input/input.h"
#include "engine/vehicle/car_controller.h"
#include "game/level/NOSControllerzz.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using engine::Time;

class Nitro : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::Input::reset();
        rt_.addSubsystem<engine::InputSubsystem>();
        rt_.loadSceneNow(
            "nitro",
            [&](engine::Scene&) {
                flames_ = GameObject::create("Flames");
                flames_->setTag("nos");
                blur_ = GameObject::create("Blur");
                gauge_ = GameObject::create("NosGauge")->addComponent<engine::Image>();
                nos_ = GameObject::create("Nos")->addComponent<game::NOSControllerzz>();
                // The player's car: the nitro key reaches the gauge through its controls
                // (a car with no body to drive keeps the controls it is given).
                car_ = GameObject::create("PlayerCar")->addComponent<engine::CarController>();
                nos_->SpeedBlurr = blur_;
                nos_->NosImage = gauge_;
            },
            2);
    }
    void TearDown() override {
        engine::Input::reset();
        LevelTest::TearDown();
    }

    GameObject* flames_ = nullptr;
    GameObject* blur_ = nullptr;
    engine::Image* gauge_ = nullptr;
    game::NOSControllerzz* nos_ = nullptr;
    engine::CarController* car_ = nullptr;
};

TEST_F(Nitro, FlamesAndBlurHiddenTwoSecondsAfterStart) {
    run(rt_, 1.9f);
    EXPECT_TRUE(flames_->activeSelf());
    EXPECT_TRUE(blur_->activeSelf());
    EXPECT_EQ(nos_->carFlames.get(), flames_);
    run(rt_, 0.15f);
    EXPECT_FALSE(flames_->activeSelf());
    EXPECT_FALSE(blur_->activeSelf());
}

TEST_F(Nitro, NoKickBelowAFullGauge) {
    run(rt_, 2.1f);
    gauge_->setFillAmount(0.99f);
    nos_->NOSbtn_Clickk();
    EXPECT_FALSE(nos_->NosBool);
    EXPECT_FALSE(nos_->FillBool);
    rt_.frame(kFrame);
    EXPECT_FALSE(flames_->activeSelf());
    // It refills at 0.04 a second and holds at 1.
    gauge_->setFillAmount(0.5f);
    run(rt_, 2.0f);
    EXPECT_NEAR(gauge_->fillAmount(), 0.58f, 0.002f);
    gauge_->setFillAmount(0.99f);
    run(rt_, 1.0f);
    EXPECT_EQ(gauge_->fillAmount(), 1.0f);
}

// The pause, a tutorial or a finished level stop the clock: a nitro press, by
// the button or the key, must neither start it again nor spend the gauge.
TEST_F(Nitro, APressWhileTimeStandsStillChangesNothing) {
    run(rt_, 2.1f);
    gauge_->setFillAmount(1);
    Time::setTimeScale(0);
    nos_->NOSbtn_Clickk();
    car_->controls.nitro = true;
    for (int i = 0; i < 60; ++i) rt_.frame(kFrame);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(nos_->NosBool);
    EXPECT_FALSE(nos_->FillBool);
    EXPECT_EQ(gauge_->fillAmount(), 1.0f);
    // Running again, the key held on spends the full gauge.
    Time::setTimeScale(1);
    rt_.frame(kFrame);
    EXPECT_TRUE(nos_->FillBool);
}

TEST_F(Nitro, HoldingTheKeyStartsOneBoostPerFullGauge) {
    run(rt_, 2.1f);
    gauge_->setFillAmount(1);
    car_->controls.nitro = true;
    rt_.frame(kFrame);
    EXPECT_TRUE(nos_->NosBool);
    EXPECT_TRUE(nos_->FillBool);
    EXPECT_TRUE(flames_->activeSelf());
    EXPECT_TRUE(blur_->activeSelf());

    // The car takes its one kick; holding on asks for no other.
    nos_->NosBool = false;
    run(rt_, 3.0f);
    EXPECT_FALSE(nos_->NosBool);
    EXPECT_TRUE(nos_->FillBool);
    EXPECT_NEAR(gauge_->fillAmount(), 1.0f - 0.15f * (3.0f + kFrame), 0.01f);
    EXPECT_TRUE(flames_->activeSelf());

    // About 6.7 s after the start of the boost the gauge is empty and the effects go.
    run(rt_, 3.55f);
    EXPECT_TRUE(nos_->FillBool);
    run(rt_, 0.2f);
    EXPECT_FALSE(nos_->FillBool);
    EXPECT_FALSE(flames_->activeSelf());
    EXPECT_FALSE(blur_->activeSelf());
    EXPECT_LT(gauge_->fillAmount(), 0.01f);

    // Still held while charging: nothing happens until the gauge is full again.
    run(rt_, 5.0f);
    EXPECT_FALSE(nos_->NosBool);
    EXPECT_FALSE(nos_->FillBool);
    EXPECT_NEAR(gauge_->fillAmount(), 0.2f, 0.01f);
}

TEST_F(Nitro, DisablingCancelsTheStartUpCalls) {
    rt_.frame(kFrame);
    EXPECT_TRUE(nos_->isInvoking("Initialise"));
    nos_->gameObject().setActive(false);
    EXPECT_FALSE(nos_->isInvoking("Initialise"));
    nos_->gameObject().setActive(true);
    run(rt_, 3.0f);
    EXPECT_TRUE(flames_->activeSelf());  // never hidden: the calls were cancelled
}

}  // namespace
}  // namespace level_test

// One cop chase level played from the menu's hand-over to the next level: the
// criminal's health bar is lowered by scripted rams, and the run checks the
// clock, the pay, the stars, the unlock key, the ad request and Next.

#include "engine/core/time.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using engine::Time;

// Stands in for the criminal car and the player's driving: a ram every
// `interval` seconds of game time scores 50 and takes `share` off the bar; one
// traffic car is hit on the way.
class ScriptedChase : public engine::Component {
public:
    float interval = 2.0f;
    float share = 0.25f;
    int rams = 0;
    void update() override {
        auto* bar = engine::findWithTag("EnemyHealthbar");
        if (!bar || bar->getComponent<engine::Image>()->fillAmount() <= 0) return;
        elapsed_ += Time::deltaTime();
        if (elapsed_ >= 3.0f && !trafficHit_) {
            trafficHit_ = true;
            Prefs::setInt(keys::ScoreDeductedDB, Prefs::getInt(keys::ScoreDeductedDB) + 10);
        }
        if (elapsed_ < interval * static_cast<float>(rams + 1)) return;
        ++rams;
        Prefs::setInt(keys::ScoreEarnedDB, Prefs::getInt(keys::ScoreEarnedDB) + 50);
        auto* image = bar->getComponent<engine::Image>();
        image->setFillAmount(image->fillAmount() - share);
    }

private:
    float elapsed_ = 0;
    bool trafficHit_ = false;
};

using CopChasePlay = LevelTest;

TEST_F(CopChasePlay, LevelThreeToCompletionAndOnToLevelFour) {
    // What the menu wrote before loading the road scene.
    Prefs::setInt(keys::ModeDB, 0);
    Prefs::setInt(keys::LevelSelDB, 3);
    Prefs::setInt(keys::CarSelDB, 2);
    Prefs::setInt(keys::CashDB, 1000);
    Prefs::setInt(keys::ScoreEarnedDB, 999);  // left over from an earlier level

    LevelScene s;
    setFixtureBuildList(rt_, &s);
    ASSERT_TRUE(rt_.loadSceneNow(2));
    ScriptedChase* chase = GameObject::create("Chase")->addComponent<ScriptedChase>();
    rt_.frame(kFrame);

    // Level 3: Track02 by day, 240 s, car 2 at spawn entry 2, helicopter up.
    EXPECT_TRUE(s.active("Track02"));
    EXPECT_TRUE(s.active("Track02_Day"));
    EXPECT_FALSE(s.active("Track02_Night"));
    EXPECT_TRUE(s.active("Level_3"));
    EXPECT_TRUE(s.active("Helicopter"));
    ASSERT_NE(s.gm->PlayerCar.get(), nullptr);
    EXPECT_EQ(s.gm->PlayerCar->name, "Car2(Clone)");
    EXPECT_TRUE(engine::approxEqual(s.gm->PlayerCar->transform().position(), spawnPosition(2)));
    EXPECT_EQ(s.gm->Maxtimer, 240.0f);
    EXPECT_EQ(Prefs::getInt(keys::ScoreEarnedDB), 0);
    EXPECT_FALSE(s.active("LoadingPanel"));
    EXPECT_EQ(s.text("TimeShow"), "03:59");

    // Four rams two seconds apart empty the bar.
    run(rt_, 7.9f);
    EXPECT_EQ(chase->rams, 3);
    EXPECT_FALSE(s.gm->LevelClear);
    run(rt_, 0.2f);
    EXPECT_EQ(chase->rams, 4);
    rt_.frame(kFrame);
    ASSERT_TRUE(s.gm->LevelClear);
    const float left = s.gm->timer;
    EXPECT_NEAR(left, 240.0f - 8.0f, 0.1f);

    // 232 s of 240 left: three stars and 300 bonus; 200 earned, 10 deducted.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(s.active("ChaseBadge_" + std::to_string(k)));
        EXPECT_FALSE(s.active("ChaseBadge_Dark_" + std::to_string(k)));
    }
    EXPECT_EQ(s.gm->BounsScore, 300);
    EXPECT_EQ(Prefs::getInt(keys::TotalCoinsDB), 490);
    EXPECT_EQ(Prefs::getInt(keys::unlockKey(keys::UnlockedLevel, 4)), 1);
    EXPECT_EQ(Prefs::getInt(keys::unlockKey(keys::UnlockedLevel, 5)), 0);
    EXPECT_TRUE(s.active("BustedText"));
    EXPECT_FALSE(s.active("GamePlayButtons"));
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1000);

    // 3.5 s later the result dialog shows the sums and the cash is paid.
    run(rt_, 3.6f);
    EXPECT_FALSE(s.active("BustedText"));
    EXPECT_TRUE(s.active("LevelCompleteDialogue"));
    EXPECT_EQ(s.text("EarnedScoreText"), "200");
    EXPECT_EQ(s.text("DeductedScoreText"), "10");
    EXPECT_EQ(s.text("TotalWinsScoreText"), "490");
    EXPECT_EQ(s.text("BonusScoreText"), "300");
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1490);
    EXPECT_TRUE(adRequested(keys::LvlCompleteAdCallDB, keys::CompleteAdDB));
    EXPECT_EQ(s.gm->timer, left);  // the clock stopped with the win

    // 5.5 s after the win the game stops behind the dialog.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    run(rt_, 2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1490);

    EXPECT_EQ(playEvents(), (std::vector<std::string>{"A_ChaseMode_start_3", "A_ChaseMode_clear_3"}));
    EXPECT_EQ(progressEvents(), (std::vector<std::string>{"level_start2", "level_complete2"}));

    // Next: level 4 starts from its creation step with the clock running.
    s.gm->Next();
    EXPECT_EQ(Prefs::getInt(keys::LevelSelDB), 4);
    rt_.frame(kFrame);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 2);
    EXPECT_TRUE(s.active("Track01"));
    EXPECT_TRUE(s.active("Track01_Night"));
    EXPECT_TRUE(s.active("Level_4"));
    EXPECT_TRUE(engine::approxEqual(s.gm->PlayerCar->transform().position(), spawnPosition(3)));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_EQ(Prefs::getInt(keys::TotalCoinsDB), 0);
    EXPECT_EQ(Prefs::getInt(keys::CashDB), 1490);
    EXPECT_EQ(playEvents().back(), "A_ChaseMode_start_4");
}

}  // namespace
}  // namespace level_test

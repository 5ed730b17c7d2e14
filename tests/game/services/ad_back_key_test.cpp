// The back key over a full-screen ad: the card takes the press, whatever it
// does with it, and closes or skips only once its button shows.

#include "game/services/ad_back_key.h"

#include "engine/platform/ad_settings.h"
#include "engine/platform/house_ads.h"
#include "services_fixture.h"

namespace services_test {
namespace {

// Counts the back presses that reach the game under the card.
struct BackPressProbe : engine::Component {
    int reached = 0;
    void update() override { reached += engine::Input::takeButtonDown("Cancel"); }
};

class AdBackKeyTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        rt_.addSubsystem<game::AdBackKey>();
        engine::ads::AdSettings s;
        s.closeDelaySeconds = 0.5f;
        s.videoSeconds = 3.0f;
        engine::ads::setSettings(s);
    }
};

TEST_F(AdBackKeyTest, TheCardTakesTheBackKeyAndClosesOnlyOnceItsButtonShows) {
    using Kind = engine::ads::CardKind;
    const struct {
        Kind kind;
        float secondsShown;  // before the press
        bool ends;
    } rows[] = {
        {Kind::Interstitial, 0.2f, false},                                 // no close button yet
        {Kind::Interstitial, 0.8f, true},  {Kind::Video, 0.2f, false},     // no skip button yet
        {Kind::Video, 0.8f, true},         {Kind::Rewarded, 0.8f, false},  // keeps playing for its reward
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.kind));
        SCOPED_TRACE(r.secondsShown);
        BackPressProbe* probe = nullptr;
        load([&] { probe = GameObject::create("Panel")->addComponent<BackPressProbe>(); });
        engine::Ref<engine::HouseAdCard> card = engine::ads::showCard(r.kind, {"Rally", "Drive", ""}, false);
        frames(static_cast<int>(r.secondsShown / kFrame));
        ASSERT_EQ(engine::HouseAdCard::showing(), card.get());
        press("Escape");
        EXPECT_EQ(card.get() == nullptr, r.ends) << "an ended card is gone";
        EXPECT_EQ(engine::HouseAdCard::showing() != nullptr, !r.ends);
        EXPECT_EQ(probe->reached, 0) << "the game under the card never sees it";
        frames(60);  // past the delay: the buttons of a card still up show
        if (engine::HouseAdCard* up = card.get()) {
            up->Skip();
            up->Close();
        }
        frames(1);
        ASSERT_EQ(engine::HouseAdCard::showing(), nullptr);
        press("Escape");
        EXPECT_EQ(probe->reached, 1) << "with no card up the press is the game's";
    }
}

}  // namespace
}  // namespace services_test

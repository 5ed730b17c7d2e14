#pragma once
// The menu's cash panel: the notice that cash now covers a car not yet owned,
// the free-cash button that plays a rewarded video, and the buttons that only
// Android offers. The advertising service shows a video's outcome through it.

#include "engine/core/object.h"
#include "engine/platform/advertising.h"
#include "engine/ui/text.h"

namespace game {

class MenuCashPanel : public engine::Component, public engine::AdRewardPresenter {
public:
    engine::ObjectRef NewCarUnlockMSG;
    engine::ObjectRef FreeCoinsBTn;
    engine::ObjectRef InternetMsg;
    engine::Ref<engine::Text> CashText;
    engine::ObjectRef VideoNotAvailbleMSG;
    engine::ObjectRef AchievemnetBtnAnd, ShareBtnAnd;

    void start() override;

    void UnlockNewCarInformMsg_Click();
    void UnlockNewCarInformMsg_Cross_Click();
    // The free-cash button.
    void RewardedAdShowMultiple();

    void showCash(int cash) override;
    void showVideoNotAvailable() override;

private:
    engine::Ref<engine::AdvertisingService> adService_;  // found when the panel first runs
};

}  // namespace game

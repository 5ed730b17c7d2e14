#pragma once
// The daily reward: a dialog that offers cash at most once a day, on a ladder
// of ten steps from 100 to 1000 that starts again after the tenth.

#include <array>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class DailyRewardCheck : public engine::Component {
public:
    engine::ObjectRef DailyRewradPanel;
    engine::Ref<engine::Text> ScoreText;
    std::array<engine::ObjectRef, 10> Blink_img;  // Blink_img1 .. Blink_img10 (index n - 1)

    void start() override;

    void BtnCheckkCall();
    void dayCheck();
    void DailyReward_Claim_Btn_Click();
    void DailyReward_Cancel_Btn_Click();
};

}  // namespace game

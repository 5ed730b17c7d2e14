#pragma once
// Return reminders on Android: four local notifications (after 1, 7, 15 and 30
// days) scheduled whenever the player leaves the game, all cancelled whenever
// it runs again. Elsewhere it only draws its text choice.

#include "engine/core/object.h"

namespace game {

class LocalNotficationAndroidNew : public engine::Component {
public:
    int Number = 0;  // 1 or 2: the text of the first reminder, drawn once per run

    void start() override;
    void onApplicationPause(bool paused) override;
    // The exit confirmation's yes button.
    void QuitYes();
    void NotifiSendCallFuncc();
};

}  // namespace game

/*
 * Schedules reminders when the player leaves and clears them on return. A pause and QuitYes both
 * cancel first and then schedule, so a pause followed by a quit leaves one set, not two; a resume
 * only cancels. The text choice in Number is drawn in start() and used by each later scheduling.
 */
#include "game/services/LocalNotficationAndroidNew.h"

#include <climits>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/platform/notifications.h"
#include "engine/platform/platform.h"
#include "game/state/settings.h"

namespace game {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;

bool onAndroid() { return engine::platform::kind() == engine::PlatformKind::Android; }

engine::notifications::Notification reminder(int days, const char* title, const char* message) {
    engine::notifications::Notification n;
    // Drawn from engine::Random, whose state is part of the replay hash.
    n.identifier = engine::Random::range(0, INT_MAX);  // 0 .. 2147483646
    // kDay is 64 bits wide, so the product is too: 30 days give 2592000 seconds.
    n.delaySeconds = days * kDay;
    n.title = title;
    n.message = message;
    n.ticker = "Ticker";
    n.sound = n.vibrate = n.lights = true;
    n.smallIcon = "bell";
    n.smallIconColor = {0, 0.5f, 0, 1};
    n.largeIcon = "app_icon";
    return n;
}

}  // namespace

void LocalNotficationAndroidNew::start() {
    if (onAndroid()) engine::notifications::cancelAll();
    // The upper bound is excluded, so this gives 1 or 2. The draw stands outside the Android check
    // and happens on every platform.
    Number = engine::Random::range(1, 3);
}

void LocalNotficationAndroidNew::onApplicationPause(bool paused) {
    if (!onAndroid()) return;
    engine::notifications::cancelAll();
    if (paused) NotifiSendCallFuncc();
}

void LocalNotficationAndroidNew::QuitYes() {
    if (!onAndroid()) return;
    engine::notifications::cancelAll();
    NotifiSendCallFuncc();
}

// Checks the platform itself, though the callers above have done so, because it can also be called
// by its registered name.
void LocalNotficationAndroidNew::NotifiSendCallFuncc() {
    // The Options' "Reminders" line turned off: nothing is scheduled.
    if (!onAndroid() || !remindersOn()) return;
    using engine::notifications::schedule;
    // At 0, the value before start() has run, neither first-day text is chosen and only the
    // reminders for 7, 15 and 30 days are scheduled.
    if (Number == 1)
        schedule(reminder(1, "Chance to win a new Car?", "Come and Smash the Criminal Car"));
    else if (Number == 2)
        schedule(reminder(1, "You haven't busted any criminal today", "Chance to unlock a new Car?"));
    schedule(reminder(7, "Chance to win a new Car?", "Come and Chase the Criminal Car"));
    schedule(reminder(15, "Long Time No See?", "City Traffic cars are waiting for your responce"));
    schedule(reminder(30, "Last Chance to win a new Car", "Come and chase the criminals"));
}

PURSUIT_COMPONENT(LocalNotficationAndroidNew) {
    t.field("Number", &LocalNotficationAndroidNew::Number);
    t.method("QuitYes", &LocalNotficationAndroidNew::QuitYes);
    t.method("NotifiSendCallFuncc", &LocalNotficationAndroidNew::NotifiSendCallFuncc);
}

}  // namespace game

/*
 * Keeps the player's cash and the amount still owed as two saved integers, and tells an optional
 * observer of each decision before the numbers change. A promise raises only the owed sum; paying
 * lowers that and raises the cash by the same amount, without telling the observer a second time.
 * At start, settlePending pays whatever is still owed along the same path.
 */
#include "game/state/payouts.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace game::payouts {
namespace {

using engine::Prefs;

std::function<void(const Event&)>& observer() {
    static std::function<void(const Event&)> fn;
    return fn;
}

void tell(Event::Kind kind, int amount, const std::string& what) {
    if (observer()) observer()(Event{kind, amount, what});
}

int sum(int a, int b) {
    // Adding in 64 bits cannot overflow, so the clamp sees the true sum: 2147483647 + 10 stays
    // 2147483647 instead of turning negative.
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int addToCash(int amount) {
    const int cash = sum(Prefs::getInt(keys::CashDB), amount);
    Prefs::setInt(keys::CashDB, cash);
    return cash;
}

}  // namespace

int add(int amount, const std::string& what) {
    tell(Event::Kind::Paid, amount, what);
    return addToCash(amount);
}

int spend(int price, const std::string& what) {
    tell(Event::Kind::Spent, price, what);
    return addToCash(-price);
}

void promise(int amount, const std::string& what) {
    tell(Event::Kind::Promised, amount, what);
    Prefs::setInt(keys::PendingPayoutDB, sum(Prefs::getInt(keys::PendingPayoutDB), amount));
}

int pay(int amount) {
    Prefs::setInt(keys::PendingPayoutDB, sum(Prefs::getInt(keys::PendingPayoutDB), -amount));
    return addToCash(amount);
}

int pending() { return Prefs::getInt(keys::PendingPayoutDB); }

int settlePending() {
    const int owed = pending();
    if (owed == 0) return 0;
    pay(owed);
    engine::log::info("payouts: paid the " + std::to_string(owed) + " cash a level won in the last run still owed");
    return owed;
}

void setObserver(std::function<void(const Event&)> fn) { observer() = std::move(fn); }

}  // namespace game::payouts

#pragma once
// Every change of the player's cash ("CashDB") goes through here, so that what
// the game owes is never lost to a kill: a payout the rules make later than
// the moment that earned it (a won chase pays after its 3.5 s busted pause) is
// first promised, which writes what is owed ("PendingPayoutDB") in the same
// frame, and so the same commit, as the unlock that came with it. Paying it
// adds the cash and takes the promise back in one frame again. A run that
// starts and finds a promise not kept (the last run was killed meanwhile)
// pays it, once.

#include <functional>
#include <string>

namespace game::payouts {

// Cash paid (or, negative, taken) at once; returns the new balance. Sums stay
// inside the 32-bit range of the key instead of wrapping round.
int add(int amount, const std::string& what);
// A purchase: the price comes off the cash.
int spend(int price, const std::string& what);
// A payout decided now and paid later by pay().
void promise(int amount, const std::string& what);
// Pays `amount` of what was promised.
int pay(int amount);
// What is promised and not yet paid.
int pending();
// At start: pays what an earlier run promised and did not pay; returns it.
int settlePending();

// Told of every decision as it is made (the tests' cash journal): a payout
// promised or paid at once, a purchase. Null for none.
struct Event {
    enum class Kind { Paid, Promised, Spent };
    Kind kind;
    int amount;
    std::string what;
};
void setObserver(std::function<void(const Event&)> observer);

}  // namespace game::payouts

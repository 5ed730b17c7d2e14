/*
 * Adds each cash event the game reports to running totals in Prefs, and holds a text line for it
 * until print writes the lines out and empties the list. The observer captures this, so the
 * destructor has to unregister it before lines_ goes away.
 */
#include "app/cash_journal.h"

#include "engine/prefs/prefs.h"
#include "game/state/keys.h"
#include "game/state/payouts.h"

namespace app {
namespace {

using engine::Prefs;

// The sum is formed in long long, so the addition itself cannot overflow an int.
void addTo(const char* key, int amount) {
    Prefs::setInt(key, static_cast<int>(static_cast<long long>(Prefs::getInt(key)) + amount));
}

}  // namespace

// The start is solved from the balance: cash 500, paid 200, spent 50 and nothing pending give 350,
// and 350 + 200 - 50 is 500 again.
CashJournal::CashJournal() {
    // A save the journal has not seen yet: what it holds now counts as the start.
    if (!Prefs::hasKey("DebugStartCash"))
        Prefs::setInt("DebugStartCash", Prefs::getInt(game::keys::CashDB) - Prefs::getInt("DebugPaid") +
                                            Prefs::getInt("DebugSpent") + game::payouts::pending());
    game::payouts::setObserver([this](const game::payouts::Event& e) {
        using Kind = game::payouts::Event::Kind;
        const char* verb = e.kind == Kind::Spent ? "spent" : e.kind == Kind::Promised ? "promised" : "paid";
        // A promise counts as paid at once; the pending amount makes up for cash that has not
        // moved yet.
        addTo(e.kind == Kind::Spent ? "DebugSpent" : "DebugPaid", e.amount);
        if (e.kind != Kind::Spent) Prefs::setInt("DebugPayout." + e.what, 1);
        lines_.push_back(std::string("cash: ") + verb + " " + std::to_string(e.amount) + " " + e.what);
    });
}

CashJournal::~CashJournal() { game::payouts::setObserver(nullptr); }

void CashJournal::print(std::FILE* out) {
    for (const std::string& line : lines_) std::fprintf(out, "%s\n", line.c_str());
    lines_.clear();
}

}  // namespace app

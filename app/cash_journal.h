#pragma once
// With --report-frames: every payout and purchase the game decides is added up
// in the store in the same frame as the cash it moves (so in the same commit),
// and printed once that frame is saved. A test that kills the game checks the
// cash against these sums: "DebugStartCash" + "DebugPaid" - "DebugSpent" -
// what is still owed ("PendingPayoutDB"); "DebugPayout.WHAT" marks each payout
// by what earned it ("chase 3", "daily reward").

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class CashJournal {
public:
    CashJournal();  // starts listening to the game's payouts
    ~CashJournal();
    CashJournal(const CashJournal&) = delete;
    CashJournal& operator=(const CashJournal&) = delete;

    // Prints "cash: ..." for what the frame just saved decided.
    void print(std::FILE* out);

private:
    std::vector<std::string> lines_;
};

}  // namespace app

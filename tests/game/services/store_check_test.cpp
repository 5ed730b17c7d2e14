// The app store check at start-up, and what it means for full-screen ads.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "game/services/PlayservicesChecker.h"
#include "services_fixture.h"

namespace services_test {
namespace {

// The base fixture as it is, under its own suite name. The check runs while the component is
// loaded, so each row sets the platform, the query and the stored value first and reads the
// results afterwards.
class StoreCheck : public ServicesTest {};

TEST_F(StoreCheck, TheLaunchIntentQueryDecidesPservices) {
    const struct {
        const char* what;
        // May be empty: the nullptr rows leave the platform's own answer in force, which is yes on
        // Android and an exception on iPhone.
        std::function<bool(const std::string&)> query;
        PlatformKind kind;
        bool available;
        // The word "exception" with the exception's message directly behind it, or null when no
        // such text is looked for.
        const char* logged;
    } rows[] = {
        {"store installed", [](const std::string& p) { return p == "com.android.vending"; }, PlatformKind::Android,
         true, nullptr},
        {"store missing", [](const std::string&) { return false; }, PlatformKind::Android, false, nullptr},
        {"query fails", [](const std::string&) -> bool { throw std::runtime_error("package manager gone"); },
         PlatformKind::Android, false, "exceptionpackage manager gone"},
        {"an Android phone by default", nullptr, PlatformKind::Android, true, nullptr},
        {"no package manager off Android", nullptr, PlatformKind::IPhone, false, "exceptionno Android package manager"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Otherwise a message logged by an earlier row could satisfy the checks of this one.
        engine::log::clearRecord();
        engine::platform::setKind(row.kind);
        engine::platform::setLaunchIntentQuery(row.query);
        // Neither of the two valid results, so the checker must write the key in both cases.
        Prefs::setInt(keys::Pservices, 7);
        auto* checker = loadWith<game::PlayservicesChecker>();
        EXPECT_EQ(checker->serviceavlbl, row.available);
        // The stored flag runs opposite to serviceavlbl: 0 means the store was found, 1 means it
        // was missing or the query failed.
        EXPECT_EQ(Prefs::getInt(keys::Pservices), row.available ? 0 : 1);
        EXPECT_TRUE(engine::log::contains(" ********LaunchOtherApp "));
        if (row.logged) {
            EXPECT_TRUE(engine::log::contains(row.logged));
        }
    }
}

}  // namespace
}  // namespace services_test

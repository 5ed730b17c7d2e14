/*
 * Runs the store against one table of writes and one of expected reads, so that the same rules are
 * checked in memory, in a file before its commit and after reopening. applyWrites feeds the first
 * table to a store in order, and expectRules reads the second back through the getters. The last
 * test follows pending changes instead: how they are counted, when a commit has nothing to do, and
 * how a change outlives a commit that fails.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "tests/engine/prefs/prefs_test_support.h"

using engine::PrefsStore;
using engine::PrefsValue;

namespace {

// Would end a statement and drop the table if keys were pasted into the SQL text; it has to come
// back as an ordinary key.
const std::string kSqlKey = "x'); DROP TABLE prefs; --";

struct Write {
    std::string key;
    PrefsValue value;
};

// Applied in order; later writes overwrite earlier ones, whatever the type.
const std::vector<Write> kWrites = {
    {"CashDB", 5000},
    {"cashdb", -1},
    {"Sound Status", std::string("True")},
    {"PlayDate", 3},
    {"PlayDate", std::string("12/23/2026 10:15:00")},
    {"GraphicSet", std::string("2")},
    {"GraphicSet", 2},
    {"Min", INT_MIN},
    {"Max", INT_MAX},
    {"Zero", 0},
    {"Empty", std::string()},
    {"Bytes", std::string("a\0b", 3)},
    {"LanguageLabel", std::string("警车 パトカー नमस्ते")},
    {"", 9},
    {kSqlKey, std::string("'); DELETE FROM prefs; --")},
};

// At most one of the two optionals is set. With both empty the key must be absent.
struct Expect {
    std::string key;
    std::optional<int> intValue;        // set when the key holds an integer
    std::optional<std::string> string;  // set when the key holds a string
};

// The state after the last write: PlayDate went from 3 to a string and GraphicSet from "2" to 2,
// so each keeps just its later type. The rows in other capitals show that keys are case-sensitive.
const std::vector<Expect> kExpected = {
    {"CashDB", 5000, {}},
    {"cashdb", -1, {}},
    {"CASHDB", {}, {}},
    {"Sound Status", {}, "True"},
    {"sound status", {}, {}},
    {"PlayDate", {}, "12/23/2026 10:15:00"},
    {"GraphicSet", 2, {}},
    {"Min", INT_MIN, {}},
    {"Max", INT_MAX, {}},
    {"Zero", 0, {}},
    {"Empty", {}, ""},
    {"Bytes", {}, std::string("a\0b", 3)},
    {"LanguageLabel", {}, "警车 パトカー नमस्ते"},
    {"", 9, {}},
    {kSqlKey, {}, "'); DELETE FROM prefs; --"},
    {"NeverWritten", {}, {}},
};

void applyWrites(PrefsStore& store) {
    for (const Write& w : kWrites) {
        // The type held by the value picks the setter; std::get would throw if it were neither an
        // int nor a string.
        if (const int* i = std::get_if<int>(&w.value))
            store.setInt(w.key, *i);
        else
            store.setString(w.key, std::get<std::string>(w.value));
    }
}

void expectRules(const PrefsStore& store, const std::string& where) {
    for (const Expect& e : kExpected) {
        SCOPED_TRACE(where + ", key \"" + e.key + "\"");
        EXPECT_EQ(store.hasKey(e.key), e.intValue || e.string);
        // Absent, or of the other type: the default.
        EXPECT_EQ(store.getInt(e.key), e.intValue.value_or(0));
        // A second default tells a stored value from a missing one: "Zero" still gives 0 here,
        // while "NeverWritten" gives -7.
        EXPECT_EQ(store.getInt(e.key, -7), e.intValue.value_or(-7));
        EXPECT_EQ(store.getString(e.key), e.string.value_or(""));
        EXPECT_EQ(store.getString(e.key, "dflt"), e.string.value_or("dflt"));
    }
}

TEST(PrefsStore, RulesHoldInMemoryInTheFileAndAfterARestart) {
    PrefsStore memory;
    applyWrites(memory);
    expectRules(memory, "in memory");

    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        auto opened = PrefsStore::open(path);
        ASSERT_TRUE(opened.persistent);
        EXPECT_FALSE(opened.setAside);
        applyWrites(*opened.store);
        expectRules(*opened.store, "file, before the commit");
        EXPECT_TRUE(opened.store->commit());
        EXPECT_EQ(opened.store->pendingCount(), 0u);
    }
    // A second store on the same file stands for the next run of the game.
    auto reopened = PrefsStore::open(path);
    ASSERT_TRUE(reopened.persistent);
    expectRules(*reopened.store, "after a restart");
    size_t held = 0;
    // 15 writes with two keys written twice leave 13 rows that hold a value. An extra or lost key
    // makes the sizes differ.
    for (const Expect& e : kExpected) held += (e.intValue || e.string) ? 1 : 0;
    EXPECT_EQ(reopened.store->size(), held);
    EXPECT_EQ(prefs_test::integrityCheck(path), "ok");
}

TEST(PrefsStore, CommitsOnlyWhatChangedAndKeepsFailedChangesPending) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    auto opened = PrefsStore::open(path);
    PrefsStore& store = *opened.store;

    store.setInt("CashDB", 100);
    store.setInt("CashDB", 200);
    store.setString("Vibration", "False");
    // Pending changes are counted by key, so the two writes to CashDB count once and the total is
    // 2, not 3.
    EXPECT_EQ(store.pendingCount(), 2u);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(store.commitCount(), 1);

    // Nothing changed, or the same value written again: no transaction.
    store.setInt("CashDB", 200);
    store.setString("Vibration", "False");
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(store.commitCount(), 1);

    // Another connection holds the write lock: the commit fails at once rather
    // than waiting, and the change is written by the next commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without changing any data, so the ROLLBACK below frees
    // it and leaves the file as it was.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("CashDB", 300);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(store.pendingCount(), 1u);
    // The store already answers with the new value although the file still holds 200.
    EXPECT_EQ(store.getInt("CashDB"), 300);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.commit());
    // Read through a separate connection, so 300 has to come from the file and not from the
    // store's memory.
    EXPECT_EQ(prefs_test::diskInt(path, "CashDB"), 300);
}

}  // namespace

// The file's layout: saves of the first layout (an untyped value column) move
// to the STRICT table without losing a key; values the store cannot hold are
// kept in the file and read as the default with one warning per key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

using engine::PrefsStore;

namespace {

void exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string queryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out = "(none)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::vector<std::string> warningsOf(const std::function<void()>& run) {
    std::vector<std::string> lines;
    int sink = engine::log::addSink([&](engine::LogLevel level, std::string_view t) {
        if (level == engine::LogLevel::Warning) lines.emplace_back(t);
    });
    run();
    engine::log::removeSink(sink);
    return lines;
}

bool mentions(const std::vector<std::string>& lines, const std::string& key) {
    for (const auto& l : lines)
        if (l.find("\"" + key + "\"") != std::string::npos) return true;
    return false;
}

TEST(PrefsFormat, AnUntypedSaveMovesToTheStrictTableKeepingEveryKey) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    // As the first layout wrote it, with three values some other program put there.
    exec(path,
         "PRAGMA journal_mode=WAL;"
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('CashDB', 5000), ('Sound Status', 'True'), ('GraphicSet', '2'),"
         "('Min', -2147483648), ('CarSelDB', 2.0), ('LevelSelDB', 4294967296), ('Blob', x'0102')");

    std::unique_ptr<PrefsStore> store;
    auto warnings = warningsOf([&] { store = PrefsStore::open(path).store; });
    EXPECT_EQ(store->saving(), PrefsStore::Saving::Saved);
    EXPECT_EQ(store->getInt("CashDB"), 5000);
    EXPECT_EQ(store->getString("Sound Status"), "True");
    EXPECT_EQ(store->getString("GraphicSet"), "2") << "text stays text";
    EXPECT_EQ(store->getInt("Min"), INT32_MIN);
    // One warning per value it cannot hold, naming the key; the default is read.
    EXPECT_EQ(warnings.size(), 3u);
    for (const char* key : {"CarSelDB", "LevelSelDB", "Blob"}) {
        EXPECT_TRUE(mentions(warnings, key)) << key;
        EXPECT_EQ(store->getInt(key, -1), -1) << key;
    }
    store.reset();

    EXPECT_EQ(queryText(path, "PRAGMA user_version"), std::to_string(engine::PrefsDatabase::kFormatVersion));
    EXPECT_EQ(queryText(path, "SELECT strict FROM pragma_table_list WHERE name = 'prefs'"), "1");
    // Nothing is lost: the three are kept as they were.
    EXPECT_EQ(queryText(path,
                        "SELECT group_concat(key || ':' || typeof(value), ' ') FROM "
                        "(SELECT * FROM prefs_unreadable ORDER BY key)"),
              "Blob:blob CarSelDB:real LevelSelDB:integer");
    EXPECT_EQ(queryText(path, "SELECT count(*) FROM prefs"), "4");

    // The table takes only what the store holds.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    for (const char* bad : {"INSERT INTO prefs VALUES('X', 2.5)", "INSERT INTO prefs VALUES('X', 4294967296)",
                            "INSERT INTO prefs VALUES('X', x'00')", "INSERT INTO prefs VALUES(x'00', 1)"})
        EXPECT_NE(sqlite3_exec(db, bad, nullptr, nullptr, nullptr), SQLITE_OK) << bad;
    sqlite3_close(db);

    // Once the game writes such a key, it is the game's again and the warning stops.
    warnings = warningsOf([&] {
        store = PrefsStore::open(path).store;
        store->setInt("CarSelDB", 3);
        store.reset();
        store = PrefsStore::open(path).store;
    });
    EXPECT_EQ(store->getInt("CarSelDB"), 3);
    ASSERT_EQ(warnings.size(), 3u + 2u) << "three before the write, two after it";
    EXPECT_FALSE(mentions({warnings.begin() + 3, warnings.end()}, "CarSelDB"));
}

TEST(PrefsFormat, AValueOfTheOtherTypeIsReadAsTheDefaultWithOneWarning) {
    PrefsStore store;
    store.setString("CashDB", "50000");
    store.setInt("PlayDate", 7);
    auto warnings = warningsOf([&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(store.getInt("CashDB"), 0);
            EXPECT_EQ(store.getString("PlayDate", "none"), "none");
        }
    });
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(mentions(warnings, "CashDB"));
    EXPECT_TRUE(mentions(warnings, "PlayDate"));
}

}  // namespace

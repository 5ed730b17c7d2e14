// Only damage is damage: a healthy store on a full disk, in a read-only
// directory, under another process's lock or written by a newer version is
// read, played on and never set aside; what the game changes meanwhile is
// written once the file can be written (or, for a newer one, never).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/log.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/small_disk.h"

namespace fs = std::filesystem;
using engine::PrefsStore;
using Saving = engine::PrefsStore::Saving;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int damagedCopies(const std::string& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().find("damaged") != std::string::npos;
    return n;
}

// A store with the player's cash and a car, closed cleanly or left as a kill
// leaves it (the last commits only in the log).
void healthyStore(const std::string& path, bool killed) {
    if (!killed) {
        auto opened = PrefsStore::open(path);
        opened.store->setInt("CashDB", 5000);
        opened.store->setInt("CarTwoPurcahsed", 1);
        return;
    }
    pid_t child = fork();
    if (child == 0) {
        auto opened = PrefsStore::open(path);
        opened.store->setInt("CashDB", 5000);
        opened.store->setInt("CarTwoPurcahsed", 1);
        opened.store->commit();
        _exit(0);  // no close: the log stays as a kill leaves it
    }
    waitpid(child, nullptr, 0);
}

struct Blocked {
    const char* name;
    bool killed;      // the store was left with its log, as after a kill
    bool beforeOpen;  // blocked when the game starts, or during play
    bool full;        // a full disk, or a read-only directory
};

// Runs in a child of its own (the mount namespace is per process).
// Checks in a death-test child: gtest forwards none of the child's events, so
// a failed check is written to stderr, which the parent shows, and counted.
int g_childFailures = 0;
#define CHILD_EXPECT(cond) \
    ((cond) ? (void)0      \
            : (void)(++g_childFailures, std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #cond)))

void blockedStory(const Blocked& b) {
    engine::log::setEcho(false);
    prefs_test::TempDir mountPoint;
    prefs_test::SmallDisk disk;
    if (!disk.mount(mountPoint.path(), 512)) {
        std::fprintf(stderr, "%s\n", disk.why().c_str());
        _exit(1);
    }
    const std::string path = mountPoint.file("prefs.db");
    healthyStore(path, b.killed);
    auto block = [&] {
        if (b.full)
            disk.fill();
        else
            CHILD_EXPECT(disk.setReadOnly(true));
    };
    auto unblock = [&] {
        if (b.full)
            disk.unfill();
        else
            CHILD_EXPECT(disk.setReadOnly(false));
    };

    if (b.beforeOpen) block();
    auto opened = PrefsStore::open(path);
    PrefsStore& store = *opened.store;
    store.setRetryInterval(std::chrono::milliseconds(0));
    CHILD_EXPECT(!opened.setAside);
    CHILD_EXPECT(store.getInt("CashDB") == 5000);  // play goes on from what the file holds
    CHILD_EXPECT(store.getInt("CarTwoPurcahsed") == 1);
    if (!b.beforeOpen) {
        CHILD_EXPECT(store.saving() == Saving::Saved);
        block();
    }
    store.setInt("CashDB", 5100);
    store.setString("PlayDate", "12/24/2026 09:00:00");
    CHILD_EXPECT(!store.commit());
    CHILD_EXPECT(!store.commit());  // still blocked
    CHILD_EXPECT(store.saving() == Saving::Retrying);
    CHILD_EXPECT(!store.savingProblem().empty());
    CHILD_EXPECT(store.getInt("CashDB") == 5100);

    unblock();
    CHILD_EXPECT(store.commit());
    CHILD_EXPECT(store.saving() == Saving::Saved);
    CHILD_EXPECT(store.pendingCount() == 0u);
    opened.store.reset();

    auto again = PrefsStore::open(path);
    CHILD_EXPECT(again.store->saving() == Saving::Saved);
    CHILD_EXPECT(again.store->getInt("CashDB") == 5100);
    CHILD_EXPECT(again.store->getInt("CarTwoPurcahsed") == 1);
    CHILD_EXPECT(again.store->getString("PlayDate") == "12/24/2026 09:00:00");
    CHILD_EXPECT(damagedCopies(mountPoint.path()) == 0);  // a healthy file is never set aside
    again.store.reset();
    umount2(mountPoint.path().c_str(), MNT_DETACH);
    _exit(g_childFailures == 0 ? 0 : 1);
}

TEST(PrefsUnusable, AFullOrReadOnlyDiskKeepsTheStoreAndWritesItOnceItCan) {
    prefs_test::TempDir probeAt;
    if (std::string why = prefs_test::SmallDisk::probe(probeAt.path()); !why.empty())
        GTEST_SKIP() << "no small disk can be mounted here: " << why;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Blocked cases[] = {
        {"full disk at start", false, true, true},
        {"full disk at start, after a kill", true, true, true},
        {"read-only directory at start", false, true, false},
        {"read-only directory at start, after a kill", true, true, false},
        {"disk fills up during play", false, false, true},
    };
    for (const Blocked& b : cases) {
        SCOPED_TRACE(b.name);
        EXPECT_EXIT(blockedStory(b), testing::ExitedWithCode(0), "");
    }
}

// Another process holds the file for a moment: at start the store waits for
// it instead of playing from empty, and the last commit of a run waits too.
TEST(PrefsUnusable, AnotherProcesssLockIsWaitedForAtStartAndAtTheLastCommit) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    healthyStore(path, false);

    auto holdLock = [&](const char* how) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, how, nullptr, nullptr, nullptr);
            (void)!write(ready[1], "x", 1);
            usleep(400000);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        char c;
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        close(ready[1]);
        return child;
    };

    // Exclusive locking keeps even readers out.
    pid_t holder = holdLock("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value");
    auto opened = PrefsStore::open(path);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(opened.store->saving(), Saving::Saved);
    EXPECT_EQ(opened.store->getInt("CashDB"), 5000);

    holder = holdLock("BEGIN IMMEDIATE");
    opened.store->setInt("CashDB", 4000);
    EXPECT_FALSE(opened.store->commit()) << "a frame's commit never waits";
    EXPECT_TRUE(opened.store->commitFinal());
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(prefs_test::diskInt(path, "CashDB"), 4000);
}

void setUserVersion(const std::string& path, int version, const char* extraSql = "") {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version) + ";" + extraSql).c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

TEST(PrefsUnusable, AStoreOfANewerVersionIsReadButNeverWritten) {
    struct Newer {
        const char* name;
        const char* change;  // what the newer version did to the file
        int cash;            // what this version reads
    };
    const Newer cases[] = {
        {"same table", "", 5000},
        {"a table this version cannot read", "ALTER TABLE prefs RENAME COLUMN value TO v2", 0},
    };
    for (const Newer& n : cases) {
        SCOPED_TRACE(n.name);
        prefs_test::TempDir dir;
        const std::string path = dir.file("prefs.db");
        healthyStore(path, false);
        setUserVersion(path, engine::PrefsDatabase::kFormatVersion + 1, n.change);
        const std::string before = readFile(path);

        std::vector<std::string> lines;
        int sink = engine::log::addSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
        auto opened = PrefsStore::open(path);
        opened.store->setInt("CashDB", 1);
        EXPECT_FALSE(opened.store->commit());
        opened.store.reset();
        engine::log::removeSink(sink);

        EXPECT_FALSE(opened.setAside);
        ASSERT_EQ(lines.size(), 1u) << "one message";
        EXPECT_NE(lines[0].find("newer version"), std::string::npos) << lines[0];
        EXPECT_TRUE(readFile(path) == before) << "the file was written";
        EXPECT_EQ(damagedCopies(dir.path()), 0);
        auto again = PrefsStore::open(path);
        EXPECT_EQ(again.store->getInt("CashDB"), n.cash);
        EXPECT_EQ(again.store->saving(), Saving::Off);
    }
}

// Neither an empty file nor a directory in the store's place is damage: the
// first is a store with nothing in it yet, the second is left alone.
TEST(PrefsUnusable, AnEmptyFileIsANewStoreAndADirectoryIsLeftAlone) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::ofstream(path, std::ios::binary).flush();
    {
        auto opened = PrefsStore::open(path);
        EXPECT_FALSE(opened.setAside);
        EXPECT_EQ(opened.store->saving(), Saving::Saved);
        opened.store->setInt("CashDB", 42);
    }
    EXPECT_EQ(prefs_test::diskInt(path, "CashDB"), 42);

    fs::remove(path);
    fs::create_directory(path);
    auto opened = PrefsStore::open(path);
    EXPECT_FALSE(opened.setAside);
    EXPECT_EQ(opened.store->saving(), Saving::Off);
    opened.store->setInt("CashDB", 1);
    EXPECT_EQ(opened.store->getInt("CashDB"), 1) << "play goes on in memory";
    opened.store.reset();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(damagedCopies(dir.path()), 0);
}

}  // namespace

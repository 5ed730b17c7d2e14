// A game killed with SIGKILL loses at most the frame it was in.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_subsystem.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

// Raises the counter every frame, with a few other keys so that commits touch
// more than one page.
class CounterWriter : public engine::Component {
public:
    void update() override {
        int next = engine::Prefs::getInt("Counter") + 1;
        engine::Prefs::setInt("Counter", next);
        engine::Prefs::setString("Key" + std::to_string(next % 97), std::string(static_cast<size_t>(next % 300), 'x'));
    }
};

// The child: a real runtime with the store, reporting each finished frame.
[[noreturn]] void runWriter(const std::string& dataDir, int reportFd) {
    engine::log::setEcho(false);
    engine::Runtime rt;
    engine::installPrefs(rt, dataDir);
    engine::GameObject::create("Writer")->addComponent<CounterWriter>();
    for (;;) {
        rt.frame(1.0f / 60);
        int done = engine::Prefs::getInt("Counter");
        if (write(reportFd, &done, sizeof done) != sizeof done) _exit(2);
    }
}

TEST(PrefsKill, AKilledWriterLosesAtMostItsLastFrame) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::mt19937 random(20261223);
    int lastReported = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(dir.path(), fds[1]);
        }
        close(fds[1]);
        // Wait for the first report so that the kill lands in the frame loop.
        int value = 0;
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
        lastReported = value;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(2000, 120000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
        close(fds[0]);

        // Looked at before the store opens it, so that nothing repairs it first.
        ASSERT_EQ(prefs_test::integrityCheck(path), "ok");
        auto opened = engine::PrefsStore::open(path);
        ASSERT_FALSE(opened.setAside);
        const int stored = opened.store->getInt("Counter");
        // Every reported frame is there; at most one more had committed unreported.
        EXPECT_GE(stored, lastReported);
        EXPECT_LE(stored, lastReported + 1);
    }
    EXPECT_GT(lastReported, 8);
}

}  // namespace

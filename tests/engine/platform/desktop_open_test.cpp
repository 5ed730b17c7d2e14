// Starting a desktop program for an address: one argument, no shell.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../prefs/prefs_test_support.h"
#include "engine/platform/desktop_open.h"

namespace {

// A shell would run the touch commands hidden in this name, and splitting it at spaces would
// create several files. One file with the exact name rules out both.
TEST(DesktopOpen, TheArgumentReachesTheProgramWholeAndNothingElseRuns) {
    prefs_test::TempDir dir;
    const std::string tricky = dir.file("a b;touch pwned $(touch pwned2) `touch pwned3` 'q\"&.txt");
    ASSERT_TRUE(engine::platform::spawnDetached({"touch", tricky}));
    // The program runs detached, so there is nothing to wait on; the file is looked for during up
    // to 500 x 10 ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(tricky); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(tricky));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    for (const char* stray : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(std::filesystem::exists(stray)) << stray;
}

TEST(DesktopOpen, AProgramThatIsNotThereIsReported) {
    EXPECT_FALSE(engine::platform::spawnDetached({"pursuit-no-such-program"}));
    // An empty command has no program to start and fails the same way.
    EXPECT_FALSE(engine::platform::spawnDetached({}));
}

}  // namespace

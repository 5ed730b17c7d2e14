// Starting a desktop program for an address: one argument, no shell; a store
// address that no application on the desktop takes opens its web page, with
// the real xdg-mime and xdg-open on a desktop made up in a folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../prefs/prefs_test_support.h"
#include "engine/platform/desktop_open.h"
#include "engine/platform/platform.h"

namespace {

TEST(DesktopOpen, TheArgumentReachesTheProgramWholeAndNothingElseRuns) {
    prefs_test::TempDir dir;
    // The file name holds a space, a semicolon, both forms of command substitution, quotes and an
    // ampersand. A shell would split it or run parts of it, while a plain argument becomes one
    // file with exactly this name.
    const std::string tricky = dir.file("a b;touch pwned $(touch pwned2) `touch pwned3` 'q\"&.txt");
    ASSERT_TRUE(engine::platform::spawnDetached({"touch", tricky}));
    // spawnDetached returns without waiting for the program, so the test polls for the file, at
    // most 500 times 10 ms, about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(tricky); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(tricky));
    // One regular file in the folder means the argument was not split: a shell cutting at the
    // space would have left a file ending in "a" here instead.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    // The touch commands inside the name use relative paths, so had they run, their files would be
    // in the working directory and not in the temporary folder.
    for (const char* stray : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(std::filesystem::exists(stray)) << stray;
}

TEST(DesktopOpen, AProgramThatIsNotThereIsReported) {
    EXPECT_FALSE(engine::platform::spawnDetached({"pursuit-no-such-program"}));
    // An empty argument list names no program, and it is reported as a failure like a missing one.
    EXPECT_FALSE(engine::platform::spawnDetached({}));
}

TEST(DesktopOpen, AProgramsOutputIsReadAndAFailureOrAHangIsNone) {
    // The doubled backslash hands printf the two characters \n, which printf itself turns into a
    // line break. The output comes back as written, with no line break added at the end.
    EXPECT_EQ(engine::platform::runForOutput({"printf", "one\\ntwo"}), "one\ntwo");
    // The exit status decides here: false prints nothing and fails, which gives no value rather
    // than an empty string.
    EXPECT_EQ(engine::platform::runForOutput({"false"}), std::nullopt);
    EXPECT_EQ(engine::platform::runForOutput({"pursuit-no-such-program"}), std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    // The limit of 200 runs out long before the ten seconds of sleep. The bound of five seconds
    // below shows that the call gives up instead of waiting for the program to end.
    EXPECT_EQ(engine::platform::runForOutput({"sleep", "10"}, 200), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(DesktopOpen, AStoreAddressWithNoApplicationOpensItsWebPage) {
    // The question whether a scheme has an application is passed in as a function, so these rows
    // need no desktop. Only market is answered with yes.
    const auto handles = [](const std::string& scheme) { return scheme == "market"; };
    const struct {
        const char* url;
        const char* web;
        const char* opened;
    } rows[] = {
        {"market://details?id=x", "https://store.example/x", "market://details?id=x"},
        {"itms-apps://apps.example/app/id1", "https://apps.example/app/id1", "https://apps.example/app/id1"},
        {"itms-apps://apps.example/app/id1", "", "itms-apps://apps.example/app/id1"},  // no web page known
        {"https://maker.example/", "https://other.example/", "https://maker.example/"},
    };
    // The market address is kept because it has an application, although a web page is known. The
    // first itms-apps row has none and becomes its web page. The https address stays itself even
    // though the function says no for https, so a web address is not exchanged for another one.
    for (const auto& row : rows)
        EXPECT_EQ(engine::platform::addressForDesktop(row.url, row.web, handles), row.opened) << row.url;
    EXPECT_EQ(engine::platform::schemeOf("itms-apps://x"), "itms-apps");
    EXPECT_EQ(engine::platform::schemeOf("no scheme here"), "");
    // A separator with nothing before it gives an empty scheme, the same answer as text without a
    // separator.
    EXPECT_EQ(engine::platform::schemeOf("://x"), "");
}

// A desktop of its own: applications and their default schemes in a folder,
// each "application" a script that writes what it was given to a file.
class FolderDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                              "XDG_CURRENT_DESKTOP", "DISPLAY", "BROWSER", "DESKTOP_SESSION"}) {
            const char* old = std::getenv(v);
            // Each variable is saved before any is changed, and an unset one is stored as nullopt,
            // so that TearDown can unset it again instead of leaving it set to an empty string.
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
        }
        std::filesystem::create_directories(dir_.file("data/applications"));
        std::filesystem::create_directories(dir_.file("config"));
        // Both the user's and the system's search paths lead into the temporary folder, which
        // keeps the applications and defaults installed on the machine from deciding the result.
        setenv("XDG_DATA_HOME", dir_.file("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", dir_.file("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir_.file("config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", dir_.file("config").c_str(), 1);
        setenv("DISPLAY", ":99", 1);  // xdg-open asks the desktop only where there is a display
        // With no desktop named, the xdg tools use their generic lookup through the .desktop files
        // instead of a particular desktop's own opener.
        unsetenv("XDG_CURRENT_DESKTOP");
        unsetenv("DESKTOP_SESSION");
        unsetenv("BROWSER");
        // The script appends its arguments as one line. Opening two things would therefore leave
        // two lines, and the exact comparisons in the tests would fail.
        std::ofstream(dir_.file("app.sh")) << "#!/bin/sh\necho \"$@\" >> " << dir_.file("opened.txt") << "\n";
        std::filesystem::permissions(dir_.file("app.sh"), std::filesystem::perms::owner_all);
        // The browser is there for every test, so a web address has somewhere to go; a store
        // application is added only by the test that wants one.
        application("browser", "x-scheme-handler/https;x-scheme-handler/http;");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        // Web forms set by a test are kept by the platform and not by this fixture, so its state
        // is reset before the next test.
        engine::platform::resetForTests();
    }
    void application(const std::string& name, const std::string& mimeTypes) {
        std::ofstream(dir_.file("data/applications/test-" + name + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << dir_.file("app.sh") << " " << name
            << " %u\nMimeType=" << mimeTypes << "\n";
    }
    // What the applications were given, once something was (up to a few seconds).
    std::string opened() {
        for (int i = 0; i < 500 && !std::filesystem::exists(dir_.file("opened.txt")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The shell creates the file before echo has written to it, so a short pause follows its
        // appearance. If it never appears, the read yields an empty string and the caller's
        // comparison fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(dir_.file("opened.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    prefs_test::TempDir dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FolderDesktop, WithoutAStoreApplicationTheWebPageOpens) {
    EXPECT_FALSE(engine::platform::desktopHandlesScheme("market"));
    EXPECT_TRUE(engine::platform::desktopHandlesScheme("https"));
    // The web page has to be known before the address is opened, since openWithDesktop is given
    // the store address alone.
    engine::platform::setWebForm("market://details?id=org.example.pursuit",
                                 "https://store.example/details?id=org.example.pursuit");
    ASSERT_TRUE(engine::platform::openWithDesktop("market://details?id=org.example.pursuit"));
    EXPECT_EQ(opened(), "browser https://store.example/details?id=org.example.pursuit\n");
}

TEST_F(FolderDesktop, AStoreApplicationGetsTheStoreAddress) {
    application("store", "x-scheme-handler/market;");
    EXPECT_TRUE(engine::platform::desktopHandlesScheme("market"));
    // The same web page is registered as in the test before, so the only difference is the
    // installed store application, and that is what keeps the address unchanged.
    engine::platform::setWebForm("market://details?id=org.example.pursuit",
                                 "https://store.example/details?id=org.example.pursuit");
    ASSERT_TRUE(engine::platform::openWithDesktop("market://details?id=org.example.pursuit"));
    EXPECT_EQ(opened(), "store market://details?id=org.example.pursuit\n");
}

}  // namespace

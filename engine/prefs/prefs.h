#pragma once
// The preferences the game reads and writes, by key: the calls of the store the
// game's components use. They go to the current store, which the application
// (or a test) sets; with none set, a built-in in-memory store answers, so that
// components also work in bare unit tests. Main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

class Prefs {
public:
    // A key never written, or holding the other type, reads as the default.
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    // Writes every pending change to storage now.
    static void save();

    static PrefsStore& store();
    // Makes `store` current (nullptr: the built-in in-memory one); returns the
    // one that was current before, for the caller to restore.
    static PrefsStore* setCurrent(PrefsStore* store);
};

// An empty in-memory store that is current for this object's lifetime (tests).
class ScopedPrefsStore {
public:
    ScopedPrefsStore();
    ~ScopedPrefsStore();
    ScopedPrefsStore(const ScopedPrefsStore&) = delete;
    ScopedPrefsStore& operator=(const ScopedPrefsStore&) = delete;
    PrefsStore& store() { return *store_; }

private:
    std::unique_ptr<PrefsStore> store_;
    PrefsStore* previous_;
};

}  // namespace engine

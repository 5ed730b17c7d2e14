/*
 * Forwards the static calls to the store g_current points at, looked up anew each time, so a
 * switch takes effect at once. The pointer does not own its store: whoever set it must reset it
 * before that store is destroyed.
 */
#include "engine/prefs/prefs.h"

#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

PrefsStore* g_current = nullptr;

PrefsStore& fallback() {
    static PrefsStore store;
    return store;
}

}  // namespace

PrefsStore& Prefs::store() { return g_current ? *g_current : fallback(); }

PrefsStore* Prefs::setCurrent(PrefsStore* store) {
    PrefsStore* previous = g_current;
    g_current = store;
    return previous;
}

int Prefs::getInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }
void Prefs::setInt(std::string_view key, int value) { store().setInt(key, value); }
std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
void Prefs::setString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }
void Prefs::save() { store().save(); }

ScopedPrefsStore::ScopedPrefsStore()
    : store_(std::make_unique<PrefsStore>()), previous_(Prefs::setCurrent(store_.get())) {}

// The body runs before store_ is destroyed. Nested scopes must end in reverse order.
ScopedPrefsStore::~ScopedPrefsStore() { Prefs::setCurrent(previous_); }

}  // namespace engine

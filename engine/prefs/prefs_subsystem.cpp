#include "engine/prefs/prefs_subsystem.h"

#include "engine/prefs/data_dir.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

// store_ is declared before previous_, so it is initialised first and store_.get() already returns
// the new store here.
PrefsSubsystem::PrefsSubsystem(std::unique_ptr<PrefsStore> store)
    : store_(std::move(store)), previous_(Prefs::setCurrent(store_.get())) {}

PrefsSubsystem::~PrefsSubsystem() {
    // If another store was made current in the meantime, that choice is left alone.
    if (&Prefs::store() == store_.get()) Prefs::setCurrent(previous_);
}

void PrefsSubsystem::endFrame() { store_->commit(); }

void PrefsSubsystem::sceneWillUnload(Scene&) { commitAndCheckpoint(); }

void PrefsSubsystem::applicationPause(bool paused) {
    // Going to the background may be the last chance before the process is killed.
    if (paused) {
        commitAndCheckpoint();
    } else {
        store_->commit();
    }
}

void PrefsSubsystem::quit() {
    // Another process may hold the file a moment: the last commit waits for it.
    store_->commitFinal();
    store_->checkpoint();
}

void PrefsSubsystem::commitAndCheckpoint() {
    store_->commit();
    store_->checkpoint();
}

PrefsSubsystem& installPrefs(Runtime& runtime, const std::string& dataDir) {
    auto opened = PrefsStore::open(prefsFilePath(dataDir));
    return runtime.addSubsystem<PrefsSubsystem>(std::move(opened.store));
}

}  // namespace engine

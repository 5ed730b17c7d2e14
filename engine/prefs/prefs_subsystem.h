#pragma once
// Ties the preferences store to the frame: every change of a frame is committed
// in one transaction at the end of that frame, and at once when the scene is
// about to change, when the application is paused and when it quits (those
// moments also checkpoint, since a pause there is harmless).

#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace engine {

class PrefsStore;

class PrefsSubsystem : public Subsystem {
public:
    // Takes the store and makes it current for Prefs while this subsystem lives.
    explicit PrefsSubsystem(std::unique_ptr<PrefsStore> store);
    ~PrefsSubsystem() override;  // commits, and restores the store that was current before

    const char* name() const override { return "prefs"; }
    void endFrame() override;
    void sceneWillUnload(Scene&) override;
    void applicationPause(bool paused) override;
    void quit() override;

    PrefsStore& store() { return *store_; }

private:
    void commitAndCheckpoint();

    std::unique_ptr<PrefsStore> store_;
    PrefsStore* previous_ = nullptr;
};

// Start-up in one call: opens `prefs.db` in `dataDir` (see data_dir.h), makes it
// the current store and adds the subsystem to `runtime`. Add it after the other
// subsystems so that its end of frame comes last. A damaged or unusable file is
// handled and logged by the store; the game runs on either way.
PrefsSubsystem& installPrefs(Runtime& runtime, const std::string& dataDir);

}  // namespace engine

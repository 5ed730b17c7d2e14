#include "engine/prefs/prefs_subsystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

using engine::Prefs;
using engine::PrefsStore;
using engine::PrefsSubsystem;
using engine::Runtime;

namespace {

// Writes the frame number to three keys in update, and looks at the file in
// lateUpdate, the same frame.
class FrameWriter : public engine::Component {
public:
    std::string path;
    int frame = 0;
    std::optional<long long> onDiskDuringFrame;

    void update() override {
        ++frame;
        Prefs::setInt("Frame", frame);
        Prefs::setInt("Twice", frame);
        Prefs::setString("Text", std::to_string(frame));
    }
    void lateUpdate() override { onDiskDuringFrame = prefs_test::diskInt(path, "Frame"); }
};

TEST(PrefsSubsystem, ChangesOfAFrameReachTheFileAtThatFramesEndInOneCommit) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Runtime rt;
        auto& prefs = engine::installPrefs(rt, dir.path());
        EXPECT_EQ(&Prefs::store(), &prefs.store());
        auto* writer = engine::GameObject::create("Writer")->addComponent<FrameWriter>();
        writer->path = path;

        for (int n = 1; n <= 3; ++n) {
            rt.frame(1.0f / 60);
            SCOPED_TRACE("frame " + std::to_string(n));
            // Not before the end of the frame...
            EXPECT_EQ(writer->onDiskDuringFrame, n == 1 ? std::nullopt : std::optional<long long>(n - 1));
            // ...but right after it, all three keys in one transaction.
            EXPECT_EQ(prefs_test::diskInt(path, "Frame"), n);
            EXPECT_EQ(prefs.store().commitCount(), n);
        }
        writer->setEnabled(false);
        rt.frame(1.0f / 60);
        EXPECT_EQ(prefs.store().commitCount(), 3);  // a frame without changes writes nothing
    }
    // The runtime and its store are gone: Prefs must not point at them.
    Prefs::setInt("AfterRuntime", 1);
    EXPECT_EQ(Prefs::getInt("AfterRuntime"), 1);
    EXPECT_NE(Prefs::store().path(), path);
}

struct Moment {
    const char* name;
    std::function<void(Runtime&)> happen;
    bool checkpoints;
};

TEST(PrefsSubsystem, SaveSceneChangePauseAndQuitCommitAtOnce) {
    const Moment moments[] = {
        {"save", [](Runtime&) { Prefs::save(); }, false},
        {"scene change", [](Runtime& rt) { rt.loadSceneNow("Next", [](engine::Scene&) {}); }, true},
        {"application pause", [](Runtime& rt) { rt.setApplicationPaused(true); }, true},
        {"quit", [](Runtime& rt) { rt.shutdown(); }, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        prefs_test::TempDir dir;
        const std::string path = dir.file("prefs.db");
        Runtime rt;
        engine::installPrefs(rt, dir.path());
        rt.frame(1.0f / 60);
        Prefs::setInt("CashDB", 700);
        EXPECT_EQ(prefs_test::diskInt(path, "CashDB"), std::nullopt);
        m.happen(rt);
        EXPECT_EQ(prefs_test::diskInt(path, "CashDB"), 700);
        // A checkpoint puts the change into the database file itself.
        if (m.checkpoints) {
            EXPECT_EQ(prefs_test::checkpointedInt(path, "CashDB"), 700);
        }
    }
}

}  // namespace

// The player is told once, in their language, when progress cannot be saved.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/services/SaveTroubleNotice.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

// Runs the notice about failed saving through a whole session per case: a preferences store is
// made current, a runtime with the watch loads a menu and then a level, and the notice is looked
// up by its object path. The failing cases save a language first and then mark the database as
// newer, so the text can still be checked in that language.
constexpr float kFrame = 1.0f / 60;

// A store this version may not write: one written by a newer version.
std::unique_ptr<engine::PrefsStore> unsavableStore(const prefs_test::TempDir& dir, int language) {
    const std::string path = dir.file("prefs.db");
    {
        // This scope closes the store before SQLite opens the same file directly. The language has
        // to be written now, while the file still accepts writes.
        auto opened = engine::PrefsStore::open(path);
        opened.store->setInt("LanguageSet", language);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return engine::PrefsStore::open(path).store;
}

// Inactive objects count too, so a notice that is merely hidden is still found.
const engine::Text* noticeText() {
    engine::GameObject* notice = engine::findIncludingInactive("SaveTroubleNotice");
    if (!notice) return nullptr;
    engine::Transform* label = notice->transform().find("Panel/Text");
    return label ? label->gameObject().getComponent<engine::Text>() : nullptr;
}

TEST(SaveTrouble, ThePlayerIsToldOnceInTheirLanguage) {
    struct Case {
        const char* name;
        bool trouble;
        int language;
        const char* text;
    };
    const Case cases[] = {
        {"progress saved", false, 0, nullptr},
        {"cannot save, English", true, 0, "Progress cannot be saved right now"},
        {"cannot save, German", true, 2, "Der Fortschritt kann gerade nicht gespeichert werden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir dir;
        std::unique_ptr<engine::PrefsStore> store =
            c.trouble ? unsavableStore(dir, c.language) : engine::PrefsStore::open(dir.file("prefs.db")).store;
        // The store outlives the runtime in the block below, which is torn down while this store
        // is still current.
        engine::PrefsStore* previous = engine::Prefs::setCurrent(store.get());
        {
            engine::Runtime rt;
            auto& watch = rt.addSubsystem<game::SaveTroubleWatch>();
            rt.loadSceneNow("menu", [](engine::Scene&) {});
            rt.frame(kFrame);
            EXPECT_EQ(watch.told(), c.trouble);
            const engine::Text* text = noticeText();
            ASSERT_EQ(text != nullptr, c.trouble);
            if (text) {
                EXPECT_EQ(text->text, c.text);
            }
            // It stays over a scene change, then goes, and does not come back.
            rt.loadSceneNow("level", [](engine::Scene&) {});
            rt.frame(kFrame);
            EXPECT_EQ(noticeText() != nullptr, c.trouble);
            // 420 frames of 1/60 s make seven seconds of game time.
            for (int i = 0; i < 7 * 60; ++i) rt.frame(kFrame);
            EXPECT_EQ(noticeText(), nullptr);
        }
        engine::Prefs::setCurrent(previous);
    }
}

}  // namespace

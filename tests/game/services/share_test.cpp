// The share button: an Android text share, started as the platform expects.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/services/ShareAndr.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using engine::android::BridgeCall;

// Adds nothing to the base fixture but a suite name. The base set-up clears the recorded bridge
// calls, so a test can compare the whole list from its beginning.
class Share : public ServicesTest {};

TEST_F(Share, TheIntentIsBuiltAndStartedInOrder) {
    auto* share = loadWith<game::ShareAndr>(1);
    // Assigned after the load, because the component fills both fields with defaults when it
    // starts.
    share->subject = "Pursuit";
    share->body = "market://details?id=org.example.pursuit";
    share->shareText();
    // Each entry holds the kind of call, the class, the member and the arguments. A static read
    // comes just before the call that uses its value: ACTION_SEND is fetched, then setAction
    // receives android.intent.action.SEND.
    const std::vector<BridgeCall> expected = {
        {"new", "android.content.Intent", "", {}},
        {"static", "android.content.Intent", "ACTION_SEND", {}},
        {"call", "android.content.Intent", "setAction", {"android.intent.action.SEND"}},
        {"call", "android.content.Intent", "setType", {"text/plain"}},
        {"static", "android.content.Intent", "EXTRA_SUBJECT", {}},
        {"call", "android.content.Intent", "putExtra", {"android.intent.extra.SUBJECT", "Pursuit"}},
        {"static", "android.content.Intent", "EXTRA_TEXT", {}},
        {"call",
         "android.content.Intent",
         "putExtra",
         {"android.intent.extra.TEXT", "market://details?id=org.example.pursuit"}},
        {"static", engine::android::kPlayerClass, "currentActivity", {}},
        {"call", "android.app.Activity", "startActivity", {"android.content.Intent"}},
    };
    // Compares the complete list, so an extra, missing or reordered bridge call fails the test.
    EXPECT_EQ(engine::android::calls(), expected);
    // On this desktop the share ends up on the clipboard and in the log.
    EXPECT_EQ(engine::platform::clipboardText(), "Pursuit market://details?id=org.example.pursuit");
    EXPECT_TRUE(engine::log::contains("share: subject 'Pursuit', text 'market://details?id=org.example.pursuit'"));
}

TEST_F(Share, SubjectAndBodyDefaultToTheTitleAndTheAndroidStorePage) {
    // Both settings are in place before the load, because the defaults are expected in the fields
    // straight after it, without any call to shareText().
    service_settings::set("ShareSubject", "Pursuit: Police Chase");
    service_settings::set("GameStorePageUrl.android", "market://details?id=org.example.game");
    engine::platform::setKind(PlatformKind::IPhone);  // the Android page whatever the platform
    auto* share = loadWith<game::ShareAndr>(1);
    EXPECT_EQ(share->subject, "Pursuit: Police Chase");
    EXPECT_EQ(share->body, "market://details?id=org.example.game");
}

// The intent exists only on Android; a desktop copies the title and the
// store's web page to the clipboard instead; wherever the text lands on the
// clipboard, the toast says so. An iPhone does neither.
TEST_F(Share, AndroidStartsTheIntentADesktopCopiesTheWebPageAndTheToastSaysSo) {
    const struct {
        PlatformKind kind;
        bool intent;
        const char* clipboard;
    } rows[] = {
        {PlatformKind::Android, true, "Pursuit market://details?id=org.example.pursuit"},
        {PlatformKind::Desktop, false, "Pursuit https://store.example/pursuit"},
        {PlatformKind::IPhone, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(engine::platform::kindName(row.kind));
        resetServices();
        engine::platform::setWebForm("market://details?id=org.example.pursuit", "https://store.example/pursuit");
        GameObject* toast = nullptr;
        game::ShareAndr* share = nullptr;
        load(
            [&] {
                toast = GameObject::create("Toast");
                toast->setActive(false);
                share = GameObject::create("Share")->addComponent<game::ShareAndr>();
                share->subject = "Pursuit";
                share->body = "market://details?id=org.example.pursuit";
                share->CopiedToast = toast;
            },
            1);
        engine::platform::setKind(row.kind);
        share->shareText();
        EXPECT_EQ(!engine::android::calls().empty(), row.intent);
        EXPECT_EQ(engine::platform::clipboardText(), row.clipboard);
        EXPECT_EQ(toast->activeSelf(), *row.clipboard != 0);
    }
}

}  // namespace
}  // namespace services_test

/*
 * Fills an empty subject and body from the service settings, then shares them in the way the
 * platform allows. On Android shareText hands over to startShareIntent; on a desktop it writes to
 * the clipboard; on an iPhone it does neither. The toast depends on the clipboard's write count,
 * not on the branch taken.
 */
#include "game/services/ShareAndr.h"

#include "engine/core/registry.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/platform.h"
#include "game/services/ServiceSettings.h"

namespace game {

void ShareAndr::awake() {
    if (subject.empty()) subject = service_settings::value("ShareSubject");
    // The Android page is used on every platform; the desktop branch looks up its web form from
    // this address.
    if (body.empty()) body = service_settings::forPlatform("GameStorePageUrl", engine::PlatformKind::Android);
}

void ShareAndr::shareText() {
    namespace platform = engine::platform;
    // Taken before sharing, so that a higher count afterwards shows that text was copied.
    const int copied = platform::clipboardWrites();
    if (platform::kind() == engine::PlatformKind::Android) {
        startShareIntent();
    } else if (platform::kind() == engine::PlatformKind::Desktop) {
        // A desktop has no share sheet and no store app: the store's web page goes to the clipboard.
        const std::string web = platform::webFormOf(body);
        // An address with no registered web form is copied as it stands.
        const std::string link = web.empty() ? body : web;
        // An empty subject gives the link alone, without a leading space.
        platform::setClipboardText(subject.empty() ? link : subject + " " + link);
    }
    if (platform::clipboardWrites() > copied)
        if (engine::GameObject* toast = CopiedToast.get()) {
            toast->setActive(false);  // a second share shows it afresh
            toast->setActive(true);
        }
}

// A plain send intent started on the current activity, with no chooser around it.
void ShareAndr::startShareIntent() {
    using engine::android::AndroidJavaClass;
    using engine::android::AndroidJavaObject;
    AndroidJavaClass intentClass("android.content.Intent");
    AndroidJavaObject intent("android.content.Intent");
    // Action, type and extras must all be on the intent before startActivity receives it.
    intent.call("setAction", {intentClass.getStatic("ACTION_SEND")});
    intent.call("setType", {std::string("text/plain")});
    intent.call("putExtra", {intentClass.getStatic("EXTRA_SUBJECT"), subject});
    intent.call("putExtra", {intentClass.getStatic("EXTRA_TEXT"), body});
    AndroidJavaClass player(engine::android::kPlayerClass);
    engine::android::JavaValue activity = player.getStatic("currentActivity");
    // The static field comes back as a variant; if it holds no object, nothing is started.
    if (auto* object = std::get_if<std::shared_ptr<engine::android::JavaObject>>(&activity))
        AndroidJavaObject(*object).call("startActivity", {intent.object()});
}

PURSUIT_COMPONENT(ShareAndr) {
    t.field("subject", &ShareAndr::subject);
    t.field("body", &ShareAndr::body);
    t.field("CopiedToast", &ShareAndr::CopiedToast);
    t.method("shareText", &ShareAndr::shareText);
}

}  // namespace game

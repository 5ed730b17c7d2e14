/*
 * Answers a small set of Android calls made by class, field and method name, using plain C++
 * objects. A share takes its constants from getStatic, fills an intent through call, and passes it
 * to startActivity on the object that currentActivity gave, which ends at the desktop clipboard.
 * Static reads, creations by class name and method calls go into one shared log before they are
 * answered, so failed lookups appear there too.
 */
#include "engine/platform/android_bridge.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine::android {

// One struct stands for every class; className decides which methods call accepts. The action,
// type and extras are filled only for an intent.
struct JavaObject {
    std::string className;
    std::string action, type;
    std::map<std::string, std::string> extras;
};

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraText = "android.intent.extra.TEXT";

std::vector<BridgeCall>& log_() {
    static std::vector<BridgeCall> calls;
    return calls;
}

void record(BridgeCall call) {
    constexpr size_t kMaxCalls = 10000;
    // A full log drops its oldest entry, so a long run keeps the latest 10000 calls.
    if (log_().size() >= kMaxCalls) log_().erase(log_().begin());
    log_().push_back(std::move(call));
}

// Gives the log's text for an argument: a string as it is, an object by its class name, and
// nothing or a null object as "null".
std::string describe(const JavaValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* o = std::get_if<std::shared_ptr<JavaObject>>(&v)) return *o ? (*o)->className : "null";
    return "null";
}

// A missing argument or one that is not text reads as an empty string, so callers need no check of
// their own.
std::string text(const std::vector<JavaValue>& args, size_t i) {
    if (i >= args.size()) return {};
    const auto* s = std::get_if<std::string>(&args[i]);
    return s ? *s : std::string();
}

// What the desktop does with a started activity: a text share goes to the clipboard.
void startActivity(const std::shared_ptr<JavaObject>& intent) {
    if (!intent || intent->className != kIntent) {
        log::warning("android bridge: startActivity needs an intent");
        return;
    }
    if (intent->action != kActionSend || intent->type != "text/plain") {
        log::info("android bridge: no activity takes the intent '" + intent->action + "'");
        return;
    }
    // Indexing the map makes a missing extra read as empty, and also adds it to the intent as an
    // empty entry.
    const std::string subject = intent->extras[kExtraSubject];
    const std::string body = intent->extras[kExtraText];
    // The subject "Hi" and the text "there" are copied as "Hi there"; without a subject the text
    // goes alone, with no leading space.
    const bool onClipboard = platform::setClipboardText(subject.empty() ? body : subject + " " + body);
    log::info("share: subject '" + subject + "', text '" + body + "'" +
              (onClipboard ? " (copied to the clipboard)" : ""));
}

}  // namespace

JavaValue AndroidJavaClass::getStatic(const std::string& field) const {
    record({"static", className_, field, {}});
    if (className_ == kIntent) {
        if (field == "ACTION_SEND") return std::string(kActionSend);
        if (field == "EXTRA_SUBJECT") return std::string(kExtraSubject);
        if (field == "EXTRA_TEXT") return std::string(kExtraText);
    }
    if (className_ == kPlayerClass && field == "currentActivity") {
        // Each read makes a new activity object, so two reads never give the same pointer. Only
        // the class name matters to call.
        auto activity = std::make_shared<JavaObject>();
        activity->className = kActivity;
        return activity;
    }
    log::warning("android bridge: no static field " + field + " on " + className_);
    return {};
}

// An object, or a field that does not exist, comes back as an empty string; getStatic has already
// logged the unknown field.
std::string AndroidJavaClass::getStaticString(const std::string& field) const {
    JavaValue v = getStatic(field);
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

AndroidJavaObject::AndroidJavaObject(std::string className) : object_(std::make_shared<JavaObject>()) {
    // Recorded before the name is moved into the object, which would leave nothing certain to log.
    record({"new", className, "", {}});
    object_->className = std::move(className);
}

// Shares the given object instead of copying it, so changes made through one wrapper show in the
// others. Nothing is recorded, and a null object is accepted.
AndroidJavaObject::AndroidJavaObject(std::shared_ptr<JavaObject> object) : object_(std::move(object)) {}

// Matches on class, method name and number of arguments, in that order of checks; anything
// unmatched is logged and returns nothing.
JavaValue AndroidJavaObject::call(const std::string& method, const std::vector<JavaValue>& args) {
    const std::string cls = object_ ? object_->className : "null";
    BridgeCall entry{"call", cls, method, {}};
    for (const JavaValue& a : args) entry.args.push_back(describe(a));
    record(std::move(entry));
    // A call on a null object is recorded under the class "null" and then does nothing.
    if (!object_) return {};
    if (cls == kIntent) {
        if (method == "setAction" && args.size() == 1) {
            object_->action = text(args, 0);
            // The setters return the same object, not a copy, so that calls can be chained on the
            // result.
            return object_;
        }
        if (method == "setType" && args.size() == 1) {
            object_->type = text(args, 0);
            return object_;
        }
        if (method == "putExtra" && args.size() == 2) {
            object_->extras[text(args, 0)] = text(args, 1);
            return object_;
        }
    }
    if (cls == kActivity && method == "startActivity" && args.size() == 1) {
        // An argument that is not an object becomes null here, and startActivity turns it down
        // with a warning.
        const auto* intent = std::get_if<std::shared_ptr<JavaObject>>(&args[0]);
        startActivity(intent ? *intent : nullptr);
        return {};
    }
    log::warning("android bridge: no method " + method + " with " + std::to_string(args.size()) + " arguments on " +
                 cls);
    return {};
}

// A reference to the live log: later calls change it and clearCalls empties it, so copy it to keep
// a snapshot.
const std::vector<BridgeCall>& calls() { return log_(); }
void clearCalls() { log_().clear(); }

}  // namespace engine::android

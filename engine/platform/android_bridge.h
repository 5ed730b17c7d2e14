#pragma once
// The few Android classes and objects the game calls by name (the share intent
// and the current activity), answered by our own layer. Starting a text share
// hands its subject and body to the desktop: the clipboard and a log line.
// Every step is recorded, so that tests can read the order of the calls.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::android {

struct JavaObject;
// A value passed to or returned by a call: nothing, text or an object.
using JavaValue = std::variant<std::monostate, std::string, std::shared_ptr<JavaObject>>;

// The engine's player class, whose static "currentActivity" is the game's activity.
inline constexpr const char* kPlayerClass = "org.pursuit.engine.GamePlayer";

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}
    // A static field: text, an object, or nothing when the class has no such field.
    JavaValue getStatic(const std::string& field) const;
    std::string getStaticString(const std::string& field) const;

private:
    std::string className_;
};

class AndroidJavaObject {
public:
    // Creates an object of the class with no constructor arguments.
    explicit AndroidJavaObject(std::string className);
    explicit AndroidJavaObject(std::shared_ptr<JavaObject> object);
    // Calls a method; a method the class does not have does nothing (logged).
    JavaValue call(const std::string& method, const std::vector<JavaValue>& args = {});
    const std::shared_ptr<JavaObject>& object() const { return object_; }

private:
    std::shared_ptr<JavaObject> object_;
};

struct BridgeCall {
    std::string step;  // "new", "static" or "call"
    std::string className;
    std::string member;
    std::vector<std::string> args;
    bool operator==(const BridgeCall&) const = default;
};

const std::vector<BridgeCall>& calls();
void clearCalls();

}  // namespace engine::android

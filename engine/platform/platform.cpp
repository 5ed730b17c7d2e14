/*
 * Keeps device facts and the hooks to device services in one static PlatformState, which the free
 * functions read and write. Facts start from the machine (memory, locale) or from fixed defaults
 * until a setter replaces them. Requests such as a vibration, an address or a clipboard text are
 * recorded first and then passed to a handler if one is installed, so a run without a window still
 * leaves something to inspect. Only the internet flag is atomic; nothing else is locked, so the
 * rest must stay on one thread.
 */
#include "engine/platform/platform.h"

#include <atomic>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/ad_sources.h"

namespace engine::platform {
namespace {

// Reads "key number" pairs and drops the rest of each line, which holds the unit. MemTotal is in
// kB, so 16384000 gives 16000 MB. A file that cannot be read, or a value that is not a number,
// ends the loop and gives 0.
int machineMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    while (in >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        in.ignore(256, '\n');
    }
    return 0;
}

// The first variable that is set and not empty wins, so LC_ALL overrides LANG. An empty variable
// counts as unset.
std::string userLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "en_US";
}

struct PlatformState {
    PlatformKind kind = PlatformKind::Android;
    int memoryMB = machineMemoryMB();
    std::string language = languageFromLocale(userLocale());
    std::atomic<bool> internet{true};  // the reachability monitor writes it from its thread
    int width = 1280, height = 720;
    std::string graphicsDevice;
    int vibrations = 0;
    std::function<void()> vibrationHandler;
    bool cursorVisible = true;
    std::function<void(bool)> cursorHandler;
    BusyIndicatorStyle busyStyle = BusyIndicatorStyle::Large;
    bool busy = false;
    std::function<bool(const std::string&)> urlOpener;
    std::vector<std::string> opened;
    std::function<void(int)> exitHandler;
    std::function<bool(const std::string&)> capture;
    std::function<bool(const std::string&)> launchIntentQuery;
    std::function<bool(const std::string&)> clipboardHandler;
    std::string clipboard;
    int clipboardWrites = 0;
    std::map<std::string, std::string> webForms;  // store address -> its web page
    std::string screenshotDirectory;
};

// Built on the first call, which is when the memory file and the locale variables are read; later
// changes to the environment are not noticed.
PlatformState& state() {
    static PlatformState s;
    return s;
}

}  // namespace

PlatformKind kind() { return state().kind; }
void setKind(PlatformKind k) { state().kind = k; }

const char* kindName(PlatformKind k) {
    switch (k) {
        case PlatformKind::Android:
            return "android";
        case PlatformKind::IPhone:
            return "iphone";
        case PlatformKind::Desktop:
            return "desktop";
    }
    // Reached only by a value outside the enum, for instance one made by a cast.
    return "android";
}

// Compares with the exact lower-case names of kindName, so "Android" is not accepted. On failure
// `out` keeps its value.
bool parseKind(const std::string& text, PlatformKind& out) {
    for (PlatformKind k : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Desktop})
        if (text == kindName(k)) {
            out = k;
            return true;
        }
    return false;
}

int systemMemoryMB() { return state().memoryMB; }
void setSystemMemoryMB(int mb) { state().memoryMB = mb; }

std::string systemLanguage() { return state().language; }
void setSystemLanguage(std::string language) { state().language = std::move(language); }

// "de_DE.UTF-8" passes the code test, is cut to "de" and becomes "German". "German" starts with a
// capital, so it fails the test and comes back unchanged, which lets callers pass either form.
std::string languageFromLocale(const std::string& text) {
    static const struct {
        const char* code;
        const char* name;
    } kCodes[] = {{"en", "English"},  {"de", "German"},  {"es", "Spanish"},    {"fr", "French"},  {"hi", "Hindi"},
                  {"ja", "Japanese"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ko", "Korean"},
                  {"ar", "Arabic"},   {"tr", "Turkish"}, {"nl", "Dutch"},      {"pl", "Polish"},  {"sv", "Swedish"}};
    // A locale code: two letters, then '_' or '-' or '.' or the end.
    bool looksLikeCode = text.size() >= 2 && std::islower(static_cast<unsigned char>(text[0])) &&
                         std::islower(static_cast<unsigned char>(text[1])) &&
                         (text.size() == 2 || text[2] == '_' || text[2] == '-' || text[2] == '.' || text[2] == '@');
    // The C and POSIX locales name no language. They must be caught before the code test, which
    // would hand them back as if they were language names.
    if (text == "C" || text == "POSIX" || text.starts_with("C.") || text.starts_with("POSIX.")) return "English";
    if (!looksLikeCode) return text;
    std::string code = text.substr(0, 2);
    if (code == "zh") {
        // Skips "zh" and the separator: "zh_TW.UTF-8" leaves "TW.UTF-8", which is Traditional. The
        // size check keeps substr from throwing on a bare "zh", which ends up Simplified like any
        // other region.
        std::string rest = text.size() > 3 ? text.substr(3) : "";
        if (rest.starts_with("TW") || rest.starts_with("HK") || rest.starts_with("MO") || rest.starts_with("Hant"))
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (const auto& c : kCodes)
        if (code == c.code) return c.name;
    // A well-formed code that the table lacks, such as "fi_FI".
    return "Unknown";
}

bool internetReachable() { return state().internet; }
void setInternetReachable(bool r) { state().internet = r; }

const std::string& graphicsDeviceName() { return state().graphicsDevice; }
void setGraphicsDeviceName(std::string name) { state().graphicsDevice = std::move(name); }
bool softwareRenderer() {
    // Works on a lower-cased copy, so the stored name keeps the driver's spelling and the match
    // ignores case. With no name set yet the answer is false.
    std::string name = state().graphicsDevice;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

int screenWidth() { return state().width; }
int screenHeight() { return state().height; }
void setScreenSize(int w, int h) {
    state().width = w;
    state().height = h;
}

void vibrate() {
    ++state().vibrations;
    if (state().vibrationHandler) state().vibrationHandler();
}
int vibrationCount() { return state().vibrations; }
void setVibrationHandler(std::function<void()> h) { state().vibrationHandler = std::move(h); }

void setCursorVisible(bool visible) {
    // Hidden every frame by some scenes: only a change reaches the window.
    if (state().cursorVisible == visible) return;
    state().cursorVisible = visible;
    if (state().cursorHandler) state().cursorHandler(visible);
}
bool cursorVisible() { return state().cursorVisible; }
// Calls the new handler at once with the current state, so a pointer hidden before the window
// existed is hidden when the window arrives. Without this, setCursorVisible would see no change
// and never tell it.
void setCursorHandler(std::function<void(bool)> h) {
    state().cursorHandler = std::move(h);
    if (state().cursorHandler) state().cursorHandler(state().cursorVisible);
}

void setBusyIndicatorStyle(BusyIndicatorStyle s) { state().busyStyle = s; }
BusyIndicatorStyle busyIndicatorStyle() { return state().busyStyle; }
void startBusyIndicator() { state().busy = true; }
void stopBusyIndicator() { state().busy = false; }
bool busyIndicatorRunning() { return state().busy; }

namespace {

// An address of one of `schemes`, with no control characters in it.
bool addressOf(const std::string& url, std::initializer_list<const char*> schemes) {
    bool allowed = false;
    for (const char* s : schemes)
        if (url.rfind(s, 0) == 0) allowed = true;
    // One control character refuses the address even when its scheme is allowed. The cast matters
    // where char is signed: UTF-8 bytes above 0x7f would be negative and count as control
    // characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) allowed = false;
    return allowed;
}

}  // namespace

// The scheme must match at the very start and in lower case. An accepted address is recorded
// before the opener runs, so openedUrls() also holds those the opener failed to open. With no
// opener the result is true.
bool openUrl(const std::string& url) {
    const bool allowed = addressOf(url, {"http://", "https://", "market://", "itms-apps://"});
    if (!allowed) {
        log::warning("openUrl: refused address '" + url + "'");
        return false;
    }
    state().opened.push_back(url);
    log::info("open address " + url);
    return state().urlOpener ? state().urlOpener(url) : true;
}
void setUrlOpener(std::function<bool(const std::string&)> opener) { state().urlOpener = std::move(opener); }
const std::vector<std::string>& openedUrls() { return state().opened; }

// A refused page leaves an earlier entry for the same store address in place. The lookup in
// webFormOf needs exactly the same store address.
void setWebForm(const std::string& storeUrl, const std::string& webUrl) {
    if (!addressOf(webUrl, {"http://", "https://"})) {
        log::warning("the web page of '" + storeUrl + "' is not a web address: '" + webUrl + "'");
        return;
    }
    state().webForms[storeUrl] = webUrl;
}
std::string webFormOf(const std::string& url) {
    auto it = state().webForms.find(url);
    return it == state().webForms.end() ? std::string() : it->second;
}

// The status reaches only the handler. Without one this merely requests a quit and returns, so
// callers must expect code after the call to run; before a runtime exists it does nothing.
void exitProcess(int status) {
    if (state().exitHandler) {
        state().exitHandler(status);
        return;
    }
    if (Runtime::exists()) Runtime::current().requestQuit();
}
void setExitHandler(std::function<void(int)> h) { state().exitHandler = std::move(h); }

bool captureScreen(const std::string& path) {
    if (!state().capture) {
        log::warning("screen capture: no renderer in this run, " + path + " not written");
        return false;
    }
    return state().capture(path);
}
void setScreenCapture(std::function<bool(const std::string&)> c) { state().capture = std::move(c); }

bool hasLaunchIntent(const std::string& package) {
    // An installed query is asked before the platform check, so it can answer on a desktop too,
    // where the default would throw.
    if (state().launchIntentQuery) return state().launchIntentQuery(package);
    if (state().kind != PlatformKind::Android)
        throw std::runtime_error(std::string("no Android package manager on the ") + kindName(state().kind) +
                                 " platform");
    return package == "com.android.vending";
}
void setLaunchIntentQuery(std::function<bool(const std::string&)> q) { state().launchIntentQuery = std::move(q); }

// The text is kept and counted before the handler is tried. False therefore means that it did not
// reach the desktop's clipboard, not that clipboardText() lacks it.
bool setClipboardText(const std::string& text) {
    state().clipboard = text;
    ++state().clipboardWrites;
    return state().clipboardHandler ? state().clipboardHandler(text) : false;
}
void setClipboardHandler(std::function<bool(const std::string&)> h) { state().clipboardHandler = std::move(h); }
const std::string& clipboardText() { return state().clipboard; }
int clipboardWrites() { return state().clipboardWrites; }

const std::string& screenshotDirectory() { return state().screenshotDirectory; }
void setScreenshotDirectory(std::string directory) { state().screenshotDirectory = std::move(directory); }

void resetForTests() {
    PlatformState& s = state();
    s.kind = PlatformKind::Android;
    // Fixed memory and language instead of the machine's own, so that test results do not depend
    // on the host.
    s.memoryMB = 4096;
    s.language = "English";
    s.internet = true;
    s.width = 1280;
    s.height = 720;
    s.graphicsDevice.clear();
    s.vibrations = 0;
    s.cursorVisible = true;
    s.busyStyle = BusyIndicatorStyle::Large;
    s.busy = false;
    s.opened.clear();
    s.urlOpener = nullptr;
    s.capture = nullptr;
    s.launchIntentQuery = nullptr;
    s.clipboard.clear();
    s.clipboardWrites = 0;
    s.clipboardHandler = nullptr;
    s.webForms.clear();
    s.screenshotDirectory.clear();
    ads::resetForTests();
}

}  // namespace engine::platform

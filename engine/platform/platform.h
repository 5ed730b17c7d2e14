#pragma once
// Device facts and services, as a phone would offer them. The values come from
// the machine or from the command line (--platform, --memory-mb, --language),
// and tests set them directly.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class PlatformKind { Android, IPhone, Desktop };

enum class BusyIndicatorStyle { Large, Small };

namespace platform {

PlatformKind kind();
void setKind(PlatformKind kind);
const char* kindName(PlatformKind kind);  // "android", "iphone", "desktop"
bool parseKind(const std::string& text, PlatformKind& out);

// Total memory of the device in megabytes; 0 when the device reports nothing.
int systemMemoryMB();
void setSystemMemoryMB(int mb);

// The system language as a platform names it ("English", "German", "Chinese",
// "ChineseSimplified", "ChineseTraditional", "Spanish", "French", "Hindi",
// "Japanese", or any other name).
std::string systemLanguage();
void setSystemLanguage(std::string language);
// Maps a locale code ("de_DE.UTF-8", "zh_TW") or a name to a platform language name.
std::string languageFromLocale(const std::string& localeOrName);

bool internetReachable();
void setInternetReachable(bool reachable);

// The graphics device as its driver names it (the GL renderer string, such as
// "llvmpipe (LLVM 15.0.6, 256 bits)"), set by the renderer of a window; empty
// in a run with no window (headless) and before the window opens.
const std::string& graphicsDeviceName();
void setGraphicsDeviceName(std::string name);
// True when that name is one of Mesa's software rasterisers (llvmpipe,
// softpipe, swrast): the frames are drawn by the processor.
bool softwareRenderer();

// Screen size in pixels (the window or the offscreen target).
int screenWidth();
int screenHeight();
void setScreenSize(int width, int height);

// Vibration: the back-end (controller rumble) is installed by the input layer;
// without one a vibration does nothing. Counted so tests can see it.
void vibrate();
int vibrationCount();
void setVibrationHandler(std::function<void()> handler);

// The system pointer over the window. The window back-end installs the
// handler that shows or hides it; the state is kept either way.
void setCursorVisible(bool visible);
bool cursorVisible();
void setCursorHandler(std::function<void(bool)> handler);

// The native busy indicator (a spinner drawn above everything).
void setBusyIndicatorStyle(BusyIndicatorStyle style);
BusyIndicatorStyle busyIndicatorStyle();
void startBusyIndicator();
void stopBusyIndicator();
bool busyIndicatorRunning();

// Opens an address in the system browser or store app. Only http, https, market
// and itms-apps addresses are opened; the opener is installed by the app (tests
// install a recorder). Returns false when the address was refused.
bool openUrl(const std::string& url);
void setUrlOpener(std::function<bool(const std::string&)> opener);
const std::vector<std::string>& openedUrls();
// The web page of a store address (market:// or itms-apps://), which a desktop
// with no application for the store's scheme opens instead; the game sets them
// from its settings. Only http and https pages are taken. Empty when none is known.
void setWebForm(const std::string& storeUrl, const std::string& webUrl);
std::string webFormOf(const std::string& url);

// The Android package manager's launch-intent query: whether an installed
// package can be launched. It throws where there is no package manager (every
// platform but Android), as the Android bridge does there. By default an
// Android device has the app store ("com.android.vending"); tests replace the
// answer, and may make it throw.
bool hasLaunchIntent(const std::string& package);
void setLaunchIntentQuery(std::function<bool(const std::string&)> query);

// Puts text on the desktop's clipboard. The window layer installs the back-end;
// without one (a headless run) the text is only kept for clipboardText().
bool setClipboardText(const std::string& text);
void setClipboardHandler(std::function<bool(const std::string&)> handler);
const std::string& clipboardText();
// How many texts have been put on the clipboard this run.
int clipboardWrites();

// Ends the process at once, as the Android runtime's System.exit does. The app
// installs the handler (it commits the store first); without one the runtime
// is asked to quit.
void exitProcess(int status);
void setExitHandler(std::function<void(int)> handler);

// Captures the current frame to a PNG file. The renderer installs the capture;
// without one (a pure simulation run) it returns false.
bool captureScreen(const std::string& path);
void setScreenCapture(std::function<bool(const std::string&)> capture);

// Where developer screenshots are written (the app sets <data dir>/screenshots);
// empty when the run keeps no data.
const std::string& screenshotDirectory();
void setScreenshotDirectory(std::string directory);

// Restores every fact to its default (tests).
void resetForTests();

}  // namespace platform
}  // namespace engine

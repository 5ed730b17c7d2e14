#include "app/game_session.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/navigation/navigation_system.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_subsystem.h"
#include "engine/render/video.h"
#include "engine/scene/build_list.h"
#include "engine/ui/ui_system.h"
#include "game/services/PlatformServices.h"
#include "game/state/payouts.h"
#include "game/state/sound_switch.h"

namespace app {
namespace {

// The window and its renderer. A headless run draws offscreen, and only when
// a screenshot is taken (or every frame, when asked); without a display the
// game runs that way too.
void installDisplay(engine::Runtime& rt, const Options& o, const std::string& dataDir) {
    engine::render::VideoOptions video;
    video.mode = o.headless ? engine::render::VideoMode::Offscreen : engine::render::VideoMode::Window;
    video.fullscreen = o.fullscreen;
    video.gles = o.gles;
    video.width = o.screenWidth;
    video.height = o.screenHeight;
    video.sizeGiven = o.screenGiven;
    video.drawEveryFrame = o.drawEveryFrame;
    // The window's size, place and mode, kept apart from the game's own store.
    if (!dataDir.empty()) video.placementFile = dataDir + "/window.json";
    engine::platform::setScreenSize(o.screenWidth, o.screenHeight);  // what the offscreen pictures take
    engine::render::addVideo(rt, video);
}

// Input devices, the interface and sound. Devices only in a played game: a
// scenario drives input itself. The UI follows input so that a click is
// handled in the frame it happens.
void installInterface(engine::Runtime& rt, const Options& o, const std::string& dataDir) {
    rt.addSubsystem<engine::InputSubsystem>();
    std::string bindings = engine::assets::file("input/bindings.json");
    if (std::ifstream(bindings).good() && !engine::Input::loadBindings(bindings))
        engine::log::warning("pursuit: keeping the built-in input bindings");
    // The player's own keys and pad controls (the Options' Controls page).
    engine::controls::attachFile(dataDir.empty() ? std::string() : dataDir + "/controls.json");
    if (!o.headless) {
        engine::SdlInput& sdl = engine::installSdlInput(rt);
        // Pads SDL's own database does not know, in its format, if the player has some.
        if (!dataDir.empty()) sdl.addMappingsFile(dataDir + "/gamecontrollerdb.txt");
    }
    rt.addSubsystem<engine::UiSubsystem>();
}

void installSubsystems(engine::Runtime& rt, const Options& o, const std::string& dataDir) {
    installInterface(rt, o, dataDir);
    // Before physics, so that bodies of agents move in the step they are moved in.
    engine::NavigationConfig nav;
    if (!dataDir.empty()) nav.cacheDirectory = dataDir + "/navmesh";
    engine::navigation::install(rt, std::move(nav));
    installDisplay(rt, o, dataDir);
    // Before the audio, so that the mix of a frame hears that frame's switch.
    rt.addSubsystem<game::SoundSwitch>();
    rt.addSubsystem<engine::AudioSubsystem>();
    // Last, so that the store commits after everything else at the end of a frame.
    if (dataDir.empty())
        rt.addSubsystem<engine::PrefsSubsystem>(std::make_unique<engine::PrefsStore>());
    else
        engine::installPrefs(rt, dataDir);
}

uint64_t seedFor(const Options& o) {
    if (o.seed) return *o.seed;
    if (o.headless) return engine::RuntimeConfig{}.seed;
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

void applyDeviceOptions(const Options& o) {
    namespace platform = engine::platform;
    if (o.platform) platform::setKind(*o.platform);
    if (o.memoryMB) platform::setSystemMemoryMB(*o.memoryMB);
    if (o.language) platform::setSystemLanguage(platform::languageFromLocale(*o.language));
    // A headless run emulates a connected device (the same on any machine), a
    // window run follows the system; --offline is a device without a connection.
    platform::setInternetReachable(!o.offline);
    if (o.headless) {
        // No audio device: the audio layer opens its null back-ends. A caller's own choice stays.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
}

GameSession::GameSession(const Options& o, const std::string& dataDir) {
    applyDeviceOptions(o);
    engine::RuntimeConfig config;
    config.seed = seed_ = seedFor(o);
    // A headless run's frames outrun any loader thread: its background loads
    // end by the frame count, so a scenario plays alike on a fast or slow machine.
    if (o.headless) config.backgroundLoadFrames = kHeadlessBackgroundLoadFrames;
    runtime_ = std::make_unique<engine::Runtime>(config);
    installSubsystems(*runtime_, o, dataDir);
    // Ads, analytics, notifications, screenshots and addresses, from the service settings.
    services_ = std::make_unique<game::PlatformServices>(
        *runtime_, game::PlatformServices::Options{dataDir, !o.headless, !o.headless && !o.offline});
    // A level won in a run that ended before it paid is paid now, once.
    game::payouts::settlePending();
    engine::BuildListResult list = engine::loadBuildList(engine::assets::file("scenes/build.json"));
    if (!list.ok()) {
        error_ = list.error;
        return;
    }
    engine::SceneManager::setBuildList(std::move(list.entries));
    if (o.startScene && !engine::SceneManager::buildEntry(*o.startScene))
        error_ = "--scene " + std::to_string(*o.startScene) + ": the build list has no such scene (it has " +
                 std::to_string(engine::SceneManager::buildCount()) + ")";
}

GameSession::~GameSession() {
    runtime_->shutdown();
    services_->stop();
    services_.reset();
    runtime_.reset();
}

}  // namespace app

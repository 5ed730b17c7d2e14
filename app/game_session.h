#pragma once
// The game as `pursuit` sets it up before its loop: the device facts of the
// command line, the runtime with its subsystems (input, interface,
// navigation, video, audio, the store), the platform services and the build
// list. The executable runs its loop on one; benchmarks drive its frames.

#include <memory>
#include <string>

#include "app/cli.h"

namespace engine {
class Runtime;
}
namespace game {
class PlatformServices;
}

namespace app {

// The frames a headless run's background load takes from its request to the
// switch (the loading bar creeps 0.05 a frame up to 0.85 meanwhile).
inline constexpr int kHeadlessBackgroundLoadFrames = 20;

// Applies --platform, --memory-mb and --language, and picks the null audio
// back-ends for a headless run. The session does this too.
void applyDeviceOptions(const Options& options);

class GameSession {
public:
    // `dataDir` is where the save data lives (empty: nothing is kept); the
    // asset root must be set.
    GameSession(const Options& options, const std::string& dataDir);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Empty when the session is ready; otherwise why it is not (the build list, --scene).
    const std::string& error() const { return error_; }
    engine::Runtime& runtime() { return *runtime_; }
    game::PlatformServices& services() { return *services_; }
    uint64_t seed() const { return seed_; }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<game::PlatformServices> services_;
    uint64_t seed_ = 0;
    std::string error_;
};

}  // namespace app

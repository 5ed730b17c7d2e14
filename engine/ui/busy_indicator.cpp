// The native busy indicator: a ring of dots turning over everything else,
// on real time so that it turns while the game is paused or loading.

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_batcher.h"
#include "engine/ui/ui_system.h"

namespace engine {

void paintBusyIndicator() {
    if (!platform::busyIndicatorRunning()) return;
    constexpr int kDots = 12;
    float w = static_cast<float>(platform::screenWidth()), h = static_cast<float>(platform::screenHeight());
    bool small = platform::busyIndicatorStyle() == BusyIndicatorStyle::Small;
    float radius = std::min(w, h) * (small ? 0.03f : 0.06f);
    float dot = radius * 0.32f;
    float t = Runtime::exists() ? Time::realtimeSinceStartup() : 0.0f;
    int head = static_cast<int>(std::floor(t * kDots)) % kDots;  // one turn a second, in steps
    auto circle = ui_art::sprite("ui/circle");
    ui::Batcher b;
    b.use(circle ? circle->texture : nullptr);
    Vec2 c{w * 0.5f, h * 0.5f};
    for (int i = 0; i < kDots; ++i) {
        float a = kPi / 2 - 2 * kPi * static_cast<float>(i) / kDots;  // clockwise from the top
        int age = (head - i + kDots) % kDots;
        float alpha = 1.0f - 0.8f * static_cast<float>(age) / kDots;
        Vec2 p{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
        b.quad({p.x - dot * 0.5f, p.y - dot * 0.5f, dot, dot}, {0, 0}, {1, 1}, Color{1, 1, 1, alpha});
    }
}

}  // namespace engine

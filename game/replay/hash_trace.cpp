/*
 * Prints the state hash at the first frame end that reaches each due time; a long frame that
 * passes several due times prints one line, not several.
 */
#include "game/replay/hash_trace.h"

#include "engine/core/time.h"
#include "game/replay/state_hash.h"

namespace game::replay {

void HashTrace::sceneActivated(engine::Scene&) {
    sceneStart_ = engine::Time::timeAsDouble();
    next_ = every_;
}

void HashTrace::endFrame() {
    const double t = engine::Time::timeAsDouble() - sceneStart_;
    if (t + 1e-9 < next_) return;
    std::fprintf(out_, "hash %.3f %s\n", t, hexOf(stateHash()).c_str());
    std::fflush(out_);
    while (next_ <= t + 1e-9) next_ += every_;
}

}  // namespace game::replay

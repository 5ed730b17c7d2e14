/*
 * Holds one process-wide settings object with a cursor into its house ads, and maps fill names to
 * enum values and back through a single table.
 */
#include "engine/platform/ad_settings.h"

namespace engine::ads {
namespace {

struct State {
    AdSettings settings;
    size_t nextCard = 0;
};

State& state() {
    static State s;
    return s;
}

constexpr struct {
    AdFill fill;
    const char* name;
} kFills[] = {{AdFill::Ready, "ready"}, {AdFill::Fails, "fails"}, {AdFill::Skipped, "skipped"}};

}  // namespace

bool parseFill(const std::string& text, AdFill& out) {
    for (const auto& f : kFills)
        if (text == f.name) {
            out = f.fill;
            return true;
        }
    // An unknown name leaves out as the caller set it.
    return false;
}

const char* fillName(AdFill fill) {
    for (const auto& f : kFills)
        if (f.fill == fill) return f.name;
    return "ready";
}

const AdSettings& settings() { return state().settings; }

void setSettings(AdSettings s) {
    state().settings = std::move(s);
    // The new list may be shorter, so the rotation restarts at its first card.
    state().nextCard = 0;
}

HouseAd nextHouseAd() {
    State& s = state();
    if (s.settings.houseAds.empty()) return {};
    HouseAd card = s.settings.houseAds[s.nextCard % s.settings.houseAds.size()];
    // With three cards the cursor runs 0, 1, 2, 0.
    s.nextCard = (s.nextCard + 1) % s.settings.houseAds.size();
    return card;
}

}  // namespace engine::ads

/*
 * Cuts one tab-separated text into pieces and hands them to the labels in order, colouring each by
 * whether its piece is exactly "0". It runs in lateUpdate().
 */
#include "game/level/objective_counts.h"

#include "engine/core/registry.h"

namespace game {

void ObjectiveCounts::lateUpdate() {
    const engine::Text* from = source.get();
    if (!from) return;
    size_t next = 0;
    const std::string& text = from->text;
    for (size_t i = 0; i < text.size() && next < counts.size();) {
        // Tabs in a row act as one separator: "3\t\t0" fills labels 0 and 1, not 0 and 2.
        if (text[i] == '\t') {
            ++i;
            continue;
        }
        size_t end = text.find('\t', i);
        if (end == std::string::npos) end = text.size();
        if (engine::Text* to = counts[next].get()) {
            to->text = text.substr(i, end - i);
            to->color = to->text == "0" ? doneColor : openColor;
        }
        // Counts a piece even when its label is missing, so later numbers keep their places.
        ++next;
        i = end;
    }
}

PURSUIT_COMPONENT(ObjectiveCounts) {
    t.field("source", &ObjectiveCounts::source);
    t.field("counts", &ObjectiveCounts::counts);
    t.field("openColor", &ObjectiveCounts::openColor);
    t.field("doneColor", &ObjectiveCounts::doneColor);
}

}  // namespace game

/*
 * Each time the row is enabled, the image at the stored index gets the chosen sprite and the
 * others the unchosen one.
 */
#include "game/menu/option_marks.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"

namespace game {

void OptionMarks::onEnable() {
    // hasKey tells a key never written from a stored 0; an unsetValue of -1 then fails the range
    // check.
    const int stored = engine::Prefs::hasKey(key) ? engine::Prefs::getInt(key) : unsetValue;
    // A value no button writes leaves the row as it is.
    if (stored < 0 || stored >= static_cast<int>(images.size())) return;
    for (size_t i = 0; i < images.size(); ++i)
        if (engine::Image* img = images[i].get()) img->sprite = static_cast<int>(i) == stored ? chosen : unchosen;
}

PURSUIT_COMPONENT(OptionMarks) {
    t.field("key", &OptionMarks::key);
    t.field("images", &OptionMarks::images);
    t.field("chosen", &OptionMarks::chosen);
    t.field("unchosen", &OptionMarks::unchosen);
    t.field("unsetValue", &OptionMarks::unsetValue);
}

}  // namespace game

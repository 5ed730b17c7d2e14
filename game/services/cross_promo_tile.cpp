/*
 * Fills one tile from the numbered settings each time it is enabled, or switches its object off
 * when there is no title.
 */
#include "game/services/cross_promo_tile.h"

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/services/ServiceSettings.h"

namespace game {

void CrossPromoTile::onEnable() {
    const std::string n = std::to_string(index);
    const std::string name = service_settings::value("CrossPromoTitle" + n);
    if (name.empty()) {
        // Switches off the whole object, so this runs again only once something activates it.
        gameObject().setActive(false);
        return;
    }
    if (engine::Text* t = title.get()) t->text = name;
    const std::string iconPath = service_settings::value("CrossPromoIcon" + n);
    // With no path, or after a failed load, the image keeps its present sprite and the tile stays
    // visible.
    if (engine::Image* i = icon.get(); i && !iconPath.empty()) {
        std::string error;
        if (auto sprite = engine::assets::load<engine::Sprite>(iconPath, &error))
            i->sprite = sprite;
        else
            engine::log::warning("CrossPromoIcon" + n + ": " + error);
    }
}

PURSUIT_COMPONENT(CrossPromoTile) {
    t.field("index", &CrossPromoTile::index);
    t.field("title", &CrossPromoTile::title);
    t.field("icon", &CrossPromoTile::icon);
}

}  // namespace game

#include "game/services/ad_back_key.h"

#include "engine/input/input.h"
#include "engine/platform/house_ads.h"

namespace game {

void AdBackKey::beginUpdate() {
    engine::HouseAdCard* card = engine::HouseAdCard::showing();
    if (!card || !engine::Input::takeButtonDown("Cancel")) return;
    switch (static_cast<engine::ads::CardKind>(card->kind)) {
        case engine::ads::CardKind::Interstitial:
            card->Close();  // only once its close button shows
            break;
        case engine::ads::CardKind::Video:
            card->Skip();  // only once its skip button shows
            break;
        case engine::ads::CardKind::Rewarded:
            break;
    }
}

}  // namespace game

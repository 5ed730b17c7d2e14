#pragma once
// One game of the cross-promotion on the social panel: its name and icon come
// from the service settings (CrossPromoTitleN, CrossPromoIconN), the same
// place as its store page (CrossPromoStorePageUrlN) and the house ads' cards,
// so a change there changes all of them. A game with no title is not shown.

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class CrossPromoTile : public engine::Component {
public:
    int index = 1;  // 1..5, the N of the settings and of Game_N_Btn_Click
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> icon;

    void onEnable() override;
};

}  // namespace game

#pragma once
// Five buttons for five other games of the maker: each opens that game's store
// page for this platform (Android or iPhone; elsewhere nothing).

#include "engine/core/object.h"

namespace game {

class CrossPromoBtnScript : public engine::Component {
public:
    void Game_1_Btn_Click();
    void Game_2_Btn_Click();
    void Game_3_Btn_Click();
    void Game_4_Btn_Click();
    void Game_5_Btn_Click();
};

}  // namespace game

/*
 * Connects five argument-free button handlers to five numbered settings, leaving the choice of
 * page to the shared link helper.
 */
#include "game/services/CrossPromoBtnScript.h"

#include "engine/core/registry.h"
#include "game/services/service_links.h"

namespace game {

// A handler takes no argument, so its number is fixed in the setting name: button 3 asks for
// CrossPromoStorePageUrl3. Keep the two numbers in step when adding or reordering handlers.
void CrossPromoBtnScript::Game_1_Btn_Click() { service_links::openPlatformSetting("CrossPromoStorePageUrl1"); }
void CrossPromoBtnScript::Game_2_Btn_Click() { service_links::openPlatformSetting("CrossPromoStorePageUrl2"); }
void CrossPromoBtnScript::Game_3_Btn_Click() { service_links::openPlatformSetting("CrossPromoStorePageUrl3"); }
void CrossPromoBtnScript::Game_4_Btn_Click() { service_links::openPlatformSetting("CrossPromoStorePageUrl4"); }
void CrossPromoBtnScript::Game_5_Btn_Click() { service_links::openPlatformSetting("CrossPromoStorePageUrl5"); }

PURSUIT_COMPONENT(CrossPromoBtnScript) {
    t.method("Game_1_Btn_Click", &CrossPromoBtnScript::Game_1_Btn_Click);
    t.method("Game_2_Btn_Click", &CrossPromoBtnScript::Game_2_Btn_Click);
    t.method("Game_3_Btn_Click", &CrossPromoBtnScript::Game_3_Btn_Click);
    t.method("Game_4_Btn_Click", &CrossPromoBtnScript::Game_4_Btn_Click);
    t.method("Game_5_Btn_Click", &CrossPromoBtnScript::Game_5_Btn_Click);
}

}  // namespace game

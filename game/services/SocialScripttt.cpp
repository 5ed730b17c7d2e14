/*
 * Maps each button handler to the name of one setting and leaves lookup and opening to
 * service_links. No address is kept here, so changing a link means changing a setting, and a
 * button whose setting is empty does nothing.
 */
#include "game/services/SocialScripttt.h"

#include "engine/core/registry.h"
#include "game/services/service_links.h"

namespace game {

using service_links::openPlatformSetting;
using service_links::openSetting;

void SocialScripttt::FBLikeBtn_Click() { openSetting("SocialPageUrl"); }
void SocialScripttt::WebsiteBtn_Click() { openSetting("WebsiteUrl"); }
void SocialScripttt::InstagramBtn_Click() { openSetting("InstagramUrl"); }
void SocialScripttt::TwitterBtn_Click() { openSetting("TwitterUrl"); }
void SocialScripttt::LinkedInBtn_Click() { openSetting("LinkedInUrl"); }
// The two store buttons use the per-platform lookup, which adds the platform's suffix to the name.
// On desktop that lookup gives an empty address, so they open nothing there, while the other
// buttons still work.
void SocialScripttt::MoreGamesBtn_Click() { openPlatformSetting("DeveloperStorePageUrl"); }
void SocialScripttt::RateUsBtn_Click() { openPlatformSetting("GameStorePageUrl"); }
void SocialScripttt::PrivacyPolicyBtn_Click() { openSetting("PrivacyPolicyUrl"); }

PURSUIT_COMPONENT(SocialScripttt) {
    t.method("FBLikeBtn_Click", &SocialScripttt::FBLikeBtn_Click);
    t.method("WebsiteBtn_Click", &SocialScripttt::WebsiteBtn_Click);
    t.method("InstagramBtn_Click", &SocialScripttt::InstagramBtn_Click);
    t.method("TwitterBtn_Click", &SocialScripttt::TwitterBtn_Click);
    t.method("LinkedInBtn_Click", &SocialScripttt::LinkedInBtn_Click);
    t.method("MoreGamesBtn_Click", &SocialScripttt::MoreGamesBtn_Click);
    t.method("RateUsBtn_Click", &SocialScripttt::RateUsBtn_Click);
    t.method("PrivacyPolicyBtn_Click", &SocialScripttt::PrivacyPolicyBtn_Click);
}

}  // namespace game

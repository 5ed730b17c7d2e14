/*
 * Shows the consent dialog according to one saved flag and lets the player agree or open the
 * policy page. Agreeing hides the dialog and stores 1 in the flag, which the next start reads.
 */
#include "game/menu/PrivacyPolicy.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/menu/object_switch.h"
#include "game/services/ServiceSettings.h"
#include "game/state/keys.h"

namespace game {

// Any value but 1 counts as not agreed.
void PrivacyPolicy::start() { setActive(privacyPolicyDialogue, engine::Prefs::getInt(keys::PolicyCheckDB) != 1); }

void PrivacyPolicy::AgreeBtnClicked() {
    setActive(privacyPolicyDialogue, false);
    engine::Prefs::setInt(keys::PolicyCheckDB, 1);
}

// Reading the policy is not agreeing to it: the dialog stays.
void PrivacyPolicy::ShowPrivacyClicked() {
    std::string url = service_settings::value("PrivacyPolicyUrl");
    // With no address configured the button opens nothing.
    if (!url.empty()) engine::platform::openUrl(url);
}

PURSUIT_COMPONENT(PrivacyPolicy) {
    t.field("privacyPolicyDialogue", &PrivacyPolicy::privacyPolicyDialogue);
    t.method("AgreeBtnClicked", &PrivacyPolicy::AgreeBtnClicked);
    t.method("ShowPrivacyClicked", &PrivacyPolicy::ShowPrivacyClicked);
}

}  // namespace game

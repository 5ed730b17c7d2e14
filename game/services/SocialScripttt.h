#pragma once
// The social panel: each button opens one of the maker's pages, or this game's
// store page, in the system's browser or store app. The addresses are service
// settings; the store pages exist only on Android and iPhone.

#include "engine/core/object.h"

namespace game {

class SocialScripttt : public engine::Component {
public:
    void FBLikeBtn_Click();
    void WebsiteBtn_Click();
    void InstagramBtn_Click();
    void TwitterBtn_Click();
    void LinkedInBtn_Click();
    void MoreGamesBtn_Click();
    void RateUsBtn_Click();
    void PrivacyPolicyBtn_Click();
};

}  // namespace game

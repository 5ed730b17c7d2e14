#pragma once
// Settings of our ad sources. No ad network exists here: every ad is one of
// the game's own house ads (cross-promotion cards), and whether a source has an
// ad to give is a setting, so that every branch of the game's ad logic can be
// reached on purpose. The game fills these from its settings file at start-up;
// tests set them directly.

#include <string>
#include <vector>

namespace engine::ads {

// What a source does when it is asked for an ad.
enum class AdFill {
    Ready,    // it loads, shows and runs its course (or the player closes it)
    Fails,    // it has no ad: the load fails, or the source is never ready
    Skipped,  // it loads and shows, and the viewer skips or closes it at once
};

bool parseFill(const std::string& text, AdFill& out);  // "ready", "fails", "skipped"
const char* fillName(AdFill fill);

// One cross-promotion card: a game of the maker and its store page.
struct HouseAd {
    std::string title;
    std::string line;
    std::string url;
};

struct AdSettings {
    // Identifiers the service uses on this platform (recorded with each request).
    std::string appId;
    std::string rectangleBannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
    std::string videoGameId;  // the second (video) source

    AdFill rectangleBanner = AdFill::Ready;
    AdFill smartBanner = AdFill::Ready;
    AdFill interstitial = AdFill::Ready;
    AdFill rewardedVideo = AdFill::Ready;
    AdFill videoSource = AdFill::Ready;

    float loadSeconds = 0.0f;        // a request completes this long after it is made (real time)
    float closeDelaySeconds = 3.0f;  // a full-screen ad offers its close button after this
    float videoSeconds = 5.0f;       // length of a video card

    std::vector<HouseAd> houseAds;  // the cards shown, in turn
};

const AdSettings& settings();
void setSettings(AdSettings settings);

// The card to show next; cycles through the house ads (an empty card when none).
HouseAd nextHouseAd();

}  // namespace engine::ads

#pragma once
// How our ads look: the game's own cross-promotion cards, drawn as ordinary UI
// objects on one canvas that lives for the whole run, above every other canvas.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/platform/ad_settings.h"

namespace engine {

class Text;
class Image;
class RectTransform;

namespace ads {

enum class CardKind { Interstitial = 0, Video = 1, Rewarded = 2 };
enum class CardEnd { Finished, Skipped, Closed };

// The persistent canvas the ads draw on (made on first use).
GameObject* adsCanvas();

// A banner card, hidden until shown. `rectangle`: 300x250 at the top-left;
// otherwise a full-width banner along the bottom. A click calls `onClick`.
GameObject* makeBanner(bool rectangle, const HouseAd& ad, std::function<void()> onClick);

}  // namespace ads

// A full-screen ad on the screen: a cross-promotion card with a close button
// after a few seconds, or a short animated video card with a countdown and a
// skip button. It counts real time, so it runs while the game is paused.
class HouseAdCard : public Component {
public:
    int kind = 0;             // ads::CardKind
    float duration = 5.0f;    // seconds until a video card has played
    float closeDelay = 3.0f;  // seconds until the close button (or a video's skip button) shows
    bool endAtOnce = false;   // the viewer closes or skips it in its first frame
    float elapsed = 0.0f;     // real seconds on screen
    std::string url;          // the advertised game's store page

    std::function<void(ads::CardEnd)> onEnd;
    std::function<void()> onOpen;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    // The close button of a cross-promotion card (once it shows).
    void Close();
    // The skip button of a video card (a rewarded video offers it at once).
    void Skip();
    // The card's main button: off to the advertised game's store page.
    void Open();

    bool closeOffered() const;
    bool skipOffered() const;
    bool ended() const { return ended_; }
    // The full-screen card on screen now (the latest shown), or null.
    static HouseAdCard* showing();

    // Parts the card animates (set when it is built).
    Ref<GameObject> closeButton, skipButton;
    Ref<Text> countdown;
    Ref<Image> progress;
    Ref<RectTransform> mover;

private:
    void end(ads::CardEnd how);
    void refresh();
    bool ended_ = false;
};

namespace ads {
// Puts a full-screen card on the ads canvas.
HouseAdCard* showCard(CardKind kind, const HouseAd& ad, bool endAtOnce);
}  // namespace ads

}  // namespace engine

/*
 * Builds banners and full-screen ad cards out of interface elements on one shared canvas, and runs
 * the cards. showCard copies the settings into a HouseAdCard and wires its buttons to Close, Skip
 * and Open. Each frame update adds to elapsed, and closeOffered and skipOffered derive from it
 * which button may be used. Every way for a card to finish leads through end, which destroys the
 * card and then reports to onEnd.
 */
#include "engine/platform/house_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// The interface palette: night blue panels, white text, police red and blue, gold.
constexpr Color kBackdrop{0.02f, 0.04f, 0.10f, 0.96f};
constexpr Color kPanel{0.06f, 0.10f, 0.24f, 0.98f};
constexpr Color kPoliceBlue{0.10f, 0.36f, 0.92f, 1};
constexpr Color kPoliceRed{0.86f, 0.10f, 0.14f, 1};
constexpr Color kGold{0.97f, 0.76f, 0.20f, 1};
constexpr Color kCaption{0.75f, 0.80f, 0.92f, 1};

// The placement values of an element, in the order in which the brace lists below give them:
// anchors, pivot, position, size.
struct Box {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

GameObject* element(GameObject* parent, const char* name, const Box& box) {
    GameObject* go = GameObject::create(name, parent);
    go->layer = 5;
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = box.anchorMin;
    rt->anchorMax = box.anchorMax;
    rt->pivot = box.pivot;
    rt->anchoredPosition = box.position;
    rt->sizeDelta = box.size;
    return go;
}

// Both anchors sit in the middle of the parent, so the position is an offset from its centre.
Box centred(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
// The anchors span the whole parent and the size adds nothing, so the element covers it exactly.
Box stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

Image* fill(GameObject* go, Color color) {
    auto* image = go->addComponent<Image>();
    image->color = color;
    return image;
}

Text* label(GameObject* parent, const char* name, const Box& box, const std::string& text, int size,
            Color color = Color::white()) {
    auto* t = element(parent, name, box)->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bestFit = true;
    return t;
}

// The background and the click handler sit on the element itself, and the caption is a child
// stretched over it.
GameObject* button(GameObject* parent, const char* name, const Box& box, const std::string& caption, Color color,
                   std::function<void()> onClick) {
    GameObject* go = element(parent, name, box);
    fill(go, color);
    go->addComponent<Button>()->addListener(std::move(onClick));
    label(go, "Label", stretched(), caption, 40);
    return go;
}

// Only a Rewarded card promises a reward; other kinds just count down to the end of the ad.
std::string countdownText(ads::CardKind kind, int seconds) {
    const std::string n = std::to_string(seconds);
    return kind == ads::CardKind::Rewarded ? "Reward in " + n : "Ad ends in " + n;
}

}  // namespace

namespace ads {

GameObject* adsCanvas() {
    static Ref<GameObject> canvas;
    // The reference is held across calls, so a canvas that is gone or already on its way out is
    // replaced by a new one.
    if (GameObject* existing = canvas.get(); existing && !existing->isDestroying()) return existing;
    GameObject* go = GameObject::create("AdsCanvas");
    go->layer = 5;
    go->addComponent<Canvas>()->sortingOrder = 1000;  // above the game's own dialogs
    go->addComponent<RectTransform>();
    // Keeps the canvas through a scene change, and with it the banners and cards on it.
    dontDestroyOnLoad(go);
    canvas = go;
    return go;
}

// The whole banner is the click target. It is returned inactive, so the caller has to activate it
// when it should be seen.
GameObject* makeBanner(bool rectangle, const HouseAd& ad, std::function<void()> onClick) {
    // The rectangle is 300 by 250 in the top left corner; the other form is a strip 90 high along
    // the full width of the bottom edge.
    const Box box =
        rectangle ? Box{{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 250}} : Box{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90}};
    GameObject* go = element(adsCanvas(), rectangle ? "RectangleBanner" : "SmartBanner", box);
    fill(go, kPanel);
    go->addComponent<Button>()->addListener(std::move(onClick));
    if (rectangle) {
        label(go, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-30, 90}}, ad.title, 44, kGold);
        label(go, "Line", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -10}, {-30, 70}}, ad.line, 28);
        label(go, "Sponsored", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-30, 36}}, "Sponsored", 22, kCaption);
    } else {
        // The title takes the left 45 percent of the strip and the line the rest, each with 20
        // units of margin at the sides.
        label(go, "Title", {{0, 0}, {0.45f, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -16}}, ad.title, 40, kGold);
        label(go, "Line", {{0.45f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -16}}, ad.line, 30);
    }
    go->setActive(false);
    return go;
}

// Builds the card and returns it running, but sets neither onOpen nor onEnd: the caller attaches
// those to the result.
HouseAdCard* showCard(CardKind kind, const HouseAd& ad, bool endAtOnce) {
    const AdSettings& s = settings();
    GameObject* root = element(adsCanvas(), kind == CardKind::Interstitial ? "HouseAd" : "VideoAd", stretched());
    fill(root, kBackdrop);  // full screen: it also takes every click meant for the game
    auto* card = root->addComponent<HouseAdCard>();
    card->kind = static_cast<int>(kind);
    // A negative setting counts as zero. A card with zero duration that is not an Interstitial
    // finishes at its first update.
    card->duration = std::max(0.0f, s.videoSeconds);
    card->closeDelay = std::max(0.0f, s.closeDelaySeconds);
    card->endAtOnce = endAtOnce;
    card->url = ad.url;

    GameObject* panel = element(root, "Panel", centred({0, 0}, {1200, 680}));
    fill(panel, kPanel);
    label(panel, "Sponsored", {{0, 1}, {0, 1}, {0, 1}, {40, -30}, {300, 44}}, "Sponsored", 28, kCaption);
    label(panel, "Title", centred({0, 170}, {1000, 120}), ad.title, 80, kGold);
    label(panel, "Line", centred({0, 60}, {1000, 80}), ad.line, 40);
    // The handlers keep a plain pointer to the card. Their buttons are children of the card's own
    // object and go away with it.
    button(panel, "GetIt", {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {360, 110}}, "GET IT", kPoliceBlue,
           [card] { card->Open(); });

    // An Interstitial gets only a close button. The other kinds get the moving parts and a skip
    // button, so the references a kind does not use stay empty and refresh has to test them.
    if (kind == CardKind::Interstitial) {
        card->closeButton = button(root, "Close", {{1, 1}, {1, 1}, {1, 1}, {-30, -30}, {110, 110}}, "X", kPoliceRed,
                                   [card] { card->Close(); });
    } else {
        // A police car crossing the card, a bar that fills and the seconds left.
        GameObject* road = element(panel, "Road", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 190}, {-80, 12}});
        fill(road, kCaption);
        // The pivot is the lower left corner, so x is the car's left edge, measured from the left
        // end of the road.
        GameObject* car = element(road, "Car", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 6}, {160, 60}});
        fill(car, Color::white());
        // Each light spans half of the 160 wide car less 30, which is 50, and the two meet in the
        // middle of the roof.
        fill(element(car, "LightRed", {{0, 1}, {0.5f, 1}, {0, 0}, {30, 0}, {-30, 14}}), kPoliceRed);
        fill(element(car, "LightBlue", {{0.5f, 1}, {1, 1}, {0, 0}, {0, 0}, {-30, 14}}), kPoliceBlue);
        card->mover = car->getComponent<RectTransform>();
        GameObject* bar = element(panel, "Progress", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 170}, {-80, 8}});
        Image* progress = fill(bar, kGold);
        progress->type = Image::Type::Filled;
        progress->fillMethod = Image::FillMethod::Horizontal;
        progress->setFillAmount(0);
        card->progress = progress;
        card->countdown = label(panel, "Countdown", {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {520, 110}},
                                countdownText(kind, static_cast<int>(std::ceil(card->duration))), 44);
        card->skipButton = button(root, "Skip", {{1, 1}, {1, 1}, {1, 1}, {-30, -30}, {260, 110}}, "SKIP", kPoliceRed,
                                  [card] { card->Skip(); });
    }
    // Close starts hidden even with no delay and appears at the first refresh. Skip may show from
    // the start, as it does on a Rewarded card.
    if (GameObject* close = card->closeButton.get()) close->setActive(false);
    if (GameObject* skip = card->skipButton.get()) skip->setActive(card->skipOffered());
    return card;
}

}  // namespace ads

bool HouseAdCard::closeOffered() const {
    return !ended_ && kind == static_cast<int>(ads::CardKind::Interstitial) && elapsed >= closeDelay;
}

// A Rewarded card can be skipped at any moment until it ends; other kinds that are not
// Interstitial wait for closeDelay first.
bool HouseAdCard::skipOffered() const {
    if (ended_ || kind == static_cast<int>(ads::CardKind::Interstitial)) return false;
    return kind == static_cast<int>(ads::CardKind::Rewarded) || elapsed >= closeDelay;
}

void HouseAdCard::update() {
    if (ended_) return;
    // Ending here rather than in showCard gives the caller time to set onEnd on the returned card.
    if (endAtOnce) {
        end(kind == static_cast<int>(ads::CardKind::Interstitial) ? ads::CardEnd::Closed : ads::CardEnd::Skipped);
        return;
    }
    // Unscaled time keeps the card running while the game's own time is stopped or slowed.
    elapsed += Time::unscaledDeltaTime();
    // An Interstitial never ends by itself, however long it stays up; it waits for Close.
    if (kind != static_cast<int>(ads::CardKind::Interstitial) && elapsed >= duration) {
        end(ads::CardEnd::Finished);
        return;
    }
    refresh();
}

void HouseAdCard::refresh() {
    if (GameObject* b = closeButton.get()) b->setActive(closeOffered());
    if (GameObject* b = skipButton.get()) b->setActive(skipOffered());
    // A zero duration counts as fully played, which avoids dividing by zero. At 7.5 of 30 seconds
    // the share is 0.25: the bar is a quarter full, the countdown rounds 22.5 up to 23, and the
    // car stands at 0.25 * 960 = 240.
    const float played = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (Image* bar = progress.get()) bar->setFillAmount(played);
    if (Text* t = countdown.get())
        t->text = countdownText(static_cast<ads::CardKind>(kind),
                                static_cast<int>(std::ceil(std::max(0.0f, duration - elapsed))));
    // Across the road: the panel's width less its margins and the car's own length.
    if (RectTransform* car = mover.get()) car->anchoredPosition.x = played * (1200.0f - 80.0f - 160.0f);
}

// The condition is checked again because Close is also registered as a method below, so hiding the
// button is not the only guard.
void HouseAdCard::Close() {
    if (closeOffered()) end(ads::CardEnd::Closed);
}

void HouseAdCard::Skip() {
    if (skipOffered()) end(ads::CardEnd::Skipped);
}

// Opening does not end the card: it stays up and its time runs on. onOpen is called on each press,
// even when there is no address to open.
void HouseAdCard::Open() {
    if (ended_) return;
    if (onOpen) onOpen();
    if (!url.empty()) platform::openUrl(url);
}

void HouseAdCard::end(ads::CardEnd how) {
    // Set first, so that Close, Skip, Open and update do nothing more while the object waits to be
    // destroyed. Moving onEnd into a local keeps the handler alive during its call and leaves the
    // card without one.
    ended_ = true;
    destroy(&gameObject());
    // The handler may show the next ad; this card is gone by the end of the frame.
    if (auto handler = std::move(onEnd)) handler(how);
}

// Registers the card's plain values and its three button methods by name. The callbacks, the
// element references and ended_ are not registered.
PURSUIT_COMPONENT(HouseAdCard) {
    t.field("kind", &HouseAdCard::kind);
    t.field("duration", &HouseAdCard::duration);
    t.field("closeDelay", &HouseAdCard::closeDelay);
    t.field("endAtOnce", &HouseAdCard::endAtOnce);
    t.field("elapsed", &HouseAdCard::elapsed);
    t.field("url", &HouseAdCard::url);
    t.method("Close", &HouseAdCard::Close);
    t.method("Skip", &HouseAdCard::Skip);
    t.method("Open", &HouseAdCard::Open);
}

}  // namespace engine

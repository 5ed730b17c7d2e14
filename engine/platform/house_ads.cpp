/*
 * Builds the banners and full-screen ad cards out of ordinary UI objects and runs a card from its
 * first frame to its end. Banners sit in a layer under the cards on the shared ads canvas, and
 * that layer is switched off while a card that has not ended is there. showCard fills in a
 * HouseAdCard, builds its parts and hands it references to those it animates; update then counts
 * time, refreshes them and ends the card when its time is up. Close, Skip and update all finish
 * through end(), which removes the card, brings the banners back and then reports the result.
 */
#include "engine/platform/house_ads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"

namespace engine {
namespace {

// The interface's own look: night blue rounded panels with soft shadows,
// white text, police red and blue, gold for the advertised game's name, and
// the same bold type as the menus and the HUD.
namespace palette = ui_art::palette;
namespace type_scale = ui_art::type_scale;

constexpr Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Layout values that element() copies into a RectTransform. Where the anchors coincide, `size` is
// the width and height; where they differ, it is added to the span between them, so a negative
// size leaves a margin.
struct Box {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

// The objects of banners and cards are made here, so that they share layer 5 and have their
// RectTransform before anything is painted on them.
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

Box centred(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
// Fills the parent less `inset` on each side: stretched(16) gives a size of -32 by -32, 16 units
// off every edge.
Box stretched(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
// The anchor serves as the pivot too, so `position` is the gap between the parent's corner and the
// same corner of the box: {1, 1} with {-40, -40} stays 40 units inside the top right.
Box corner(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }

// A sprite of the interface kit ("ui/rounded-shadow", "ui/pill" ...), tinted;
// rounded ones are nine-sliced so that their corners keep their radius.
Image* paint(GameObject* go, const char* sprite, Color color, bool takesClicks = true) {
    auto* image = go->addComponent<Image>();
    image->sprite = ui_art::sprite(sprite);
    image->color = color;
    const std::string name = sprite;
    if (name.starts_with("ui/rounded") || name.starts_with("ui/pill")) image->type = Image::Type::Sliced;
    if (name.starts_with("ui/icon/")) image->preserveAspect = true;
    // Decorations pass false, so that they do not take the clicks meant for the button or panel
    // they lie on.
    image->raycastTarget = takesClicks;
    return image;
}

Text* label(GameObject* parent, const char* name, const Box& box, const std::string& text, int size, Color color,
            bool bold, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = element(parent, name, box)->addComponent<Text>();
    t->text = text;
    t->font = assets::load<Font>(bold ? "fonts/latin-bold" : "fonts/latin");
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bestFit = true;
    // Long texts may shrink to three fifths of their size but not below 12: size 40 goes down to
    // 24, while 18 would give 10 and stops at 12.
    t->bestFitMinSize = std::max(12, size * 3 / 5);
    return t;
}

// A pill button with a bold caption, as the menus' main actions.
GameObject* pillButton(GameObject* parent, const char* name, const Box& box, const std::string& caption, Color color,
                       std::function<void()> onClick) {
    GameObject* go = element(parent, name, box);
    paint(go, "ui/pill", color);
    go->addComponent<Button>()->addListener(std::move(onClick));
    label(go, "Label", stretched(16), caption, type_scale::kBody, palette::kText, true);
    return go;
}

// A round button with a line icon, as the menus' back and close buttons.
GameObject* roundButton(GameObject* parent, const char* name, const Box& box, const char* icon,
                        std::function<void()> onClick) {
    GameObject* go = element(parent, name, box);
    paint(go, "ui/circle", palette::kNightBlue);
    go->addComponent<Button>()->addListener(std::move(onClick));
    paint(element(go, "Ring", stretched()), "ui/ring", palette::kPanelLine, false);
    paint(element(go, "Icon", stretched(28)), icon, palette::kText, false);
    return go;
}

// The red and blue light bar on a panel's top edge, as on the game's dialogs.
void lightBar(GameObject* panel, float width) {
    // Each half is 8 less than half the width, and both are shifted outwards to leave a gap. With
    // 260, w is 122: red spans -126 to -4 and blue 4 to 126. Half of the 24 height stands above
    // the panel's edge.
    const float w = width * 0.5f - 8;
    paint(element(panel, "LightRed", corner({0.5f, 1}, {-w * 0.5f - 4, 12}, {w, 24})), "ui/rounded-small",
          palette::kPoliceRed, false);
    paint(element(panel, "LightBlue", corner({0.5f, 1}, {w * 0.5f + 4, 12}, {w, 24})), "ui/rounded-small",
          palette::kPoliceBlue, false);
}

// A small "Sponsored" tag, so that an ad never passes for the game's own screen.
void sponsoredTag(GameObject* parent, const Box& box, int size) {
    GameObject* tag = element(parent, "Sponsored", box);
    paint(tag, "ui/rounded-small", withAlpha(palette::kPanelLine, 0.7f), false);
    label(tag, "Label", stretched(6), "Sponsored", size, palette::kTextMuted, true);
}

// Used both when the card is built and on each refresh, so the wording stays the same while the
// number changes.
std::string countdownText(ads::CardKind kind, int seconds) {
    const std::string n = std::to_string(seconds);
    return kind == ads::CardKind::Rewarded ? "Reward in " + n : "Ad ends in " + n;
}

// Shared by showCard, which lays out the road and the car, and refresh(), which moves the car;
// changing a size here keeps the two in step.
constexpr float kCardWidth = 1200, kCardHeight = 680;
constexpr float kRoadMargin = 60, kCarLength = 150;

// Declared ahead because refreshBannerLayer, just below, needs it before its definition.
GameObject* bannerLayer();

// Banners show only while no full-screen card is up: one ad at a time.
void refreshBannerLayer() {
    // Looks at the canvas's children for a card that has not ended. The ended() test matters
    // because a destroyed card can still be a child until the frame is over.
    bool cardUp = false;
    for (Transform* t : ads::adsCanvas()->transform().children())
        if (auto* card = t->gameObject().getComponent<HouseAdCard>(); card && !card->ended()) cardUp = true;
    bannerLayer()->setActive(!cardUp);
}

// Keeps the layer between calls and makes a new one when the old is gone or on its way out, so
// callers should ask again instead of holding the pointer.
GameObject* bannerLayer() {
    static Ref<GameObject> layer;
    if (GameObject* existing = layer.get(); existing && !existing->isDestroying()) return existing;
    GameObject* go = element(ads::adsCanvas(), "Banners", stretched());
    go->transform().setSiblingIndex(0);  // under every card
    layer = go;
    return go;
}

}  // namespace

namespace ads {

// Made again if the earlier canvas was destroyed or is being destroyed; otherwise each call
// returns the same object.
GameObject* adsCanvas() {
    static Ref<GameObject> canvas;
    if (GameObject* existing = canvas.get(); existing && !existing->isDestroying()) return existing;
    GameObject* go = GameObject::create("AdsCanvas");
    go->layer = 5;
    go->addComponent<Canvas>()->sortingOrder = 1000;  // above the game's own dialogs
    go->addComponent<RectTransform>();
    dontDestroyOnLoad(go);
    canvas = go;
    return go;
}

// The whole banner is one button. The "GET IT" pill is only painted, with clicks turned off, so a
// press on it reaches the banner's own listener. The banner is returned inactive, and even once
// active it is visible only while the layer above it is on.
GameObject* makeBanner(bool rectangle, const HouseAd& ad, std::function<void()> onClick) {
    // The smart banner's anchors span the parent's width, so its size of {0, 90} means full width
    // and 90 high.
    const Box box = rectangle ? corner({0, 1}, {0, 0}, {300, 250}) : Box{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90}};
    GameObject* go = element(bannerLayer(), rectangle ? "RectangleBanner" : "SmartBanner", box);
    paint(go, "ui/rounded-shadow", palette::kNightBlue);
    go->addComponent<Button>()->addListener(std::move(onClick));
    if (rectangle) {
        // Inside the panel's shadow margin: a tag, the game, its line and the action.
        sponsoredTag(go, corner({0, 1}, {24, -24}, {112, 28}), 18);
        label(go, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -58}, {-48, 52}}, ad.title, 36, palette::kGold, true);
        label(go, "Line", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -6}, {-48, 56}}, ad.line, 24, palette::kText, false);
        GameObject* action = element(go, "GetIt", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 28}, {200, 44}});
        paint(action, "ui/pill", palette::kPoliceBlue, false);
        label(action, "Label", stretched(4), "GET IT", 24, palette::kText, true);
    } else {
        sponsoredTag(go, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {130, 34}}, 22);
        // The title keeps to the left 42% of the banner and the line to the rest; the negative
        // sizes make room for the tag on the left and the action on the right.
        label(go, "Title", {{0, 0}, {0.42f, 1}, {0.5f, 0.5f}, {90, 0}, {-200, -24}}, ad.title, 40, palette::kGold,
              true);
        label(go, "Line", {{0.42f, 0}, {1, 1}, {0.5f, 0.5f}, {-110, 0}, {-260, -24}}, ad.line, 30, palette::kText,
              false);
        GameObject* action = element(go, "GetIt", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {200, 58}});
        paint(action, "ui/pill", palette::kPoliceBlue, false);
        label(action, "Label", stretched(6), "GET IT", 28, palette::kText, true);
    }
    go->setActive(false);
    return go;
}

// Fills in the card's fields before its parts, because the countdown text and the skip button's
// first state are worked out from them. The caller sets `onEnd` and `onOpen` on the returned card.
HouseAdCard* showCard(CardKind kind, const HouseAd& ad, bool endAtOnce) {
    const AdSettings& s = settings();
    GameObject* root = element(adsCanvas(), kind == CardKind::Interstitial ? "HouseAd" : "VideoAd", stretched());
    // Full screen: it also takes every click meant for the game.
    paint(root, "ui/white", withAlpha(palette::kNightBlueDeep, 0.96f));
    paint(element(root, "Vignette", stretched()), "ui/vignette", withAlpha(palette::kPoliceBlue, 0.25f), false);
    auto* card = root->addComponent<HouseAdCard>();
    card->kind = static_cast<int>(kind);
    // Negative settings count as zero. A video card of zero duration finishes in its first update.
    card->duration = std::max(0.0f, s.videoSeconds);
    card->closeDelay = std::max(0.0f, s.closeDelaySeconds);
    card->endAtOnce = endAtOnce;
    card->url = ad.url;

    GameObject* panel = element(root, "Panel", centred({0, 0}, {kCardWidth, kCardHeight}));
    paint(panel, "ui/rounded-shadow", withAlpha(palette::kNightBlue, 0.98f));
    lightBar(panel, 260);
    sponsoredTag(panel, corner({0, 1}, {56, -52}, {200, 50}), type_scale::kCaption);
    label(panel, "Title", centred({0, 150}, {1040, 130}), ad.title, type_scale::kTitle, palette::kGold, true);
    label(panel, "Line", centred({0, 40}, {1000, 90}), ad.line, type_scale::kBody, palette::kText, false);
    // The listeners keep a plain pointer to the card, which lives on the root object above these
    // buttons.
    pillButton(panel, "GetIt", corner({1, 0}, {-56, 56}, {380, 112}), "GET IT", palette::kPoliceBlue,
               [card] { card->Open(); });

    // A card gets either a close button or the video parts. The references it does not use stay
    // empty, so refresh() tests each one before touching it.
    if (kind == CardKind::Interstitial) {
        card->closeButton = roundButton(root, "Close", corner({1, 1}, {-40, -40}, {120, 120}), "ui/icon/close",
                                        [card] { card->Close(); });
    } else {
        // A police car driving along a road that fills as the video plays, and the seconds left.
        GameObject* road = element(panel, "Road", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 230}, {-2 * kRoadMargin, 14}});
        paint(road, "ui/rounded-small", palette::kPanelLine, false);
        Image* progress = paint(element(road, "Progress", stretched()), "ui/rounded-small", palette::kGold, false);
        // Must follow paint(), which has just set this sprite to Sliced because of its
        // "ui/rounded" name; the fill amount is meant for the Filled type.
        progress->type = Image::Type::Filled;
        progress->fillMethod = Image::FillMethod::Horizontal;
        progress->setFillAmount(0);
        card->progress = progress;
        // Anchored and pivoted at its left end, the car starts at the road's left edge, 4 units
        // above it. refresh() then changes only x.
        GameObject* car = element(road, "Car", {{0, 1}, {0, 1}, {0, 0}, {0, 4}, {kCarLength, 90}});
        paint(element(car, "Body", stretched()), "ui/icon/car", palette::kText, false);
        paint(element(car, "LightRed", corner({0.5f, 1}, {-16, 4}, {26, 12})), "ui/rounded-small", palette::kPoliceRed,
              false);
        paint(element(car, "LightBlue", corner({0.5f, 1}, {16, 4}, {26, 12})), "ui/rounded-small", palette::kPoliceBlue,
              false);
        card->mover = car->getComponent<RectTransform>();
        card->countdown = label(panel, "Countdown", corner({0, 0}, {56, 56}, {560, 112}),
                                countdownText(kind, static_cast<int>(std::ceil(card->duration))), type_scale::kBody,
                                palette::kTextMuted, true, TextAnchor::MiddleLeft);
        card->skipButton = pillButton(root, "Skip", corner({1, 1}, {-40, -40}, {260, 112}), "SKIP", palette::kPoliceRed,
                                      [card] { card->Skip(); });
    }
    // With no time elapsed yet, a rewarded video shows its skip button from the start, and a plain
    // one only if the delay is zero. The close button waits for the first refresh that offers it.
    if (GameObject* close = card->closeButton.get()) close->setActive(false);
    if (GameObject* skip = card->skipButton.get()) skip->setActive(card->skipOffered());
    // Comes once the card is on the canvas, since the search for a live card goes through the
    // canvas's children.
    refreshBannerLayer();
    return card;
}

}  // namespace ads

namespace {
// Enabled cards in the order they were enabled. onEnable adds and onDisable removes, so the list
// holds no pointer to a disabled card.
std::vector<HouseAdCard*>& cardsOnScreen() {
    static std::vector<HouseAdCard*> cards;
    return cards;
}
}  // namespace

void HouseAdCard::onEnable() { cardsOnScreen().push_back(this); }
void HouseAdCard::onDisable() { std::erase(cardsOnScreen(), this); }

// Searches from the newest back and passes over ended cards, which remain listed until they are
// disabled.
HouseAdCard* HouseAdCard::showing() {
    const auto& cards = cardsOnScreen();
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (!(*it)->ended()) return *it;
    return nullptr;
}

bool HouseAdCard::closeOffered() const {
    return !ended_ && kind == static_cast<int>(ads::CardKind::Interstitial) && elapsed >= closeDelay;
}

// A rewarded video can be skipped at any time before it ends; a plain video waits for
// `closeDelay`, like the close button.
bool HouseAdCard::skipOffered() const {
    if (ended_ || kind == static_cast<int>(ads::CardKind::Interstitial)) return false;
    return kind == static_cast<int>(ads::CardKind::Rewarded) || elapsed >= closeDelay;
}

// `endAtOnce` is handled first and calls end() directly, so neither the delay nor the buttons hold
// it back.
void HouseAdCard::update() {
    if (ended_) return;
    if (endAtOnce) {
        end(kind == static_cast<int>(ads::CardKind::Interstitial) ? ads::CardEnd::Closed : ads::CardEnd::Skipped);
        return;
    }
    elapsed += Time::unscaledDeltaTime();
    // Cross-promotion cards never finish by themselves; they stay until closed, however long
    // `elapsed` grows.
    if (kind != static_cast<int>(ads::CardKind::Interstitial) && elapsed >= duration) {
        end(ads::CardEnd::Finished);
        return;
    }
    refresh();
}

void HouseAdCard::refresh() {
    if (GameObject* b = closeButton.get()) b->setActive(closeOffered());
    if (GameObject* b = skipButton.get()) b->setActive(skipOffered());
    // A zero duration counts as fully played, which also avoids dividing by zero. At 2 of 5
    // seconds, `played` is 0.4, the countdown says 3 and the car stands at 0.4 * (1200 - 120 -
    // 150) = 372.
    const float played = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (Image* bar = progress.get()) bar->setFillAmount(played);
    if (Text* t = countdown.get())
        t->text = countdownText(static_cast<ads::CardKind>(kind),
                                static_cast<int>(std::ceil(std::max(0.0f, duration - elapsed))));
    // Along the road: the panel's width less its margins and the car's own length.
    if (RectTransform* car = mover.get())
        car->anchoredPosition.x = played * (kCardWidth - 2 * kRoadMargin - kCarLength);
}

// Close and Skip test the offer themselves, because they are also registered by name below and do
// not depend on their button being visible.
void HouseAdCard::Close() {
    if (closeOffered()) end(ads::CardEnd::Closed);
}

void HouseAdCard::Skip() {
    if (skipOffered()) end(ads::CardEnd::Skipped);
}

// Opening the store page does not end the card: it goes on counting and still has to finish, be
// skipped or be closed. `onOpen` runs even when there is no address.
void HouseAdCard::Open() {
    if (ended_) return;
    if (onOpen) onOpen();
    if (!url.empty()) platform::openUrl(url);
}

// `ended_` is set first, so that the banner refresh no longer counts this card and later calls to
// update, Close, Skip or Open do nothing. Hence `onEnd` runs at most once, and last, when the
// banners are already back.
void HouseAdCard::end(ads::CardEnd how) {
    ended_ = true;
    destroy(&gameObject());
    refreshBannerLayer();
    // The handler may show the next ad; this card is gone by the end of the frame.
    if (auto handler = std::move(onEnd)) handler(how);
}

// Registers the plain values and the three button actions by name. The callbacks, the references
// to parts and `ended_` are not registered; showCard or the running card sets them.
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

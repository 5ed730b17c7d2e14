/*
 * Polls the preference store each frame and, at the first Retrying or Off state, builds a small
 * canvas in code to tell the player. The watch sets its flag, logs the store's problem and creates
 * the notice; from then on the notice runs by itself, adding up unscaled time until it destroys
 * its own object.
 */
#include "game/services/SaveTroubleNotice.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/keys.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

// A null parent makes a root object. The RectTransform is added here because the callers fetch it
// with getComponent and use it unchecked.
GameObject* element(GameObject* parent, const char* name) {
    GameObject* go = parent ? GameObject::create(name, parent) : GameObject::create(name);
    go->layer = 5;
    go->addComponent<RectTransform>();
    return go;
}

void showNotice() {
    GameObject* root = element(nullptr, "SaveTroubleNotice");
    root->addComponent<engine::Canvas>()->sortingOrder = 1100;  // over the ads too
    root->addComponent<SaveTroubleNotice>();
    GameObject* panel = element(root, "Panel");
    auto* rt = panel->getComponent<RectTransform>();
    // Anchors and pivot share the top centre, so the panel hangs from the top edge: it starts 24
    // units down and, being 104 high, ends at 128.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -24};
    rt->sizeDelta = {660, 104};  // between the menu's corner buttons and its cash box
    panel->addComponent<engine::Image>()->color = {0.06f, 0.10f, 0.24f, 0.94f};
    GameObject* label = element(panel, "Text");
    auto* lrt = label->getComponent<RectTransform>();
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    // The anchors stretch over the panel, so this size is relative to it: 660 - 40 = 620 wide and
    // 104 - 16 = 88 high.
    lrt->sizeDelta = {-40, -16};
    auto* text = label->addComponent<engine::Text>();
    text->text = SaveTroubleNotice::text(engine::Prefs::getInt(keys::LanguageSet));
    text->fontSize = 32;
    text->bestFit = true;
    text->color = {0.97f, 0.76f, 0.20f, 1};
    // Keeps the notice through a scene change, so that it can run its full time.
    engine::dontDestroyOnLoad(root);
}

}  // namespace

const char* SaveTroubleNotice::text(int language) {
    static const char* const kTexts[] = {
        "Progress cannot be saved right now",
        "目前无法保存进度",
        "Der Fortschritt kann gerade nicht gespeichert werden",
        "El progreso no se puede guardar ahora",
        "La progression ne peut pas être enregistrée pour le moment",
        "अभी प्रगति सहेजी नहीं जा सकती",
        "現在、進行状況を保存できません",
    };
    // The 7 must match the number of texts, and their order is the numbering of the language
    // setting; -1 or 7 gives the first text.
    return language >= 0 && language < 7 ? kTexts[language] : kTexts[0];
}

void SaveTroubleNotice::update() {
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ >= seconds) engine::destroy(&gameObject());
}

void SaveTroubleWatch::beginUpdate() {
    if (told_) return;
    const engine::PrefsStore& store = engine::Prefs::store();
    const auto saving = store.saving();
    if (saving != engine::PrefsStore::Saving::Retrying && saving != engine::PrefsStore::Saving::Off) return;
    // Never cleared, so saving that recovers and fails again brings no second notice.
    told_ = true;
    engine::log::info("save trouble: told the player (" + store.savingProblem() + ")");
    showNotice();
}

PURSUIT_COMPONENT(SaveTroubleNotice) { t.field("seconds", &SaveTroubleNotice::seconds); }

}  // namespace game

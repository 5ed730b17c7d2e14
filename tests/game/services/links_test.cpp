// Social, store and cross-promotion buttons, per platform.

#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/CrossPromoBtnScript.h"
#include "game/services/PlatformServices.h"
#include "game/services/SocialScripttt.h"
#include "services_fixture.h"

namespace services_test {
namespace {

// Calls the link handlers by name and compares the address each one hands to the platform layer
// with the settings. SetUp gives every setting an address that ends in the setting's own name, so
// a button that reads the wrong one is seen at once. Social addresses are the same on each
// platform, while store addresses exist in an Android and an iPhone form and have none for the
// desktop. The tests of the shipped values reload the settings first, to get rid of these
// addresses.
class Links : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* name :
             {"SocialPageUrl", "WebsiteUrl", "InstagramUrl", "TwitterUrl", "LinkedInUrl", "PrivacyPolicyUrl"})
            service_settings::set(name, std::string("https://maker.example/") + name);
        for (const char* name :
             {"DeveloperStorePageUrl", "GameStorePageUrl", "CrossPromoStorePageUrl1", "CrossPromoStorePageUrl2",
              "CrossPromoStorePageUrl3", "CrossPromoStorePageUrl4", "CrossPromoStorePageUrl5"}) {
            service_settings::set(std::string(name) + ".android", std::string("market://") + name);
            service_settings::set(std::string(name) + ".iphone", std::string("itms-apps://") + name);
        }
    }

    // What one click opened ("" for nothing).
    std::string click(engine::Component& c, const char* handler) {
        // The list of opened addresses keeps growing over a test, so its size before the click
        // tells a new address from an old one. Without it, a click that opens nothing would return
        // the previous click's address.
        const size_t before = engine::platform::openedUrls().size();
        EXPECT_TRUE(c.callMethod(handler)) << handler;
        const auto& opened = engine::platform::openedUrls();
        // One click may open one address at most; a second one would otherwise go unnoticed,
        // because just the last is returned.
        EXPECT_LE(opened.size(), before + 1);
        return opened.size() > before ? opened.back() : "";
    }
};

struct LinkRow {
    const char* handler;
    const char* setting;
    bool perPlatform;
};

std::string expected(const LinkRow& row, PlatformKind kind) {
    if (!row.perPlatform) return std::string("https://maker.example/") + row.setting;
    if (kind == PlatformKind::Android) return std::string("market://") + row.setting;
    if (kind == PlatformKind::IPhone) return std::string("itms-apps://") + row.setting;
    return "";
}

TEST_F(Links, SocialButtonsPerPlatform) {
    const LinkRow rows[] = {
        {"FBLikeBtn_Click", "SocialPageUrl", false},   {"WebsiteBtn_Click", "WebsiteUrl", false},
        {"InstagramBtn_Click", "InstagramUrl", false}, {"TwitterBtn_Click", "TwitterUrl", false},
        {"LinkedInBtn_Click", "LinkedInUrl", false},   {"MoreGamesBtn_Click", "DeveloperStorePageUrl", true},
        {"RateUsBtn_Click", "GameStorePageUrl", true}, {"PrivacyPolicyBtn_Click", "PrivacyPolicyUrl", false},
    };
    // Loaded once, before the platform changes, so the handlers must look up the platform at each
    // click and not keep the one they started with.
    auto* social = loadWith<game::SocialScripttt>(1);
    for (PlatformKind kind : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Desktop}) {
        engine::platform::setKind(kind);
        for (const LinkRow& row : rows)
            EXPECT_EQ(click(*social, row.handler), expected(row, kind))
                << row.handler << " on " << engine::platform::kindName(kind);
    }
}

TEST_F(Links, CrossPromotionButtonsPerPlatform) {
    auto* promo = loadWith<game::CrossPromoBtnScript>(1);
    for (PlatformKind kind : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Desktop}) {
        engine::platform::setKind(kind);
        for (int k = 1; k <= 5; ++k) {
            const std::string handler = "Game_" + std::to_string(k) + "_Btn_Click";
            const std::string setting = "CrossPromoStorePageUrl" + std::to_string(k);
            // The handler field is left blank because expected() reads just the setting and the
            // platform flag.
            EXPECT_EQ(click(*promo, handler.c_str()), expected({"", setting.c_str(), true}, kind))
                << handler << " on " << engine::platform::kindName(kind);
        }
    }
}

// The social panel of the shipped menu: each of the five tiles shows the game
// its button opens, all three from the settings, and follows a change there.
TEST_F(Links, CrossPromotionTilesShowTheGameTheyOpen) {
    const std::string panel = "MenuCanvas/LanguageObjj/SocialPanel";
    auto setGames = [](const std::string& prefix, const std::string& icon) {
        for (int k = 1; k <= 5; ++k) {
            const std::string n = std::to_string(k);
            service_settings::set("CrossPromoTitle" + n, prefix + " " + n);
            service_settings::set("CrossPromoIcon" + n, icon);
            service_settings::set("CrossPromoStorePageUrl" + n + ".android", "market://details?id=" + prefix + n);
        }
    };
    auto expectTiles = [&](const std::string& prefix, const std::string& icon) {
        engine::find("MenuCanvas/LanguageObjj")->setActive(true);
        GameObject* social = engine::findIncludingInactive(panel);
        ASSERT_NE(social, nullptr);
        // Changing a setting does not by itself redraw the tiles; they are filled again when the
        // panel is switched on, so it is switched off first.
        social->setActive(false);
        social->setActive(true);
        for (int k = 1; k <= 5; ++k) {
            const std::string n = std::to_string(k);
            GameObject* tile = engine::findIncludingInactive(panel + "/Panel/Game_" + n);
            ASSERT_NE(tile, nullptr) << n;
            EXPECT_EQ(tile->transform().find("Name")->gameObject().getComponent<engine::Text>()->text,
                      prefix + " " + n);
            auto sprite = tile->transform().find("Icon")->gameObject().getComponent<engine::Image>()->sprite;
            // A tile without a sprite is compared as an empty path, so it fails the check instead
            // of crashing the test.
            EXPECT_EQ(sprite ? sprite->path : "", icon) << n;
            const size_t before = engine::platform::openedUrls().size();
            tile->getComponent<engine::Button>()->click();
            // Must stop here on a mismatch, because back() on an empty list is undefined.
            ASSERT_EQ(engine::platform::openedUrls().size(), before + 1) << n;
            EXPECT_EQ(engine::platform::openedUrls().back(), "market://details?id=" + prefix + n);
        }
    };
    setGames("Rally", "ui/icon/tyre");
    ASSERT_TRUE(engine::loadSceneFile(std::string(PURSUIT_SOURCE_DIR) + "/assets/scenes/menu.json", 1).ok);
    frames(2);
    expectTiles("Rally", "ui/icon/tyre");
    // The scene is not loaded again, so the tiles have to drop the first set of games when the
    // panel is reopened.
    setGames("Harbour", "ui/icon/wrench");
    expectTiles("Harbour", "ui/icon/wrench");

    // A game left without a title has no tile.
    service_settings::set("CrossPromoTitle3", "");
    engine::findIncludingInactive(panel)->setActive(false);
    engine::findIncludingInactive(panel)->setActive(true);
    // Reads the tile's own flag, so the answer does not depend on whether the objects above it are
    // active. Tile 4 is checked next to show that the gap hides one tile and not those after it.
    EXPECT_FALSE(engine::findIncludingInactive(panel + "/Panel/Game_3")->activeSelf());
    EXPECT_TRUE(engine::findIncludingInactive(panel + "/Panel/Game_4")->activeSelf());
}

TEST_F(Links, AnAddressLeftEmptyOpensNothing) {
    service_settings::set("WebsiteUrl", "");
    auto* social = loadWith<game::SocialScripttt>(1);
    EXPECT_EQ(click(*social, "WebsiteBtn_Click"), "");
}

// Every address the game opens ships with a value the platform layer will open.
TEST_F(Links, TheShippedSettingsNameAnOpenableAddressForEveryButton) {
    // Replaces the test addresses from SetUp, which would pass the check below without saying
    // anything about the shipped ones.
    service_settings::reload("");
    std::vector<std::string> names = {"SocialPageUrl", "WebsiteUrl",  "InstagramUrl",
                                      "TwitterUrl",    "LinkedInUrl", "PrivacyPolicyUrl"};
    for (const char* p : {"android", "iphone"}) {
        for (const char* name : {"DeveloperStorePageUrl", "GameStorePageUrl"})
            names.push_back(name + std::string(".") + p);
        for (int k = 1; k <= 5; ++k) names.push_back("CrossPromoStorePageUrl" + std::to_string(k) + "." + p);
    }
    for (const std::string& name : names) {
        const std::string url = service_settings::value(name);
        EXPECT_TRUE(engine::platform::openUrl(url)) << name << " = \"" << url << "\"";
    }
}

// A desktop with no store application opens the store's web page instead:
// every shipped store address has one.
TEST_F(Links, EveryShippedStoreAddressHasAWebPage) {
    service_settings::reload("");
    game::registerWebForms();
    int stores = 0;
    for (const char* p : {"android", "iphone"}) {
        std::vector<std::string> names = {"DeveloperStorePageUrl", "GameStorePageUrl"};
        for (int k = 1; k <= 5; ++k) names.push_back("CrossPromoStorePageUrl" + std::to_string(k));
        for (const std::string& name : names) {
            const std::string store = service_settings::value(name + "." + p);
            const std::string web = engine::platform::webFormOf(store);
            EXPECT_TRUE(web.starts_with("https://")) << name << "." << p << ": \"" << web << "\"";
            ++stores;
        }
    }
    // Two platforms with two store pages and five promoted games each: 2 * (2 + 5) = 14. The count
    // guards against a loop that checks fewer addresses than intended.
    EXPECT_EQ(stores, 14);
    // A web form that is not a web address is not taken.
    engine::platform::setWebForm("market://details?id=x", "javascript:alert(1)");
    EXPECT_EQ(engine::platform::webFormOf("market://details?id=x"), "");
}

TEST_F(Links, OnlyWebAndStoreAddressesAreOpened) {
    const struct {
        const char* url;
        bool opened;
    } rows[] = {
        {"https://maker.example/a b", true},
        {"http://maker.example/", true},
        {"market://details?id=x", true},
        {"itms-apps://apps.example/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-help", false},
        {"", false},
        {"https://maker.example/\nrm -rf", false},
        {"HTTPS://maker.example/", false},
    };
    for (const auto& row : rows) EXPECT_EQ(engine::platform::openUrl(row.url), row.opened) << row.url;
}

}  // namespace
}  // namespace services_test

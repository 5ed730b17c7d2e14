// Scene 0, the one the game opens with: the platform services that live for
// the whole run, the company splash for a second, then the game splash while
// the menu loads.

#include "tools/scenegen/scenes.h"
#include "tools/scenegen/ui_kit.h"

namespace scenegen {

using namespace ui;

// Builds the object tree top down. Roots and children are owned through unique_ptr, so the Object
// references held here, such as canvas, company and game, stay valid while more objects are added.
// Names passed to kit.canvas, kit.image and kit.text also form the paths given to ref(), such as
// "SplashCanvas/GameSplash/LoadingText:Text". Renaming an object on such a path means changing the
// refs as well. The compiler sees both only as text, so a mismatch first shows when the written
// file is read back by the game's loader.
void buildStartUpScene(Scene& scene) {
    Object& services = scene.root("PlatformServices");
    // These components get no field values here, so the scene file carries only their types and
    // the loader has nothing to set on them. The type names are plain text and must match the
    // game's component names letter for letter, odd spellings included.
    for (const char* type : {"AdvertisingService", "PlayservicesChecker", "AnalyticsInitial",
                             "LocalNotficationAndroidNew", "takeScreenShot"})
        services.add(type);
    Object& camera = scene.root("Main Camera").tag("MainCamera").position({0, 1, -10});
    // Finish the set() chain before the next add() on the same object. Components are held by
    // value in a vector, so a Component reference kept across another add() could be left dangling
    // when the vector grows.
    camera.add("Camera").set("clearFlags", 1).set("backgroundColor", color(palette::kNightBlueDeep));
    camera.add("AudioListener");

    Kit kit(scene);
    Object& canvas = kit.canvas("SplashCanvas", 0, false);
    // Both refs name objects that are only made further down. That works because ref() takes just
    // the path text and the references are checked once the whole file is written. The field names
    // are text too and have to be spelled as the component spells them.
    canvas.add("SplashScript")
        .set("CompanySplash", ref("SplashCanvas/CompanySplash"))
        .set("GameSpalsh", ref("SplashCanvas/GameSplash"));

    // Left active, while GameSplash below is switched off, so this is the splash that shows when
    // the scene opens.
    Object& company = kit.image(canvas, "CompanySplash", "ui/white", palette::kNightBlueDeep);
    Object& mark = kit.image(company, "Mark", "ui/circle", palette::kPoliceBlue);
    // The middle of the screen stays free for the platform's busy indicator.
    place(mark, kCenter, {0, 300}, {200, 200});
    // The icon is a child of the mark, so {0, 0} centres it on the disc and it follows when the
    // mark is moved. At 130 across on a disc of 200 it leaves a rim of 35 on each side.
    place(kit.icon(mark, "Icon", "siren", palette::kText), kCenter, {0, 0}, {130, 130});
    // With boxes centred on their positions, the mark covers 200 to 400 above the middle of the
    // screen. This line covers 118 to 198 (158 plus or minus 40), so it starts just under the
    // disc. Moving the mark down means moving the name and tagline too.
    place(kit.text(company, "Name", "BLUELIGHT STUDIO", {type_scale::kHeading, palette::kText, true}), kCenter,
          {0, 158}, {1200, 80});
    // The lowest element of this splash: 106 minus half of 40 puts its lower edge at 86 above the
    // middle, which keeps the centre clear for the busy indicator.
    place(kit.text(company, "Tagline", "games made at night", {type_scale::kCaption, palette::kTextMuted, false}),
          kCenter, {0, 106}, {1200, 40});

    // Written inactive so that it does not cover the company splash at the start, being the later
    // sibling and so drawn on top. SplashScript reaches it through its GameSpalsh reference.
    Object& game = kit.image(canvas, "GameSplash", "ui/white", palette::kNightBlueDeep).active(false);
    // Made before the title, lights and loading text because earlier children draw under later
    // ones. Added last, the glow would tint everything on this splash.
    fill(kit.image(game, "Glow", "ui/vignette", withAlpha(palette::kPoliceBlue, 0.35f)));
    // The column below is laid out by hand from the centre upwards: the title covers 190 to 410,
    // the light bars 160 to 184 and the subtitle 88 to 144. Changing one height or offset means
    // checking its neighbours, and the subtitle's lower edge keeps the middle of the screen free
    // here too.
    place(kit.text(game, "Title", "PURSUIT", {type_scale::kTitle + 80, palette::kText, true}), kCenter, {0, 300},
          {1400, 220});
    // The two bars mirror each other about the centre. Each is 320 wide, so this one runs from
    // -330 to -10 and the blue one from 10 to 330, which leaves a gap of 20 between them. A new
    // width needs a new offset on both.
    place(kit.image(game, "LightRed", "ui/rounded-small", palette::kPoliceRed), kCenter, {-170, 172}, {320, 24});
    place(kit.image(game, "LightBlue", "ui/rounded-small", palette::kPoliceBlue), kCenter, {170, 172}, {320, 24});
    place(kit.text(game, "Subtitle", "POLICE CHASE", {type_scale::kHeading - 16, palette::kGold, true}), kCenter,
          {0, 116}, {1000, 56});
    // Aligned to the left so that the start of the line stays put if the text changes length;
    // centred text would shift sideways.
    Object& loading = kit.text(game, "LoadingText", "Loading . . .",
                               {type_scale::kCaption, palette::kTextMuted, true, engine::TextAnchor::MiddleLeft});
    place(loading, kBottomLeft, {60, 60}, {320, 50});
    // The component sits on the very object it refers to, yet the ref still spells out the path
    // from the root. The part after the colon picks the Text component on that object rather than
    // the object itself.
    loading.add("levelLoadingMenuStart").set("loadingTxt", ref("SplashCanvas/GameSplash/LoadingText:Text"));
}

}  // namespace scenegen

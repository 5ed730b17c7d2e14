/*
 * Runs one level from scene creation to win or failure. The creation step reads the saved mode and
 * level, picks handling, scenery and, for road levels, the time limit; the start step then places
 * the car, derives the time marks and applies the saved controls and sounds. From then on the
 * per-frame step counts the clock down and reacts to three shared flags, LevelClear, MissionFailed
 * and isALreadyPaused, which decide which dialogue shows and when time stops. Saved preferences
 * carry the choices in, so they have to be written before the scene loads. The block at the end
 * ties members to the names used by scenes and delayed calls.
 */
#include "game/level/GameManagerzz.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/advertising.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level/DriftController.h"
#include "game/level/level_helpers.h"
#include "game/level/play_events.h"
#include "game/services/RectangleBannerAd_aa.h"
#include "game/state/game_mode.h"
#include "game/state/graphics_level.h"

namespace game {

using engine::Prefs;
using engine::Time;
using level_table::Track;
using level_table::Variant;

namespace {

// "{0:00}": at least two digits, the sign in front.
std::string twoDigits(int value) {
    // Widening to long long before taking the absolute value keeps the lowest int defined, since
    // its positive counterpart does not fit in an int. 7 gives "07", 123 stays "123".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    // The sign is added after the padding and does not count as a digit, so -5 becomes "-05".
    return value < 0 ? "-" + digits : digits;
}

// Truncation toward zero that stays defined for any float a scene may hold.
int truncated(float value) {
    // NaN has to be caught first: std::clamp would hand it back unchanged, and converting it to
    // int is undefined.
    if (std::isnan(value)) return 0;
    // Both limits lie inside the int range of about 2.147e9, so the conversion cannot overflow.
    // 59.9 gives 59 and -0.4 gives 0.
    return static_cast<int>(std::clamp(value, -2.0e9f, 2.0e9f));
}

}  // namespace

// --- creation step -----------------------------------------------------------------

void GameManagerzz::awake() {
    // A level may have ended or been paused with time stopped, so the new one sets the clock
    // running before anything else.
    Time::setTimeScale(1);
    // The panel stays up until the last line of start(), which hides the switching of tracks and
    // the placing of the car.
    setActive(LoadingPanel, true);

    // Either lookup may find nothing; showBanners() and hideBanners() test each reference
    // separately. start() already hides the banners, so the lookups belong in this earlier step.
    AdCallerScriptComboObj = findSceneComponent<engine::AdvertisingService>();
    RectangleBannerAd_aaScript = findSceneComponent<RectangleBannerAd_aa>();

    // These three totals are per level and live in the preferences, so they are cleared here to
    // keep the last level's amounts out of this one.
    Prefs::setInt(keys::ScoreEarnedDB, 0);
    Prefs::setInt(keys::ScoreDeductedDB, 0);
    Prefs::setInt(keys::TotalCoinsDB, 0);

    // Traffic is switched for the four roads together, whichever track is shown. Destruction mode
    // leaves these objects as the scene has them.
    const engine::ObjectRef traffic[] = {Track01_Traffic, Track02_Traffic, Track04_Traffic, OffRoadTrack_Traffic};
    auto setTraffic = [&](bool on) {
        for (const auto& t : traffic) setActive(t, on);
    };

    // An unknown mode falls through to the default and keeps the scene's own tracks, handling and
    // timer; only the quality level is still applied.
    switch (Prefs::getInt(keys::ModeDB)) {
        case mode::kCopChase:
            engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::SemiArcade);
            setTraffic(true);
            applyRoadLevel(Prefs::getInt(keys::LevelSelDB), false);
            break;
        case mode::kDrift:
            engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::Drift);
            setTraffic(false);
            applyRoadLevel(Prefs::getInt(keys::DriftLevelSelDB), true);
            break;
        case mode::kFreeRide: {
            // Free ride has no countdown in update(), so the timer and score displays are taken
            // away.
            setActive(TimerButton, false);
            setActive(GameScoreButton, false);
            setTraffic(true);
            engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::Simulator);
            int level = Prefs::getInt(keys::FreeRideLevelSelDB);
            // Levels 1 to 3 map to table slots 0 to 2 with an even draw between day and night;
            // level 4 is the off-road track. Another number shows no new track and leaves the
            // scene's choice.
            if (level >= 1 && level <= 3) {
                showTrack(level_table::kFreeRideTracks[static_cast<size_t>(level - 1)],
                          engine::Random::range(0, 2) == 0 ? Variant::Day : Variant::Night);
            } else if (level == 4) {
                static constexpr Variant kSeasons[] = {Variant::Summer, Variant::Winter, Variant::Autumn};
                // The index has to stay within 0 to 2, so this relies on range() leaving out its
                // upper bound. Change the bound together with the number of seasons in the array.
                showTrack(Track::OffRoad, kSeasons[engine::Random::range(0, 3)]);
            }
            break;
        }
        case mode::kDestruction: {
            // The time limit for this mode is not set here but in PlayerCar_Ins_Call(), once the
            // level has been matched to a spawn entry.
            setActive(City, true);
            // Here the player's saved choice picks the handling, while the other modes fix it. A
            // value outside 0 to 3 keeps the preset that is already in force.
            switch (Prefs::getInt(keys::CarPhyDB)) {
                case 0:
                    engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::SemiArcade);
                    break;
                case 1:
                    engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::Racing);
                    break;
                case 2:
                    engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::Drift);
                    break;
                case 3:
                    engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::Fun);
                    break;
                default:
                    break;
            }
            int season = Prefs::getInt(keys::SeasonDB);
            // A season in range leaves exactly one city look on. Outside 0 to 2 the three looks
            // are not touched, so the city does not end up with none.
            if (season >= 0 && season <= 2) {
                setActive(City_Day, season == 0);
                setActive(City_Night, season == 1);
                setActive(City_Snow, season == 2);
            }
            break;
        }
        default:
            break;
    }

    applyQualityLevel();
}

// Chase and drift levels share one table: the row gives the track and its look, and the flag only
// selects which of the row's two time limits goes into the timer. A level without a row changes
// neither track nor timer.
void GameManagerzz::applyRoadLevel(int level, bool drift) {
    const level_table::RoadLevel* row = level_table::roadLevel(level);
    if (!row) return;
    showTrack(row->track, row->variant);
    timer = static_cast<float>(drift ? row->driftTime : row->chaseTime);
}

// Leaves exactly one of the four roads on, then picks its look. The variant has to suit the track:
// Day or Night for the numbered tracks, a season for OffRoad. A mismatch such as Track01 with
// Summer would switch off both of that track's looks.
void GameManagerzz::showTrack(Track track, Variant variant) {
    setActive(Track01, track == Track::Track01);
    setActive(Track02, track == Track::Track02);
    setActive(Track04, track == Track::Track04);
    setActive(OffRoadTrack, track == Track::OffRoad);
    // Only the chosen track's looks are switched; the others stay as they are.
    switch (track) {
        case Track::Track01:
            setActive(Track01_Day, variant == Variant::Day);
            setActive(Track01_Night, variant == Variant::Night);
            break;
        case Track::Track02:
            setActive(Track02_Day, variant == Variant::Day);
            setActive(Track02_Night, variant == Variant::Night);
            break;
        case Track::Track04:
            setActive(Track04_Day, variant == Variant::Day);
            setActive(Track04_Night, variant == Variant::Night);
            break;
        case Track::OffRoad:
            setActive(OffRoadTrack_Summer, variant == Variant::Summer);
            setActive(OffRoadTrack_Winter, variant == Variant::Winter);
            setActive(OffRoadTrack_Autmn, variant == Variant::Autumn);
            break;
    }
}

void GameManagerzz::applyQualityLevel() {
    // The choice holds on any device that reaches its band floor; above what the
    // device allows it drops to the highest level allowed, not to Low.
    const int level = qualityLevelFor(Prefs::getInt(keys::GraphicSet), engine::platform::systemMemoryMB());
    // A negative result means there is no level to apply, and the current quality stays.
    if (level >= 0) engine::quality::setLevel(level);
}

// --- car placement -------------------------------------------------------------------

void GameManagerzz::PlayerCar_Ins_Call() {
    // Mode and level are read from the preferences again, so this does not depend on values kept
    // from awake().
    const int gameMode = Prefs::getInt(keys::ModeDB);
    const char* levelKey = levelKeyOf(gameMode);
    // A mode without a level key places no car and leaves the timer alone.
    if (!levelKey) return;
    const int level = Prefs::getInt(levelKey);
    const int entry = level_table::spawnEntry(gameMode, level);
    // This test also guards the code below, which uses level - 1 as an array index. spawnEntry()
    // therefore has to answer with a negative entry for a level that has no slot: Level_ holds 20
    // objects and Des_Level_ holds 10.
    if (entry < 0) {
        // After the last chase level the helicopter still flies.
        if (gameMode == mode::kCopChase) setActive(Helicopter, true);
        return;
    }

    if (gameMode == mode::kDestruction)
        timer = static_cast<float>(level_table::kDestructionTimes[static_cast<size_t>(level - 1)]);

    // A car index or spawn entry the scene does not hold places no car.
    const int car = Prefs::getInt(keys::CarSelDB);
    engine::GameObject* carTemplate =
        car >= 0 && car < static_cast<int>(PlayerCars.size()) ? PlayerCars[static_cast<size_t>(car)].get() : nullptr;
    engine::GameObject* spawn =
        entry < static_cast<int>(PlayerInsPoint.size()) ? PlayerInsPoint[static_cast<size_t>(entry)].get() : nullptr;
    // If the template or the spawn point is missing, PlayerCar keeps the value it had, and the
    // level's objects below are still switched on.
    if (carTemplate && spawn)
        PlayerCar = engine::instantiate(*carTemplate, spawn->transform().position(), spawn->transform().rotation());

    if (gameMode == mode::kCopChase) {
        // Levels count from 1 and slots from 0, so level 1 switches on Level_[0], which scenes
        // know as "Level_1".
        setActive(Level_[static_cast<size_t>(level - 1)], true);
        setActive(Helicopter, true);
    } else if (gameMode == mode::kDestruction) {
        setActive(Des_Level_[static_cast<size_t>(level - 1)], true);
    }
}

// --- level start ---------------------------------------------------------------------

void GameManagerzz::start() {
    Time::setTimeScale(1);
    engine::platform::stopBusyIndicator();
    hideBanners();
    engine::AudioListener::setPause(false);

    // These flags are also scene fields, so a value saved in the scene is overwritten here;
    // otherwise a level could begin already won, failed or paused.
    isALreadyPaused = false;
    LevelClear = false;
    MissionFailed = false;
    setActive(BustedText, false);
    setActive(GamePlayButtons, true);
    setActive(ControlsButtons, true);
    minutes = 0;
    seconds = 0;

    // This has to come before the time marks and the lookups below: it sets the destruction timer,
    // and the drift controller sits on the player car it creates.
    PlayerCar_Ins_Call();

    // The marks are taken once from the full time limit. With 150 seconds Maxtimer is 150,
    // Halftimer 60 and ThirdfHalftimer 50, so Halftimer is 40 percent of the time, not half.
    Maxtimer = timer;
    Halftimer = timer / 2.5f;
    ThirdfHalftimer = timer / 3.0f;

    const int gameMode = Prefs::getInt(keys::ModeDB);
    if (gameMode == mode::kCopChase) {
        // Without a tagged object, or without an image on it, the reference is null and update()
        // never declares a win from the health bar.
        engine::GameObject* bar = engine::findWithTag("EnemyHealthbar");
        Healthbar = bar ? bar->getComponent<engine::Image>() : nullptr;
    } else if (gameMode == mode::kDrift) {
        DriftControllerScript = engine::findObjectOfType<DriftController>();
    }

    applyControlScheme();
    applySiren();

    // The drift music plays in drift levels only, and only while the player
    // has not switched it off; drift level 1 starts without it.
    const bool driftLevelOne = gameMode == mode::kDrift && Prefs::getInt(keys::DriftLevelSelDB) == 1;
    // A stored 1 means the player switched the music off; other values let it play from drift
    // level 2 on.
    setActive(DriftBGMusicc, gameMode == mode::kDrift && !driftLevelOne && Prefs::getInt(keys::DriftMusicDB) != 1);
    // The two buttons are set to match the silent start of level 1. In other levels they keep the
    // state the scene gave them.
    if (driftLevelOne) {
        setActive(DriftBGONBtn, false);
        setActive(DriftBGOFFBtn, true);
    }
    setActive(DriftBUTTON, false);

    if (gameMode == mode::kCopChase) play_events::sendLevelProgress("level_start");

    // Each of the three modes remembers its tutorial under its own key; free ride has none. The
    // null result also keeps levelKeyOf() below from being asked about a mode that may have no
    // level key.
    const char* tutorialKey = gameMode == mode::kCopChase      ? keys::TutDB
                              : gameMode == mode::kDrift       ? keys::DriftTutDB
                              : gameMode == mode::kDestruction ? keys::DesTutDB
                                                               : nullptr;
    if (tutorialKey && Prefs::getInt(levelKeyOf(gameMode)) == 1 && Prefs::getInt(tutorialKey) == 0)
        invoke("DelayTutorialShow", 8.0f);

    play_events::send("start");
    // Last on purpose: car, controls and sounds are in place when the view is uncovered.
    setActive(LoadingPanel, false);
}

// Turns the saved control choice into the vehicle setting. An unknown saved number leaves the
// control type as it is.
void GameManagerzz::applyControlScheme() {
    using engine::MobileControlType;
    // The first run overwrites ControlSelect with 1, the number that stands for the steering wheel
    // in the switch below, so later levels keep the same scheme until the player changes it.
    if (Prefs::getInt(keys::FisrtTimeConDB) == 0) {
        // The first level ever played starts on the steering wheel.
        Prefs::setInt(keys::ControlSelect, 1);
        engine::vehicle_settings::setControlType(MobileControlType::SteeringWheel);
        Prefs::setInt(keys::FisrtTimeConDB, 1);
        return;
    }
    switch (Prefs::getInt(keys::ControlSelect)) {
        case 0:
            engine::vehicle_settings::setControlType(MobileControlType::TouchScreen);
            break;
        case 1:
            engine::vehicle_settings::setControlType(MobileControlType::SteeringWheel);
            break;
        case 2:
            engine::vehicle_settings::setControlType(MobileControlType::Gyro);
            break;
        case 3:
            engine::vehicle_settings::setControlType(MobileControlType::Joystick);
            break;
        default:
            break;
    }
}

// The preference stores "off" as 1, so a different value leaves the siren on. The sound and its
// two buttons are set from the same flag and cannot disagree after this call.
void GameManagerzz::applySiren() {
    SirenSounddd = engine::findWithTag("Sirenn");
    const bool off = Prefs::getInt(keys::SirenDB) == 1;
    setActive(SirenSounddd, !off);
    setActive(SirenONBtn, !off);
    setActive(SirenOFFBtn, off);
}

void GameManagerzz::DelayTutorialShow() {
    // Runs some seconds after the level began, so the panel is chosen by the mode saved at that
    // moment. Sound and time are stopped afterwards whichever panel opened.
    switch (Prefs::getInt(keys::ModeDB)) {
        case mode::kCopChase:
            setActive(TutorialPanel, true);
            break;
        case mode::kDrift:
            setActive(DriftingTutorialPanel, true);
            break;
        case mode::kDestruction:
            setActive(DestructionTutorialPanel, true);
            break;
        default:
            break;
    }
    engine::AudioListener::setPause(true);
    Time::setTimeScale(0);
}

// --- every frame ---------------------------------------------------------------------

void GameManagerzz::update() {
    const int gameMode = Prefs::getInt(keys::ModeDB);
    if (gameMode == mode::kCopChase) {
        // The health test comes before countDown() so that a win found in this frame already stops
        // the clock. An enemy beaten with 0.01 seconds left is a win even if the frame lasts
        // longer than that.
        if (engine::Image* bar = Healthbar.get(); bar && bar->fillAmount() <= 0) {
            LevelClear = true;
            bar->setFillAmount(0);
        }
        countDown();
    } else if (gameMode == mode::kDrift || gameMode == mode::kDestruction) {
        countDown();
    }

    // Entered every frame from the win until the game is paused. A level that has already failed
    // cannot turn into a win here, because MissionFailed blocks it.
    if (!isALreadyPaused && !MissionFailed && LevelClear) {
        // A one-time latch: without it the level would be completed and reported again on each
        // frame of the wait.
        if (LevelClearAD) {
            completeLevel(gameMode);
            play_events::send("clear");
            LevelClearAD = false;
        }
        setActive(GamePlayButtons, false);
        setActive(ControlsButtons, false);
        engine::AudioListener::setPause(true);
        // The game keeps moving for about 5.5 seconds after the win before time stops.
        requestDelayPaused(5.5f);
    }

    // Applied anew each frame while the flag is set, so resuming has to clear isALreadyPaused;
    // setting the time scale alone would be undone in the next frame. A failed level does not show
    // this dialogue.
    if (!MissionFailed && isALreadyPaused) {
        setActive(PauseDialogue, true);
        setActive(GamePlayButtons, false);
        setActive(ControlsButtons, false);
        Time::setTimeScale(0);
        return;
    }

    if (MissionFailed && !isALreadyPaused) {
        setActive(LevelFailDialogue, true);
        setActive(GamePlayButtons, false);
        setActive(ControlsButtons, false);
        engine::AudioListener::setPause(true);
        // The same kind of latch as for the win: the reports, the stored marker and the banners
        // happen once, while the dialogue and buttons around it are set every frame.
        if (GameoverAd) {
            if (gameMode == mode::kCopChase) play_events::sendLevelProgress("level_failed");
            Prefs::setInt(keys::LvlFailedAdCallDB, 1);
            showBanners();
            play_events::send("failed");
            GameoverAd = false;
        }
        requestDelayPaused(1.5f);
    }
}

// Advances the clock, writes it to the display and turns running out of time into a failure.
void GameManagerzz::countDown() {
    // The clock stops once the level is won, so a win in the last frame stands.
    if (!LevelClear) timer -= Time::deltaTime();
    // Whole seconds, rounded toward zero: 125.7 becomes 125, split into 2 minutes and 5 seconds
    // and shown as "02:05".
    const int t = truncated(timer);
    minutes = t / 60;
    seconds = t % 60;
    // In its last minute a drift level shows bare seconds: 7.2 left reads "7", where the other
    // modes read "00:07".
    if (Prefs::getInt(keys::ModeDB) == mode::kDrift && timer <= 60)
        setText(TimeShow, std::to_string(seconds));
    else
        setText(TimeShow, twoDigits(minutes) + ":" + twoDigits(seconds));
    // The timer is held at zero after a failure, so this condition stays true and MissionFailed is
    // set again each frame.
    if (timer <= 0) {
        MissionFailed = true;
        timer = 0;
    }
}

void GameManagerzz::requestDelayPaused(float delay) {
    // Asked again every frame of a finished level. While the clock stands still
    // each request would be due at the same moment as the last one, so one copy
    // does; they all run (and stop the game again) once time moves.
    const double now = Time::timeAsDouble();
    // All three conditions must hold to skip a request. Two requests at time 42.0 with a delay of
    // 5.5 leave one pending call; one with a delay of 1.5 at the same moment is new, and so is a
    // repeat after the pending call was cancelled.
    if (now == lastDelayPausedAt_ && delay == lastDelayPausedDelay_ && isInvoking("DelayPaused")) return;
    lastDelayPausedAt_ = now;
    lastDelayPausedDelay_ = delay;
    invoke("DelayPaused", delay);
}

// Stops time only. It leaves isALreadyPaused alone, so the pause dialogue does not open when a
// finished level comes to rest.
void GameManagerzz::DelayPaused() { Time::setTimeScale(0); }

// --- before a scene load, and when disabled ---------------------------------------------

engine::Routine GameManagerzz::Load() {
    // The indicator is started before the wait, so it is already running when the routine hands
    // control back.
    engine::platform::setBusyIndicatorStyle(engine::BusyIndicatorStyle::Small);
    engine::platform::startBusyIndicator();
    co_await engine::waitForSeconds(0);
}

void GameManagerzz::onDisable() {
    // A level is often left with time stopped, and the time scale is global, so it is restored for
    // whatever runs next.
    Time::setTimeScale(1);
    // A delayed call that came due after this point could open a panel or stop time again. The
    // names have to match the ones registered below.
    cancelInvoke("DelayTutorialShow");
    cancelInvoke("DelayMissionComplete");
    cancelInvoke("DelayPaused");
    // Forgets the last request, so that the first one after enabling again is not taken for a
    // repeat.
    lastDelayPausedAt_ = -1;
    hideBanners();
}

void GameManagerzz::showBanners() {
    if (auto* ads = AdCallerScriptComboObj.get()) ads->ShowBanner();
    if (auto* banner = RectangleBannerAd_aaScript.get()) banner->ShowBanner();
}

void GameManagerzz::hideBanners() {
    if (auto* ads = AdCallerScriptComboObj.get()) ads->HideBanner();
    if (auto* banner = RectangleBannerAd_aaScript.get()) banner->HideBanner();
}

// --- registration ----------------------------------------------------------------------

PURSUIT_COMPONENT(GameManagerzz) {
    using G = GameManagerzz;
    // The strings are the names that scene data uses. A member can be renamed in code, but
    // changing its string cuts it off from the values saved under the old name.
    t.field("Helicopter", &G::Helicopter);
    t.field("PlayerCars", &G::PlayerCars);
    t.field("PlayerCar", &G::PlayerCar);
    t.field("PlayerInsPoint", &G::PlayerInsPoint);
    t.field("btn_click", &G::btn_click);
    t.field("MissionFailed", &G::MissionFailed);
    t.field("isALreadyPaused", &G::isALreadyPaused);
    t.field("LevelClear", &G::LevelClear);
    t.field("BustedText", &G::BustedText);
    t.field("PauseDialogue", &G::PauseDialogue);
    t.field("LevelCompleteDialogue", &G::LevelCompleteDialogue);
    t.field("DriftLevelCompleteDialogue", &G::DriftLevelCompleteDialogue);
    t.field("LevelFailDialogue", &G::LevelFailDialogue);
    t.field("ControlsSelectPanel", &G::ControlsSelectPanel);
    t.field("GamePlayButtons", &G::GamePlayButtons);
    t.field("ControlsButtons", &G::ControlsButtons);
    t.field("TimerButton", &G::TimerButton);
    t.field("GameScoreButton", &G::GameScoreButton);
    t.field("TimeShow", &G::TimeShow);
    t.field("timer", &G::timer);
    t.field("Maxtimer", &G::Maxtimer);
    t.field("Halftimer", &G::Halftimer);
    t.field("ThirdfHalftimer", &G::ThirdfHalftimer);
    t.field("minutes", &G::minutes);
    t.field("seconds", &G::seconds);
    t.field("LevelClearAD", &G::LevelClearAD);
    t.field("GameoverAd", &G::GameoverAd);
    t.field("Healthbar", &G::Healthbar);
    t.field("Track01", &G::Track01);
    t.field("Track02", &G::Track02);
    t.field("Track04", &G::Track04);
    t.field("OffRoadTrack", &G::OffRoadTrack);
    t.field("Track01_Day", &G::Track01_Day);
    t.field("Track01_Night", &G::Track01_Night);
    t.field("Track02_Day", &G::Track02_Day);
    t.field("Track02_Night", &G::Track02_Night);
    t.field("Track04_Day", &G::Track04_Day);
    t.field("Track04_Night", &G::Track04_Night);
    t.field("OffRoadTrack_Summer", &G::OffRoadTrack_Summer);
    t.field("OffRoadTrack_Winter", &G::OffRoadTrack_Winter);
    t.field("OffRoadTrack_Autmn", &G::OffRoadTrack_Autmn);
    t.field("City", &G::City);
    t.field("City_Day", &G::City_Day);
    t.field("City_Night", &G::City_Night);
    t.field("City_Snow", &G::City_Snow);
    // The per-level objects keep their one-name-per-level scene names.
    for (size_t i = 0; i < 20; ++i)
        t.property<engine::ObjectRef>(
            "Level_" + std::to_string(i + 1), [i](const G& g) { return g.Level_[i]; },
            [i](G& g, engine::ObjectRef v) { g.Level_[i] = v; }, true);
    // Slot 0 is "Des_Level_1" and slot 9 is "Des_Level_10". As in the loop above, the accessors
    // capture i by value, because they are called after the loop variable is gone.
    for (size_t i = 0; i < 10; ++i)
        t.property<engine::ObjectRef>(
            "Des_Level_" + std::to_string(i + 1), [i](const G& g) { return g.Des_Level_[i]; },
            [i](G& g, engine::ObjectRef v) { g.Des_Level_[i] = v; }, true);
    t.field("Track01_Traffic", &G::Track01_Traffic);
    t.field("Track02_Traffic", &G::Track02_Traffic);
    t.field("Track04_Traffic", &G::Track04_Traffic);
    t.field("OffRoadTrack_Traffic", &G::OffRoadTrack_Traffic);
    t.field("BounsScore", &G::BounsScore);
    t.field("BonusScoreText", &G::BonusScoreText);
    t.field("EarnedScoreText", &G::EarnedScoreText);
    t.field("DeductedScoreText", &G::DeductedScoreText);
    t.field("TotalWinsScoreText", &G::TotalWinsScoreText);
    t.field("DriftPointsText", &G::DriftPointsText);
    t.field("DriftTotalCoinsWinsText", &G::DriftTotalCoinsWinsText);
    t.field("DriftBonusScoreText", &G::DriftBonusScoreText);
    t.field("SirenSounddd", &G::SirenSounddd);
    t.field("SirenONBtn", &G::SirenONBtn);
    t.field("SirenOFFBtn", &G::SirenOFFBtn);
    t.field("ChaseBadge_1", &G::ChaseBadge_1);
    t.field("ChaseBadge_2", &G::ChaseBadge_2);
    t.field("ChaseBadge_3", &G::ChaseBadge_3);
    t.field("ChaseBadge_Dark_1", &G::ChaseBadge_Dark_1);
    t.field("ChaseBadge_Dark_2", &G::ChaseBadge_Dark_2);
    t.field("ChaseBadge_Dark_3", &G::ChaseBadge_Dark_3);
    t.field("DriftBadge_1", &G::DriftBadge_1);
    t.field("DriftBadge_2", &G::DriftBadge_2);
    t.field("DriftBadge_3", &G::DriftBadge_3);
    t.field("DriftBadge_Dark_1", &G::DriftBadge_Dark_1);
    t.field("DriftBadge_Dark_2", &G::DriftBadge_Dark_2);
    t.field("DriftBadge_Dark_3", &G::DriftBadge_Dark_3);
    t.field("ControlsCounter", &G::ControlsCounter);
    t.field("TiltImg", &G::TiltImg);
    t.field("SteerImg", &G::SteerImg);
    t.field("ArrowImg", &G::ArrowImg);
    t.field("JoystickImg", &G::JoystickImg);
    t.field("ControlSelected", &G::ControlSelected);
    t.field("ControlUnSelected", &G::ControlUnSelected);
    t.field("DriftControllerScript", &G::DriftControllerScript);
    t.field("LoadingPanel", &G::LoadingPanel);
    t.field("RateusPanel", &G::RateusPanel);
    t.field("TutorialPanel", &G::TutorialPanel);
    t.field("DriftingTutorialPanel", &G::DriftingTutorialPanel);
    t.field("DestructionTutorialPanel", &G::DestructionTutorialPanel);
    t.field("DriftBGMusicc", &G::DriftBGMusicc);
    t.field("DriftBGONBtn", &G::DriftBGONBtn);
    t.field("DriftBGOFFBtn", &G::DriftBGOFFBtn);
    t.field("DriftBUTTON", &G::DriftBUTTON);
    t.field("Task1", &G::Task1);
    t.field("Task2", &G::Task2);
    t.field("Task3", &G::Task3);
    t.field("Task4", &G::Task4);
    t.field("AdCallerScriptComboObj", &G::AdCallerScriptComboObj);
    t.field("RectangleBannerAd_aaScript", &G::RectangleBannerAd_aaScript);

    // Methods are reached by these strings, including the delayed calls made above, so renaming
    // "DelayPaused" or "DelayTutorialShow" here means changing the invoke and cancel calls too.
    t.method("PlayerCar_Ins_Call", &G::PlayerCar_Ins_Call);
    t.method("DelayTutorialShow", &G::DelayTutorialShow);
    t.method("DelayPaused", &G::DelayPaused);
    t.method("DelayMissionComplete", &G::DelayMissionComplete);
    // Load() returns a routine, so the named call passes it to startRoutine() instead of
    // registering the method directly.
    t.method("Load", std::function<void(G&)>([](G& g) { g.startRoutine(g.Load()); }));
    t.method("LevelUnlockSet", &G::LevelUnlockSet);
    t.method("Next", &G::Next);
    t.method("PauseClick", &G::PauseClick);
    t.method("Resume", &G::Resume);
    t.method("RestartLevel", &G::RestartLevel);
    t.method("MainMenu", &G::MainMenu);
    t.method("Controls_SelectBtn", &G::Controls_SelectBtn);
    t.method("Controls_Arrows", &G::Controls_Arrows);
    t.method("Controls_Steering", &G::Controls_Steering);
    t.method("Controls_Tilt", &G::Controls_Tilt);
    t.method("Controls_Joystick", &G::Controls_Joystick);
    t.method("SteeringControlSelect", &G::SteeringControlSelect);
    t.method("TiltControlSelect", &G::TiltControlSelect);
    t.method("TouchControlSelect", &G::TouchControlSelect);
    t.method("Siren_ONClick", &G::Siren_ONClick);
    t.method("Siren_OffClick", &G::Siren_OffClick);
    t.method("DriftBG_ONClick", &G::DriftBG_ONClick);
    t.method("DriftBG_OffClick", &G::DriftBG_OffClick);
    t.method("RateusPanelBtn_Click", &G::RateusPanelBtn_Click);
    t.method("RateusPanel_Cross_Btn_Click", &G::RateusPanel_Cross_Btn_Click);
    t.method("ControlsSelection", &G::ControlsSelection);
    // By name the reset has no argument: it resets the placed car.
    t.method("Player_ResetPoint", std::function<void(G&)>([](G& g) { g.Player_ResetPoint(g.PlayerCar.get()); }));
}

}  // namespace game

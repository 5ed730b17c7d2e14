// The intro cutscenes: each one's timeline of shots, skip button, end step and
// load; the skip rules; the labels, lights and recording blink; a target that
// the build list lacks.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/animation/Animations1Play.h"
#include "game/animation/Animations2Play.h"
#include "game/animation/Animations3Play.h"
#include "game/animation/Animations4Play.h"
#include "game/animation/footage_clock.h"
#include "game/state/game_mode.h"
#include "tests/game/animation/animation_fixture.h"

namespace game::test {
namespace {

using engine::GameObject;

constexpr int kCutsceneIndex = 9;

struct Variant {
    const char* type;
    CutsceneTimeline timeline;
    int shots;
};
void PrintTo(const Variant& v, std::ostream* os) { *os << v.type; }

// The timelines as the footage is cut, written out here rather than read from
// the directors, so that a mistyped delay or target shows.
const Variant kVariants[] = {
    {"Animations1Play", {4.5f, 6.5f, 12.5f, 21.5f, 4.5f, 2, true}, 3},
    {"Animations2Play", {2.5f, 2.5f, -1, 6.5f, 4.5f, 4, false}, 2},
    {"Animations3Play", {4.5f, 6.5f, -1, 12.5f, 4.5f, 6, false}, 2},
    {"Animations4Play", {2.5f, 4.5f, -1, 12.5f, 4.0f, 8, false}, 2},
};

// A cutscene scene with every object its director switches, at build index 9
// of a list whose other entries are empty scenes that count their loads. With
// `listSize` short of the target, the target names no scene.
struct CutsceneRig {
    engine::Runtime rt;
    const Variant& v;
    CutsceneDirector* director = nullptr;
    std::vector<GameObject*> shots, labels;
    GameObject *soundOff, *cctv, *loading, *blue, *red, *rec, *skip;
    std::vector<int> loads = std::vector<int>(12, 0);

    explicit CutsceneRig(const Variant& variant, int listSize = 12) : v(variant) {
        std::vector<engine::BuildEntry> list;
        for (int i = 0; i < listSize; ++i)
            list.push_back({"Scene" + std::to_string(i), [this, i] {
                                return std::make_unique<engine::FunctionSceneSource>(
                                    [this, i](engine::Scene&) { ++loads[static_cast<size_t>(i)]; });
                            }});
        engine::SceneManager::setBuildList(std::move(list));
        engine::AudioListener::setPause(true);  // as a skipped cutscene or a pause leaves it
        rt.loadSceneNow(
            "Cutscene",
            [this](engine::Scene&) {
                auto make = [](const std::string& name, bool active) {
                    GameObject* go = GameObject::create(name);
                    go->setActive(active);
                    return go;
                };
                for (int i = 1; i <= v.shots; ++i) {
                    shots.push_back(make("Shot" + std::to_string(i), true));
                    labels.push_back(make("CamText" + std::to_string(i), false));
                }
                soundOff = make("SoundOff", true);
                cctv = make("CCTVImage", true);
                loading = make("Loading", false);
                blue = make("LightBlue", false);
                red = make("RedBlue", false);
                rec = make("RecText", false);
                skip = make("SkipButton", true);
                director = static_cast<CutsceneDirector*>(AnimationScene::add(make("Director", true), v.type));
                const bool three = v.shots == 3;
                for (int i = 0; i < v.shots; ++i) {
                    const std::string n = std::to_string(i + 1);
                    AnimationScene::set(*director, (three ? "AnimObject" : "Camera") + n, ref(shots[size_t(i)]));
                    AnimationScene::set(*director, "CamText" + n, ref(labels[size_t(i)]));
                }
                for (auto [field, object] : {std::pair{"SoundOff", soundOff},
                                             {"CCTVImage", cctv},
                                             {"Loading", loading},
                                             {"LightBlue", blue},
                                             {"RedBlue", red},
                                             {"RecText", rec},
                                             {"SkipButton", skip}})
                    AnimationScene::set(*director, field, ref(object));
            },
            kCutsceneIndex);
        rt.frame(kFrame);
    }
    ~CutsceneRig() { engine::AudioListener::setPause(false); }

    // Runs frames until `t` seconds after the start.
    void until(float t) {
        while (engine::Time::time() < t) rt.frame(kFrame);
    }
    int shown() const {
        int n = -1;
        for (size_t i = 0; i < shots.size(); ++i)
            if (shots[i]->activeSelf()) n = n < 0 ? static_cast<int>(i) : 99;
        return n;  // -1 none, 99 more than one
    }
    int labelShown() const {
        int n = -1;
        for (size_t i = 0; i < labels.size(); ++i)
            if (labels[i]->activeSelf()) n = n < 0 ? static_cast<int>(i) : 99;
        return n;
    }
    int scene() const { return engine::SceneManager::activeBuildIndex(); }
};

std::string variantName(const ::testing::TestParamInfo<Variant>& row) { return row.param.type; }

class Cutscenes : public ::testing::TestWithParam<Variant> {};

TEST_P(Cutscenes, PlayTheirTimelineThenLoadTheirTarget) {
    const Variant& v = GetParam();
    const CutsceneTimeline& t = v.timeline;
    CutsceneRig rig(v);
    EXPECT_FALSE(engine::AudioListener::paused()) << "the pause is lifted at start";
    EXPECT_EQ(rig.shown(), 0);
    EXPECT_EQ(rig.labelShown(), 0);
    EXPECT_TRUE(rig.rec->activeSelf());
    EXPECT_FALSE(rig.skip->activeSelf());

    rig.until(t.delaySkip - 0.05f);
    EXPECT_FALSE(rig.skip->activeSelf());
    EXPECT_EQ(rig.shown(), 0);
    rig.until(t.delaySkip + 0.05f);
    EXPECT_TRUE(rig.skip->activeSelf());

    if (t.play2 > t.delaySkip) {
        rig.until(t.play2 - 0.05f);
        EXPECT_EQ(rig.shown(), 0);
    }
    rig.until(t.play2 + 0.05f);
    EXPECT_EQ(rig.shown(), 1);
    EXPECT_EQ(rig.labelShown(), 1);
    if (t.play3 >= 0) {
        rig.until(t.play3 - 0.05f);
        EXPECT_EQ(rig.shown(), 1);
        rig.until(t.play3 + 0.05f);
        EXPECT_EQ(rig.shown(), 2);
        EXPECT_EQ(rig.labelShown(), 2);
    }
    // The police lights stay dark through the footage.
    EXPECT_FALSE(rig.blue->activeSelf());
    EXPECT_FALSE(rig.red->activeSelf());

    rig.until(t.end - 0.05f);
    EXPECT_TRUE(rig.cctv->activeSelf());
    EXPECT_FALSE(rig.loading->activeSelf());
    rig.until(t.end + 0.05f);
    EXPECT_FALSE(rig.skip->activeSelf());
    EXPECT_FALSE(rig.soundOff->activeSelf());
    EXPECT_FALSE(rig.cctv->activeSelf());
    EXPECT_TRUE(rig.loading->activeSelf());
    EXPECT_EQ(rig.labelShown(), -1);
    // The three-shot cutscene clears its shots; the others keep the last camera.
    EXPECT_EQ(rig.shown(), t.hideShotsAtEnd ? -1 : static_cast<int>(v.shots) - 1);
    EXPECT_TRUE(rig.blue->activeSelf() || rig.red->activeSelf());

    rig.until(t.end + t.loadDelay - 0.05f);
    EXPECT_EQ(rig.scene(), kCutsceneIndex);
    rig.until(t.end + t.loadDelay + 0.05f);
    EXPECT_EQ(rig.scene(), t.buildIndex);
    EXPECT_EQ(rig.loads[static_cast<size_t>(t.buildIndex)], 1);
}

TEST_P(Cutscenes, ASkipEndsTheFootageAtOnceAndLaterShotSwitchesChangeNothing) {
    const Variant& v = GetParam();
    const CutsceneTimeline& t = v.timeline;
    CutsceneRig rig(v);
    rig.until(t.delaySkip + 0.05f);
    const int shotAtSkip = rig.shown();
    rig.director->SkipClick();
    EXPECT_TRUE(engine::AudioListener::paused());
    EXPECT_TRUE(rig.director->skipBool);
    EXPECT_FALSE(rig.skip->activeSelf());
    EXPECT_TRUE(rig.loading->activeSelf());
    EXPECT_FALSE(rig.cctv->activeSelf());
    EXPECT_NE(rig.labelShown(), -1) << "the labels go from the next frame";
    rig.rt.frame(kFrame);
    EXPECT_EQ(rig.labelShown(), -1);

    // Past every pending shot switch: nothing changes the shots any more.
    const float skippedAt = engine::Time::time();
    rig.until(std::min(t.play3 >= 0 ? t.play3 : t.play2, skippedAt + t.loadDelay - 0.1f) + 0.05f);
    EXPECT_EQ(rig.shown(), t.hideShotsAtEnd ? -1 : shotAtSkip);
    EXPECT_TRUE(engine::AudioListener::paused()) << "stays paused through the loading screen";
    rig.until(skippedAt + t.loadDelay + 0.05f);
    EXPECT_EQ(rig.scene(), t.buildIndex);
}

TEST_P(Cutscenes, ASkipJustBeforeTheEndLoadsTheTargetOnce) {
    const Variant& v = GetParam();
    const CutsceneTimeline& t = v.timeline;
    CutsceneRig rig(v);
    rig.until(t.end - 0.3f);
    rig.director->SkipClick();
    rig.until(t.end + t.loadDelay + 1);
    EXPECT_EQ(rig.scene(), t.buildIndex);
    EXPECT_EQ(rig.loads[static_cast<size_t>(t.buildIndex)], 1);
}

TEST(FootageClock, RunsFromTheFootagesStartTime) {
    game::FootageClock clock;
    clock.date = "2026-12-23";
    clock.startSeconds = 2 * 3600 + 14 * 60 + 7;
    const struct {
        double elapsed;
        const char* stamp;
    } rows[] = {
        {0, "2026-12-23  02:14:07"},    {4.99, "2026-12-23  02:14:11"}, {53, "2026-12-23  02:15:00"},
        {3600, "2026-12-23  03:14:07"}, {-3, "2026-12-23  02:14:07"},   {std::nan(""), "2026-12-23  02:14:07"},
    };
    for (const auto& row : rows) EXPECT_EQ(clock.stampAfter(row.elapsed), row.stamp) << row.elapsed;
    clock.startSeconds = 24 * 3600 - 1;  // past midnight the clock starts again
    EXPECT_EQ(clock.stampAfter(1), "2026-12-23  00:00:00");
}

TEST_P(Cutscenes, ATargetMissingFromTheBuildListIsReportedOnceAndTheMenuLoads) {
    const Variant& v = GetParam();
    const CutsceneTimeline& t = v.timeline;
    engine::log::clearRecord();
    CutsceneRig rig(v, t.buildIndex);  // the list ends just before the target
    rig.until(t.end - 0.3f);
    rig.director->SkipClick();  // two loads come due: the skip's and the end step's
    rig.until(t.end + t.loadDelay + 2);
    EXPECT_EQ(rig.scene(), game::scene_index::kMenu);
    EXPECT_EQ(rig.loads[game::scene_index::kMenu], 1);
    const auto& lines = engine::log::lines();
    const auto reports = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("names no scene in the build list; going to the menu") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
}

// The menu's load starts the busy indicator; the film it loads stops it.
TEST_P(Cutscenes, TheFilmStopsTheBusyIndicatorTheMenuStarted) {
    engine::platform::startBusyIndicator();
    CutsceneRig rig(GetParam());
    EXPECT_FALSE(engine::platform::busyIndicatorRunning());
}

// A film opened from How to play ends in the menu, played through or skipped,
// and the next film plays its own way again.
TEST_P(Cutscenes, AFilmWatchedFromTheMenuGoesBackToIt) {
    const Variant& v = GetParam();
    const CutsceneTimeline& t = v.timeline;
    engine::ScopedPrefsStore prefs;
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played through");
        engine::Prefs::setInt(game::keys::CutsceneReturnDB, 1);
        CutsceneRig rig(v);
        if (skip) {
            rig.until(t.delaySkip + 0.05f);
            rig.director->SkipClick();
        }
        rig.until(t.end + t.loadDelay + 1);
        EXPECT_EQ(rig.scene(), game::scene_index::kMenu);
        EXPECT_EQ(rig.loads[static_cast<size_t>(t.buildIndex)], 0);
        EXPECT_EQ(engine::Prefs::getInt(game::keys::CutsceneReturnDB), 0);
    }
    CutsceneRig rig(v);
    rig.until(t.end + t.loadDelay + 1);
    EXPECT_EQ(rig.scene(), t.buildIndex);
}

INSTANTIATE_TEST_SUITE_P(Animation, Cutscenes, ::testing::ValuesIn(kVariants), variantName);

TEST(Cutscenes, TheSkipButtonOfTheSecondCutsceneAppearsWithItsSecondShot) {
    CutsceneRig rig(kVariants[1]);
    for (int i = 0; i < 300; ++i) {
        rig.rt.frame(kFrame);
        ASSERT_EQ(rig.skip->activeSelf(), rig.shown() == 1) << "at " << engine::Time::time();
        if (rig.skip->activeSelf()) return;
    }
    FAIL() << "the skip button never appeared";
}

TEST(Cutscenes, TheRecordingLabelBlinksEveryHalfSecondAndKeepsBlinkingOnTheLoadingScreen) {
    CutsceneRig rig(kVariants[1]);
    // Lengths of the shown and hidden spells between two moments.
    auto spells = [&](float from, float to) {
        std::vector<float> lengths;
        rig.until(from);
        bool was = rig.rec->activeSelf();
        float since = -1;  // the first spell is cut by the window
        for (; engine::Time::time() < to; rig.rt.frame(kFrame)) {
            const bool now = rig.rec->activeSelf();
            if (now != was && since >= 0) lengths.push_back(since);
            if (now != was) since = 0;
            if (since >= 0) since += kFrame;
            was = now;
        }
        return lengths;
    };
    // The end step of this cutscene is at 6.5 s.
    for (const auto& [from, to] : {std::pair{0.0f, 4.0f}, std::pair{7.0f, 11.0f}}) {
        const std::vector<float> lengths = spells(from, to);
        ASSERT_GE(lengths.size(), 5u) << from;
        for (float l : lengths) {
            // Half a second, plus up to one physics step until the next state is applied.
            EXPECT_GE(l, 0.5f - kFrame) << from;
            EXPECT_LE(l, 0.5f + 0.02f + 2 * kFrame) << from;
        }
    }
}

TEST(Cutscenes, LabelsKeepTheirStateWhileNoShotIsOn) {
    CutsceneRig rig(kVariants[0]);
    rig.until(1);
    for (GameObject* shot : rig.shots) shot->setActive(false);
    rig.until(2);
    EXPECT_EQ(rig.labelShown(), 0);
}

}  // namespace
}  // namespace game::test

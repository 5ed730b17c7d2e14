/*
 * Runs scenario scripts against a small scene in a real Runtime and compares the message each run
 * ends with. The fixture registers three scenes and puts "load 0" before the given lines, so a
 * script starts on a freshly built scene; the scene's ScenarioProbe then records the input, calls
 * and field writes that reach it. Most tests are tables of script and message handed to
 * expectRuns. Others call run directly and read the probe, the frame counter or the result
 * afterwards. Input, time scale, preferences and screen settings are reached through static calls
 * and outlast a scene, so the tests reset or scope them.
 */
#include "engine/scenario/runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;
using scenario::RunResult;

// Records what the scenario does to it.
struct ScenarioProbe : Component {
    // The fields from here to presses are registered below under the same names, so a script can
    // set, note and expect them. Their initial values matter: a row that notes speed before
    // setting it expects 0.
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Quat turn;
    Color tint;
    // Refers to an object, so a failed check prints a path such as Canvas/Panel. The caption field
    // refers to a component and prints its type too, as in Canvas/Score:Text.
    Ref<GameObject> target;
    Ref<Text> caption;
    std::vector<Ref<GameObject>> route;
    // Counts calls of Press. It is registered as a field, so a script can check that a click or a
    // call arrived.
    int presses = 0;

    // These counters and axis are not registered, so scripts cannot name them; the input test
    // reads them from C++.
    int escapeDowns = 0, escapeHeldFrames = 0, escapeUps = 0, buttonHeldFrames = 0, buttonDowns = 0;
    float axis = 0;
    // Adds one to a counter in each frame in which its condition holds, so the totals are numbers
    // of frames. A press or release that falls between two frames is counted in the next update.
    void update() override {
        escapeDowns += Input::getKeyDown("Escape");
        escapeHeldFrames += Input::getKey("Escape");
        escapeUps += Input::getKeyUp("Escape");
        buttonHeldFrames += Input::getButton("Xbox_A");
        buttonDowns += Input::getButtonDown("Xbox_A");
        // Overwritten in each update, so it shows the axis as of the latest frame.
        axis = Input::getAxis("Horizontal");
    }
    // The target of the scene's button and of "call ScenarioProbe Press". The log line gives "log
    // expect" something to find.
    void Press() {
        ++presses;
        log::info("probe pressed");
    }
    // Leaves the time scale at 0 after the run, which is why expectRuns puts it back to 1 before
    // each row.
    void Pause() { Time::setTimeScale(0); }
    // Asks for the "Slow" entry of the build list and returns at once, so the script has to wait
    // for the scene to change.
    void LoadSlowScene() { SceneManager::loadSceneAsync(2); }
};

}  // namespace

// Scripts and scene files find fields and methods by the names given here. A rename breaks the
// scripts in this file and those in parse_test.cpp that use the probe.
PURSUIT_COMPONENT(ScenarioProbe) {
    t.field("count", &ScenarioProbe::count);
    t.field("speed", &ScenarioProbe::speed);
    t.field("flag", &ScenarioProbe::flag);
    t.field("label", &ScenarioProbe::label);
    t.field("size", &ScenarioProbe::size);
    t.field("offset", &ScenarioProbe::offset);
    t.field("turn", &ScenarioProbe::turn);
    t.field("tint", &ScenarioProbe::tint);
    t.field("target", &ScenarioProbe::target);
    t.field("caption", &ScenarioProbe::caption);
    t.field("route", &ScenarioProbe::route);
    t.field("presses", &ScenarioProbe::presses);
    t.method("Press", &ScenarioProbe::Press);
    t.method("Pause", &ScenarioProbe::Pause);
    t.method("LoadSlowScene", &ScenarioProbe::LoadSlowScene);
}

namespace {

// Built for the lookups below. Panel is inactive and comes before Score, so finding a Text by type
// has to pass over it. Probe has neither an Image nor a RectTransform, which two of the error rows
// need. The Press button covers 300 by 300 units from the top left corner of its canvas and calls
// Press on the probe.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Panel", "active": false, "components": [{"type": "Text", "fields": {"text": "hidden"}}]},
    {"name": "Score", "components": [{"type": "Text", "fields": {"text": "Score: 0"}}]}]},
  {"name": "Enemy", "tag": "EnemyHealthbar", "components": [{"type": "Image", "fields": {"fillAmount": 0.5}}]},
  {"name": "Probe", "position": [1, 2, 3], "components": [{"type": "ScenarioProbe"}]},
  {"name": "Ui", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Press", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [0, 0], "sizeDelta": [300, 300]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClickTargets": [{"ref": "Probe:ScenarioProbe"}], "onClickMethods": ["Press"]}}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}]}]}
]})";

// A scene whose files take a while to read in the background.
class SlowSource : public SceneSource {
public:
    // Sleeps for 60 ms, several frames' worth of real time, so a wait that looked at the scene
    // just once would miss the change.
    bool prepare(std::string&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        return true;
    }
    // Adds nothing, so the scene counts as loaded but contains no objects.
    bool build(Scene&, std::string&) override { return true; }
};

// Each test gets its own Runtime, while the static state of the engine is shared by the tests of
// the program.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    // Sets up keyboard and button input but no interface; the click test adds the UiSubsystem
    // itself.
    void SetUp() override {
        Input::reset();
        runtime_.addSubsystem<InputSubsystem>();
        // The order gives the build indices used in the scripts: 0 is the test scene, 1 fails to
        // load because its object name is a number, 2 is slow. The row for "load 7" also expects
        // the count of 3. Each entry is a function that makes a new source when it is called.
        SceneManager::setBuildList({
            {"Test", [] { return SceneFileSource::fromText(kScene, "test.json"); }},
            {"Broken", [] { return SceneFileSource::fromText(R"({"objects": [{"name": 1}]})", "broken.json"); }},
            {"Slow", [] { return std::make_unique<SlowSource>(); }},
        });
    }

    // Runs "load 0" and then the lines; the first of them is line 2.
    RunResult run(const std::string& lines) {
        auto script = scenario::parse("load 0\n" + lines, "t.scn");
        // The step is fixed at 1/60 s, so times in a script turn into exact frame counts: "wait 1"
        // is 60 frames. The runner is gone after this statement, but runtime_ keeps the loaded
        // scene, so a test can still look at the probe.
        return scenario::ScenarioRunner(runtime_, 1 / 60.0f).run(script);
    }

    // Each row is run on a fresh scene: the lines, then the message of the run
    // ("" when it passes).
    void expectRuns(std::initializer_list<std::pair<const char*, const char*>> rows) {
        // EXPECT rather than ASSERT is used in the loop, so one failing row does not hide the
        // others; the script is printed to tell them apart.
        for (const auto& [lines, message] : rows) {
            // Lives for one row, so a preference written by one script is not there for the next.
            // The rows that expect "Gone" or no value rely on that.
            ScopedPrefsStore prefs;
            Time::setTimeScale(1);
            RunResult r = run(lines);
            EXPECT_EQ(r.message, message) << lines;
            // A run is ok exactly when its message is empty; this checks that the two agree.
            EXPECT_EQ(r.ok, *message == '\0') << lines;
        }
    }

    // Null when the loaded scene has no probe. Each run loads scene 0 again, so fetch the pointer
    // anew after a run instead of keeping an older one.
    ScenarioProbe* probe() { return findObjectOfType<ScenarioProbe>(); }

    Runtime runtime_;
};

// A target that cannot be resolved gives "error:" with the reason, and the reason differs for a
// missing path, a missing tag, an object without the component and a type with no instance. A
// value that merely differs gives "expected ..., got ..." without that word.
TEST_F(ScenarioRunnerTest, TargetsByTypePathAndTag) {
    expectRuns({
        // The first active Text, though the inactive one comes first.
        {"field expect Text text \"Score: 0\"", ""},
        {"field expect Canvas/Panel:Text text hidden", ""},
        {"field expect #EnemyHealthbar:Image fillAmount 0.5", ""},
        {"field expect Probe:Transform position (1,2,3)", ""},
        {"field expect Nowhere:Text text x", "t.scn:2: error: no object at the path \"Nowhere\""},
        {"field expect #NoTag:Image fillAmount 1", "t.scn:2: error: no active object with the tag \"NoTag\""},
        {"field expect Probe:Image fillAmount 1", "t.scn:2: error: \"Probe\" has no Image component"},
        {"field expect Scrollbar value 0", "t.scn:2: error: no Scrollbar in the loaded scenes"},
    });
}

// Most rows write a field and read it back, so setting, comparing and printing are covered
// together for each kind of value.
TEST_F(ScenarioRunnerTest, FieldSetAndExpectForEachKind) {
    // Floats are compared with a small tolerance: against 0.25, the value 0.25009 passes and
    // 0.2502 fails. Above and below are strict, so 0.25 is not above 0.25 and 5 is not below 5.
    // With a note the offset is applied first: speed 2 noted as s makes @s-0.5 a bound of 1.5, and
    // the message shows both forms.
    expectRuns({
        {"field set ScenarioProbe count 5\nfield expect ScenarioProbe count 5", ""},
        {"field set ScenarioProbe count 5\nfield expect ScenarioProbe count 6",
         "t.scn:3: expected 6, got 5 (field count of ScenarioProbe)"},
        {"field set ScenarioProbe speed 0.25\nfield expect ScenarioProbe speed 0.25009", ""},
        {"field set ScenarioProbe speed 0.25\nfield expect ScenarioProbe speed 0.2502",
         "t.scn:3: expected 0.2502, got 0.25 (field speed of ScenarioProbe)"},
        {"field set ScenarioProbe flag true\nfield expect ScenarioProbe flag true", ""},
        {"field set ScenarioProbe label \"two words\"\nfield expect ScenarioProbe label one",
         "t.scn:3: expected \"one\", got \"two words\" (field label of ScenarioProbe)"},
        {"field set ScenarioProbe size (1,2)\nfield expect ScenarioProbe size \"(1, 2)\"", ""},
        {"field set ScenarioProbe offset (1,2,3)\nfield expect ScenarioProbe offset (1.00005,2,3)", ""},
        {"field set ScenarioProbe offset (1,2,3)\nfield expect ScenarioProbe offset (1,2,3.1)",
         "t.scn:3: expected (1,2,3.1), got (1,2,3) (field offset of ScenarioProbe)"},
        // Euler (360,90,0) is the same turn, though its quaternion may have the other sign.
        {"field set ScenarioProbe turn (0,90,0)\nfield expect ScenarioProbe turn (360,90,0)", ""},
        {"field set ScenarioProbe turn (0,90,0)\nfield expect ScenarioProbe turn (0,91,0)",
         "t.scn:3: expected (0,91,0), got (0,90,0) (field turn of ScenarioProbe)"},
        {"field set ScenarioProbe tint \"#ff0000\"\nfield expect ScenarioProbe tint (1,0,0,1)", ""},
        {"field set ScenarioProbe target Canvas/Panel\nfield expect ScenarioProbe target Canvas/Panel", ""},
        {"field set ScenarioProbe target Canvas/Panel\nfield expect ScenarioProbe target Canvas",
         "t.scn:3: expected Canvas, got Canvas/Panel (field target of ScenarioProbe)"},
        {"field set ScenarioProbe target null\nfield expect ScenarioProbe target null", ""},
        {"field set ScenarioProbe caption Canvas/Score\nfield expect ScenarioProbe caption Canvas/Score:Text", ""},
        {"field set ScenarioProbe caption Canvas/Score:Text\nfield expect ScenarioProbe caption Canvas/Panel",
         "t.scn:3: expected Canvas/Panel, got Canvas/Score:Text (field caption of ScenarioProbe)"},
        {"field set ScenarioProbe route [Canvas,null,Enemy]\nfield expect ScenarioProbe route [Canvas,null,Enemy]", ""},
        {"field set ScenarioProbe route [Canvas,null,Enemy]\nfield expect ScenarioProbe route [Canvas]",
         "t.scn:3: expected [Canvas], got [Canvas,null,Enemy] (field route of ScenarioProbe)"},
        {"field set ScenarioProbe target Nowhere",
         "t.scn:2: error: field target of ScenarioProbe: no object at the path \"Nowhere\""},
        {"field set ScenarioProbe caption Enemy",
         "t.scn:2: error: field caption of ScenarioProbe: \"Enemy\" has no Text component"},
        // Numbers compared with a bound.
        {"field set ScenarioProbe count 5\nfield above ScenarioProbe count 4\nfield below ScenarioProbe speed 0.5", ""},
        {"field set ScenarioProbe speed 0.25\nfield above ScenarioProbe speed 0.25",
         "t.scn:3: expected above 0.25, got 0.25 (field speed of ScenarioProbe)"},
        {"field set ScenarioProbe count 5\nfield below ScenarioProbe count 5",
         "t.scn:3: expected below 5, got 5 (field count of ScenarioProbe)"},
        // A number noted earlier in the run is the bound or the value expected.
        {"field set ScenarioProbe speed 2\nfield note ScenarioProbe speed before\nfield set ScenarioProbe speed 2.5\n"
         "field above ScenarioProbe speed @before\nfield below ScenarioProbe speed @before+1\n"
         "field note ScenarioProbe count n\nfield expect ScenarioProbe count @n",
         ""},
        {"field set ScenarioProbe speed 2\nfield note ScenarioProbe speed s\nfield below ScenarioProbe speed @s-0.5",
         "t.scn:4: expected below 1.5 (@s-0.5), got 2 (field speed of ScenarioProbe)"},
        {"field note ScenarioProbe speed s\nfield set ScenarioProbe speed 1\nfield expect ScenarioProbe speed @s",
         "t.scn:4: expected 0 (@s), got 1 (field speed of ScenarioProbe)"},
        {"field above ScenarioProbe speed @never", "t.scn:2: error: no number was noted as \"never\""},
        // Transforms: world and local positions, Euler angles that wrap.
        {"field set Probe:Transform position (4,5,6)\nfield expect Probe:Transform localPosition (4,5,6)", ""},
        {"field set Probe:Transform eulerAngles (0,-90,0)\nfield expect Probe:Transform eulerAngles (0,270,0)", ""},
    });
}

// The stored type decides how a mismatch is printed: an int appears bare and a string in quotes,
// so "Name string 5" reads as "5". A key holding 0 counts as present, and expect-missing fails on
// it.
TEST_F(ScenarioRunnerTest, PreferencesSetAndExpected) {
    expectRuns({
        {"pref set CashDB int 500\npref expect CashDB 500\npref set Name string \"A b\"\npref expect Name \"A b\"", ""},
        {"pref set CashDB int 500\npref expect CashDB 400", "t.scn:3: expected 400, got 500 (pref \"CashDB\", an int)"},
        {"pref set Name string 5\npref expect Name 6", "t.scn:3: expected \"6\", got \"5\" (pref \"Name\", a string)"},
        {"pref expect Gone 1", "t.scn:2: expected 1, got no value (pref \"Gone\")"},
        {"pref expect-missing Gone", ""},
        {"pref set CashDB int 0\npref expect-missing CashDB", "t.scn:3: expected no value, got 0 (pref \"CashDB\")"},
    });
}

// Covers the commands that look at the whole program rather than at one field, with the failure
// message of each.
TEST_F(ScenarioRunnerTest, ActivityScenesTimeAndLog) {
    // "active expect" reads the state in the hierarchy: Panel was set active, yet it reads false
    // once its parent Canvas is off. "text absent" looks for a part of a text, so "idde" is found
    // in "hidden". The last number of "scene wait" is a limit in seconds; 30 leaves ample room for
    // the 60 ms load, while nothing asks for scene 1, so the wait of 0.5 s runs out.
    expectRuns({
        {"active expect Canvas/Panel false\nactive set Canvas/Panel true\nactive expect Canvas/Panel true\n"
         "active set Canvas false\nactive expect Canvas/Panel false",
         ""},
        {"active expect Canvas/Panel true", "t.scn:2: expected true, got false (active in hierarchy: Canvas/Panel)"},
        {"active set Nowhere true", "t.scn:2: error: no object at the path \"Nowhere\""},
        {"scene expect 0\ntimescale expect 1\ncall ScenarioProbe Pause\ntimescale expect 0", ""},
        {"scene expect 1", "t.scn:2: expected 1, got 0 (build index of the active scene)"},
        {"timescale expect 0.5", "t.scn:2: expected 0.5, got 1 (time scale)"},
        {"call ScenarioProbe Press\nlog expect \"probe pressed\"\nfield expect ScenarioProbe presses 1", ""},
        {"log expect \"never said\"", "t.scn:2: expected a log line containing \"never said\", got none (log)"},
        // Texts of hidden objects count too, and any string field of any component.
        {"text absent Dodge", ""},
        {"text absent idde",
         "t.scn:2: expected no text containing \"idde\", got \"hidden\" (field text of Canvas/Panel:Text)"},
        {"field set ScenarioProbe label \"Dodge Demon\"\ntext absent Dodge",
         "t.scn:3: expected no text containing \"Dodge\", got \"Dodge Demon\" (field label of Probe:ScenarioProbe)"},
        {"load 7", "t.scn:2: error: no scene at build index 7 (the build list has 3)"},
        // Waiting for a background load the game started; real time passes meanwhile.
        {"call ScenarioProbe LoadSlowScene\nscene wait 2 30\nscene expect 2", ""},
        {"scene wait 1 0.5", "t.scn:2: expected 1, got 0 (build index of the active scene after 0.5 s)"},
        {"load 1", "t.scn:2: error: scene 1 did not load: broken.json: /objects/0/name: expected a string"},
        {"screenshot out.png", "t.scn:2: error: screenshot out.png not written: this run has no renderer to capture"},
    });
}

// Checks frame counts exactly, since what a game sees of a key depends on the frames in which it
// is down, held and up.
TEST_F(ScenarioRunnerTest, FramesWaitsAndInputAsAPlayerGivesIt) {
    // The first run only loads the scene. ASSERT stops here if that fails, as the counts below
    // would mean nothing.
    ASSERT_TRUE(run("").ok);
    const int start = Time::frameCount();
    ASSERT_TRUE(run("frames 3\nwait 1").ok);
    EXPECT_EQ(Time::frameCount() - start, 1 + 3 + 60);  // load runs one frame

    // At 1/60 s a frame, holding Escape for 0.1 s takes 6 frames and holding the button for 0.05 s
    // takes 3. The last command is "key up" with no frames after it, yet the probe has to see the
    // release, so that command must itself let a frame run.
    RunResult r =
        run("key hold Escape 0.1\nbutton hold Xbox_A 0.05\naxis set Horizontal -1\nframes 1\n"
            "key tap Escape\nbutton tap Xbox_A\nkey down Escape\nframes 2\nkey up Escape");
    ASSERT_TRUE(r.ok) << r.message;
    ScenarioProbe* p = probe();
    // The hold, then a tap: down and held in one frame, up in the next.
    // Then held down over two frames, let go before a third.
    EXPECT_EQ(p->escapeDowns, 3);
    // 6 frames from the hold, 1 from the tap and 2 from the frames between "key down" and "key
    // up".
    EXPECT_EQ(p->escapeHeldFrames, 6 + 1 + 2);
    EXPECT_EQ(p->escapeUps, 3);
    // 3 frames from the hold and 1 from the tap; each of the two began with one press.
    EXPECT_EQ(p->buttonHeldFrames, 3 + 1);
    EXPECT_EQ(p->buttonDowns, 2);
    // The axis was set once, several commands earlier, and still holds its value in the last
    // frame.
    EXPECT_FLOAT_EQ(p->axis, -1);
    // This run loads the scene again, so p is out of date and the probe is looked up anew. The
    // frame after the clear lets update store the released axis.
    ASSERT_TRUE(run("axis clear Horizontal\nframes 1").ok);
    EXPECT_FLOAT_EQ(probe()->axis, 0);
}

// Checks a click through to its effect: the button found at the place calls Press on the probe.
TEST_F(ScenarioRunnerTest, ClicksAtAPixelOrOnAnElementPressWhatIsThere) {
    runtime_.addSubsystem<UiSubsystem>();
    platform::setScreenSize(1920, 1080);  // the canvas at its reference size: the button is the top-left 300 px
    // The button spans 0 to 300 on both axes, with Y counted down from the top. The point 150,150
    // is therefore inside it and 150,600 below it. Clicking by path reaches the same button
    // without coordinates, and is refused with a reason when the object is inactive, has no
    // RectTransform or does not exist.
    expectRuns({
        {"click 150 150\nfield expect ScenarioProbe presses 1", ""},
        {"click Ui/Press\nfield expect ScenarioProbe presses 1", ""},
        {"click 150 600\nfield expect ScenarioProbe presses 0", ""},
        {"click Ui/Hidden", "t.scn:2: error: Ui/Hidden is not on screen (it is not active)"},
        {"click Probe", "t.scn:2: error: Probe is not an element of the interface (it has no RectTransform)"},
        {"click Ui/Nothing", "t.scn:2: error: no object at the path \"Ui/Nothing\""},
    });
    // The screen size belongs to the platform, not to runtime_, so it is put back by hand. Nothing
    // above returns early from the test, so this line is reached.
    platform::resetForTests();
}

// Tells apart two kinds of failure: a command that fails while running ends the run there, and a
// script with a syntax error is not started.
TEST_F(ScenarioRunnerTest, StopsAtTheFirstFailureAndRunsNothingOfAMalformedScript) {
    RunResult r = run("scene expect 2\ncall ScenarioProbe Press");
    EXPECT_EQ(r.line, 2);
    // "load 0" and the failing "scene expect" both count; the call after them does not.
    EXPECT_EQ(r.commandsRun, 2);
    // The scene stays loaded after a failed run, so the probe can show that Press was not called.
    EXPECT_EQ(probe()->presses, 0);

    // Replaces the scene of the first run with an empty one. Otherwise its probe would still be
    // there and the null check at the end could not show that "load 0" was skipped.
    runtime_.loadSceneNow("Empty", [](Scene&) {});
    r = run("frames 1\nbogus");
    EXPECT_EQ(r.message, "t.scn:3: error: unknown command \"bogus\"");
    EXPECT_EQ(r.commandsRun, 0);
    EXPECT_EQ(probe(), nullptr);  // not even "load 0" ran
}

TEST_F(ScenarioRunnerTest, ScreenshotGoesThroughTheInstalledCapture) {
    std::string captured;
    // The comma operator stores the path and then returns true, which reports the capture as
    // written.
    platform::setScreenCapture([&](const std::string& path) { return captured = path, true; });
    RunResult r = run("screenshot shots/menu.png");
    // The callback refers to the local captured, so it is removed before the test ends and before
    // any check.
    platform::setScreenCapture(nullptr);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(captured, "shots/menu.png");
}

}  // namespace

// The frame order, one test per rule, with a spy component that records every
// call it receives.

#include <gtest/gtest.h>
#include <numeric>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Shared log of the whole suite: the spies, Keeper and StepRecorder append one entry per call, and
// the tests check its order, its counts or its exact content. It is global because components and
// subsystems have no link to the fixture, so it outlives each test and has to be cleared between
// them.
std::vector<std::string> g_calls;

class Spy : public Component {
public:
    // Set by spyOn after addComponent has returned, so a wake that happens inside addComponent is
    // logged as ".awake" with no label. Tests that check a named awake therefore build their
    // objects in a scene load or on an inactive object, where waking comes later.
    std::string label;
    void awake() override { g_calls.push_back(label + ".awake"); }
    void onEnable() override { g_calls.push_back(label + ".onEnable"); }
    void start() override { g_calls.push_back(label + ".start"); }
    void update() override { g_calls.push_back(label + ".update"); }
    void lateUpdate() override { g_calls.push_back(label + ".lateUpdate"); }
    void fixedUpdate() override { g_calls.push_back(label + ".fixedUpdate"); }
    void onDisable() override { g_calls.push_back(label + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(label + ".onDestroy"); }
    void Ping() { g_calls.push_back(label + ".Ping"); }
};

// Registering Ping under its name is what lets invoke("Ping", ...) reach it. label is not
// registered as a field, so a clone's spy starts with an empty label.
PURSUIT_COMPONENT(Spy) { t.method("Ping", &Spy::Ping); }

// Keeps its object across scene loads from the moment it wakes, as a service does.
class Keeper : public Component {
public:
    void awake() override {
        g_calls.push_back("keeper.awake");
        // Moves the object to the persistent scene while the load is still going through the
        // objects it has to wake, which is the case the neighbour test below needs.
        dontDestroyOnLoad(&gameObject());
    }
};

Spy* spyOn(GameObject* go, const std::string& label) {
    auto* s = go->addComponent<Spy>();
    s->label = label;
    return s;
}

// Gives the first occurrence. A call that was not recorded gets the largest size_t and so compares
// as later than everything: on the left of EXPECT_LT it fails the test, on the right it does not
// prove that the call came, which is what countOf is for.
size_t indexOf(const std::string& call) {
    for (size_t i = 0; i < g_calls.size(); ++i)
        if (g_calls[i] == call) return i;
    return static_cast<size_t>(-1);
}

// Matches the whole entry, so "c.start" does not count "c2.start". Each comparison adds 0 or 1.
int countOf(const std::string& call) {
    int n = 0;
    for (const auto& c : g_calls) n += c == call;
    return n;
}

// A stand-in physics subsystem that records its step between fixedUpdate and update.
class StepRecorder : public Subsystem {
public:
    const char* name() const override { return "recorder"; }
    void fixedStep(float) override { g_calls.push_back("physics.step"); }
    void render() override { g_calls.push_back("render"); }
    void endFrame() override { g_calls.push_back("endFrame"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // gtest builds a new fixture, and so a new Runtime, for each test, but the log is outside it.
    // Clearing here also drops whatever the previous test's teardown recorded.
    void SetUp() override { g_calls.clear(); }
    Runtime rt;
};

TEST_F(LifecycleTest, EveryObjectOfALoadedSceneWakesBeforeAnyStarts) {
    rt.loadSceneNow("s", [](Scene&) {
        for (int i = 0; i < 3; ++i) {
            auto* go = GameObject::create("o" + std::to_string(i));
            spyOn(go, "o" + std::to_string(i));
            // A child for each root, so that the rule is checked down the hierarchy and not just
            // for top-level objects.
            spyOn(GameObject::create("child", go), "c" + std::to_string(i));
        }
    });
    EXPECT_TRUE(g_calls.size() >= 12u);  // awake and onEnable of six spies
    rt.frame(1.0f / 60);
    // firstStart begins past the last entry, so with no start recorded the comparison below would
    // hold by itself. The count of c2.start at the end rules that out.
    size_t lastAwake = 0, firstStart = g_calls.size();
    for (size_t i = 0; i < g_calls.size(); ++i) {
        if (g_calls[i].ends_with(".awake")) lastAwake = i;
        if (g_calls[i].ends_with(".start")) firstStart = std::min(firstStart, i);
    }
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_EQ(countOf("c2.start"), 1);
}

// Two frames tell "once" from "once per frame": start must stay at 1 while update reaches 2.
TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    auto* go = GameObject::create("o");
    spyOn(go, "a");
    rt.frame(1.0f / 60);
    rt.frame(1.0f / 60);
    EXPECT_LT(indexOf("a.start"), indexOf("a.update"));
    EXPECT_EQ(countOf("a.start"), 1);
    EXPECT_EQ(countOf("a.update"), 2);
}

TEST_F(LifecycleTest, FixedStepsThenUpdateThenDelayedCallsThenLateUpdateThenRenderThenEndOfFrame) {
    rt.addSubsystem<StepRecorder>();
    auto* s = spyOn(GameObject::create("o"), "a");
    // A first frame gets start out of the way, so that the list compared below holds the calls of
    // an ordinary frame alone.
    rt.frame(1.0f / 60);
    // A delay of zero still waits for the next frame's delayed calls. Were Ping run at once, the
    // clear below would wipe it and the expected list would miss a.Ping.
    s->invoke("Ping", 0.0f);
    g_calls.clear();
    // One fixed step's length gives exactly one fixedUpdate whatever was left over from the first
    // frame: a remainder below 0.02 s plus 0.02 s stays below the 0.04 s that two steps need.
    rt.frame(0.02f);
    std::vector<std::string> expected = {"a.fixedUpdate", "physics.step", "a.update", "a.Ping",
                                         "a.lateUpdate",  "render",       "endFrame"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    spyOn(GameObject::create("o"), "a");
    for (int i = 0; i < 50; ++i) rt.frame(1.0f / 50);  // one second
    EXPECT_EQ(countOf("a.fixedUpdate"), 50);
    // At scale zero the frames go on but no game time passes: the next 50 frames give 50 updates,
    // no fixed step and a deltaTime of 0.
    Time::setTimeScale(0);
    g_calls.clear();
    for (int i = 0; i < 50; ++i) rt.frame(1.0f / 50);
    EXPECT_EQ(countOf("a.fixedUpdate"), 0);
    EXPECT_EQ(countOf("a.update"), 50);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

// A level plays the same whatever ran before it: a scene load starts the
// fixed steps afresh, in step with the frames, whatever time went before.
TEST_F(LifecycleTest, ASceneLoadStartsTheFixedStepsAfresh) {
    // Runs some frames to leave part of a fixed step over, loads a scene, then returns how many
    // fixed steps each of the next 12 frames made.
    auto stepsPerFrameAfterALoad = [this](int framesBefore) {
        for (int i = 0; i < framesBefore; ++i) rt.frame(1.0f / 60);
        rt.loadSceneNow("s", [](Scene&) { spyOn(GameObject::create("o"), "a"); });
        std::vector<int> steps;
        for (int i = 0; i < 12; ++i) {
            // Cleared per frame to get the pattern and not just the sum: a step that slips into a
            // neighbouring frame leaves the total at 10 but changes the vector.
            g_calls.clear();
            rt.frame(1.0f / 60);
            steps.push_back(countOf("a.fixedUpdate"));
        }
        return steps;
    };
    const std::vector<int> first = stepsPerFrameAfterALoad(0);
    EXPECT_EQ(std::accumulate(first.begin(), first.end(), 0), 10);  // 0.2 s of 0.02 s steps
    // Each run ends after a whole 0.2 s, so the frames before the next load decide the remainder:
    // 1 frame leaves 0.0167 s, 2 leave 0.0333 - 0.02 = 0.0133 s, 4 leave 0.0667 - 0.06 = 0.0067 s.
    // Any of these carried over the load would shift the pattern.
    for (int before : {1, 2, 4}) EXPECT_EQ(stepsPerFrameAfterALoad(before), first) << before << " frames before";
}

TEST_F(LifecycleTest, ParentActivationEnablesAndDisablesTheSubtree) {
    auto* parent = GameObject::create("p");
    auto* child = GameObject::create("c", parent);
    spyOn(child, "c");
    rt.frame(1.0f / 60);
    parent->setActive(false);
    // activeSelf is the object's own flag and stays set. activeInHierarchy also needs every
    // ancestor active, so switching the parent off turns it false.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // No frame has run since setActive, so onDisable must have come from within that call. The
    // same holds for onEnable further down.
    EXPECT_EQ(countOf("c.onDisable"), 1);
    g_calls.clear();
    rt.frame(1.0f / 60);
    EXPECT_EQ(countOf("c.update"), 0);
    parent->setActive(true);
    EXPECT_EQ(countOf("c.onEnable"), 1);
    EXPECT_EQ(countOf("c.awake"), 0);  // woke once, long ago
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    auto* go = GameObject::create("o");
    // Switched off before the spy is added, so that addComponent does not wake it. The label is
    // then in place when awake comes, and the entry reads "a.awake".
    go->setActive(false);
    spyOn(go, "a");
    EXPECT_EQ(countOf("a.awake"), 0);
    go->setActive(true);
    // The whole log is compared: nothing was called while the object was inactive, awake comes
    // before onEnable, and start is absent because no frame has run.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    class Destroyer : public Component {
    public:
        GameObject* victim = nullptr;
        bool readAfter = false;
        void update() override {
            if (!victim) return;
            // destroy only schedules the end. The next line reads the name and the active state in
            // the same update, where both must still be intact.
            destroy(victim);
            readAfter = victim->name == "victim" && victim->activeInHierarchy();
            // The object is gone after this frame, so the pointer is dropped and a later update
            // returns early.
            victim = nullptr;
        }
    };
    auto* victim = GameObject::create("victim");
    spyOn(victim, "v");
    // A Ref turns false once its object is destroyed, so it can be asked after the frame, when the
    // raw victim pointer may no longer be followed.
    Ref<GameObject> handle(victim);
    auto* d = GameObject::create("d")->addComponent<Destroyer>();
    d->victim = victim;
    rt.frame(1.0f / 60);
    EXPECT_TRUE(d->readAfter);
    EXPECT_FALSE(handle);
    EXPECT_LT(indexOf("v.onDisable"), indexOf("v.onDestroy"));
}

TEST_F(LifecycleTest, DelayedDestructionUsesScaledTime) {
    auto* go = GameObject::create("o");
    Ref<GameObject> handle(go);
    // 26 frames make 0.433 s, short of the delay, and the 27th brings 27 / 60 = 0.45 s, so the
    // object must go in that very frame.
    destroy(go, 0.45f);
    for (int i = 0; i < 26; ++i) rt.frame(1.0f / 60);  // 0.433 s
    EXPECT_TRUE(handle);
    rt.frame(1.0f / 60);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DisabledComponentsStillReceiveCollisions) {
    class Hit : public Component {
    public:
        int hits = 0;
        void onCollisionEnter(const Collision&) override { ++hits; }
    };
    auto* go = GameObject::create("o");
    auto* h = go->addComponent<Hit>();
    h->setEnabled(false);
    // The enabled flag does not hold collisions back, so the count goes to 1. An inactive object
    // does, so the second send below leaves it at 1.
    go->sendCollisionEnter(Collision{});
    EXPECT_EQ(h->hits, 1);
    go->setActive(false);
    go->sendCollisionEnter(Collision{});
    EXPECT_EQ(h->hits, 1);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
    class Holder : public Component {
    public:
        int value = 0;
        ObjectRef inside, outside;
    };
    // Registered locally: instantiate copies registered fields only.
    static bool registered = registerComponent<Holder>("HolderForInstantiate", [](TypeBuilder<Holder>& t) {
        t.field("value", &Holder::value);
        t.field("inside", &Holder::inside);
        t.field("outside", &Holder::outside);
    });
    // The static is set on the first run of this test, so repeating the test in one process does
    // not register the name a second time.
    ASSERT_TRUE(registered);
    auto* other = GameObject::create("other");
    auto* tmpl = GameObject::create("car");
    tmpl->setTag("Player");
    auto* wheel = GameObject::create("wheel", tmpl);
    wheel->transform().setLocalPosition({1, 0, 2});
    auto* h = tmpl->addComponent<Holder>();
    h->value = 7;
    // inside points into the template's own subtree and must lead to the copy's wheel. outside
    // points elsewhere and must keep its target.
    h->inside = wheel;
    h->outside = other;
    GameObject* copy = instantiate(*tmpl, {10, 0, 0}, Quat::euler(0, 90, 0));
    auto* hc = copy->getComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->value, 7);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(hc->outside.get(), other);
    // Asserted rather than expected, because the lines below dereference it.
    ASSERT_TRUE(hc->inside);
    EXPECT_NE(hc->inside.get(), wheel);
    EXPECT_EQ(hc->inside->transform().parent(), &copy->transform());
    Vec3 p = hc->inside->transform().position();
    // A turn of 90 degrees about y takes the wheel's local (1, 0, 2) to (2, 0, -1). Added to the
    // copy's position (10, 0, 0), this gives x = 12 and z = -1.
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
}

TEST_F(LifecycleTest, TemplatesNeverWakeStayOutOfSightAndCloneIntoLiveObjects) {
    std::vector<BuildEntry> list;
    list.push_back({"a", [] { return std::make_unique<FunctionSceneSource>([](Scene&) {}); }});
    list.push_back({"b", [] { return std::make_unique<FunctionSceneSource>([](Scene&) {}); }});
    // Two empty scenes: the first holds the template, the second gives loadScene(1) below
    // something to switch to.
    SceneManager::setBuildList(std::move(list));
    ASSERT_TRUE(rt.loadSceneNow(0));
    GameObject* tmpl = GameObject::createTemplate("Spark");
    tmpl->setTag("Effect");
    // Nothing marks the child itself: being created under a template makes it part of one.
    GameObject* glow = GameObject::create("Glow", tmpl);
    GameObject* smoke = GameObject::create("Smoke", tmpl);
    smoke->setActive(false);
    spyOn(tmpl, "tmpl");
    spyOn(smoke, "smoke");
    EXPECT_TRUE(glow->isTemplate());
    EXPECT_FALSE(tmpl->activeInHierarchy());
    // Even the searches that include inactive objects must pass over a template, so being hidden
    // is more than being inactive.
    EXPECT_EQ(findIncludingInactive("Spark"), nullptr);
    EXPECT_EQ(findWithTag("Effect"), nullptr);
    EXPECT_EQ(findObjectOfType<Spy>(true), nullptr);
    // Lists the root alone, not Glow or Smoke beneath it.
    EXPECT_EQ(SceneManager::activeScene().templateObjects(), std::vector<GameObject*>{tmpl});

    GameObject* copy = instantiate(*tmpl, {1, 2, 3}, Quat::identity());
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->tag(), "Effect");
    EXPECT_EQ(findWithTag("Effect"), copy);
    // An inactive part of the template stays inactive in the copy.
    EXPECT_TRUE(findIncludingInactive("Spark(Clone)/Glow")->activeSelf());
    EXPECT_FALSE(findIncludingInactive("Spark(Clone)/Smoke")->activeSelf());
    // Only the copy's root woke (labels are not copied fields): the template never did, nor the inactive part.
    EXPECT_EQ(g_calls, (std::vector<std::string>{".awake", ".onEnable"}));

    SceneManager::loadScene(1);
    rt.frame(1.0f / 60);
    EXPECT_TRUE(SceneManager::activeScene().templateObjects().empty());
    // Both spies of the copy have empty labels, so a count of 1 means the root's alone: the spy on
    // the inactive Smoke never woke and gets no onDestroy. The template's spies never woke either.
    EXPECT_EQ(countOf(".onDestroy"), 1);
    EXPECT_EQ(countOf("tmpl.onDestroy"), 0);
}

TEST_F(LifecycleTest, FindsByPathTagAndType) {
    auto* canvas = GameObject::create("HudCanvas");
    auto* tire = GameObject::create("DriftTire", canvas);
    auto* text = GameObject::create("DriftText", tire);
    text->setTag("Label");
    spyOn(text, "t");
    EXPECT_EQ(find("HudCanvas/DriftTire/DriftText"), text);
    EXPECT_EQ(findWithTag("Label"), text);
    EXPECT_NE(findObjectOfType<Spy>(), nullptr);
    // The text's own flag is untouched, but its parent is now off, so the plain searches by path,
    // tag and type all miss it while findIncludingInactive still returns it.
    tire->setActive(false);
    EXPECT_EQ(find("HudCanvas/DriftTire/DriftText"), nullptr);
    EXPECT_EQ(findIncludingInactive("HudCanvas/DriftTire/DriftText"), text);
    EXPECT_EQ(findWithTag("Label"), nullptr);
    EXPECT_EQ(findObjectOfType<Spy>(), nullptr);
}

// A class tree for the typed getters: an interface beside Component, a base
// and its subclass, and a stranger.
struct Damageable {
    virtual ~Damageable() = default;
};
class Vehicle : public Component {};
// With two bases, the Damageable part need not share the Component part's address. The getters
// must return the adjusted pointer, which the static_cast comparisons below check.
class PoliceCar : public Vehicle, public Damageable {};
class Crate : public Component, public Damageable {};
class Lamp : public Component {};

TEST_F(LifecycleTest, TypedGettersFollowTheClassTreeHoweverOftenAndInWhateverOrderAsked) {
    auto* car = GameObject::create("Car");
    auto* police = car->addComponent<PoliceCar>();
    auto* crateObject = GameObject::create("Crate");
    auto* crate = crateObject->addComponent<Crate>();
    auto* lamp = GameObject::create("Lamp");
    lamp->addComponent<Lamp>();
    // The same questions are put three times, misses mixed with hits, so an answer remembered from
    // one object or round must not spoil a later one: Vehicle is first asked of the crate, which
    // has none, and then of the car.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(crateObject->getComponent<Vehicle>(), nullptr);
        EXPECT_EQ(crateObject->getComponent<Damageable>(), static_cast<Damageable*>(crate));
        EXPECT_EQ(lamp->getComponent<Damageable>(), nullptr);
        EXPECT_EQ(lamp->getComponent<PoliceCar>(), nullptr);
        EXPECT_EQ(car->getComponent<Vehicle>(), police);
        EXPECT_EQ(car->getComponent<Damageable>(), static_cast<Damageable*>(police));
        EXPECT_EQ(car->getComponents<Lamp>().size(), 0u);
        EXPECT_EQ(findObjectsOfType<Damageable>().size(), 2u);
        EXPECT_EQ(findObjectsOfType<Vehicle>(), std::vector<Vehicle*>{police});
        EXPECT_EQ(findObjectOfType<Lamp>(), lamp->getComponent<Lamp>());
    }
    // A type asked for once while absent is found once it is there.
    EXPECT_EQ(lamp->getComponent<Crate>(), nullptr);
    // The lookup just above found no Crate here. That miss must not stick once the component is
    // added.
    auto* second = lamp->addComponent<Crate>();
    EXPECT_EQ(lamp->getComponent<Crate>(), second);
    EXPECT_EQ(findObjectsOfType<Crate>().size(), 2u);
}

TEST_F(LifecycleTest, ASceneLoadKeepsOnlyPersistentObjects) {
    std::vector<BuildEntry> list;
    list.push_back(
        {"a", [] { return std::make_unique<FunctionSceneSource>([](Scene&) { GameObject::create("fromA"); }); }});
    list.push_back(
        {"b", [] { return std::make_unique<FunctionSceneSource>([](Scene&) { GameObject::create("fromB"); }); }});
    SceneManager::setBuildList(std::move(list));
    ASSERT_TRUE(rt.loadSceneNow(0));
    auto* keep = GameObject::create("keeper");
    dontDestroyOnLoad(keep);
    SceneManager::loadScene(1);
    EXPECT_NE(find("fromA"), nullptr);  // takes effect in the next frame
    rt.frame(1.0f / 60);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
    EXPECT_EQ(find("fromA"), nullptr);
    EXPECT_NE(find("fromB"), nullptr);
    // The same pointer as before: the object is carried over the load, not rebuilt.
    EXPECT_EQ(find("keeper"), keep);
}

TEST_F(LifecycleTest, AnObjectKeptFromItsAwakeLeavesNoNeighbourAsleep) {
    // The service leaves the scene in the middle of the waking. In a walk by index, its removal
    // would move "after" into the place already visited and skip it. The expected list also shows
    // that each object gets awake and onEnable together, before the next one wakes.
    rt.loadSceneNow("s", [](Scene&) {
        spyOn(GameObject::create("before"), "before");
        GameObject::create("service")->addComponent<Keeper>();
        spyOn(GameObject::create("after"), "after");
    });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"before.awake", "before.onEnable", "keeper.awake", "after.awake",
                                                 "after.onEnable"}));
    EXPECT_EQ(find("service")->scene(), &rt.persistentScene());
}

TEST_F(LifecycleTest, BackgroundLoadReportsDoneAfterTheSwitch) {
    std::vector<BuildEntry> list;
    list.push_back({"a", [] { return std::make_unique<FunctionSceneSource>([](Scene&) {}); }});
    list.push_back(
        {"b", [] { return std::make_unique<FunctionSceneSource>([](Scene&) { GameObject::create("fromB"); }); }});
    SceneManager::setBuildList(std::move(list));
    ASSERT_TRUE(rt.loadSceneNow(0));
    EXPECT_EQ(SceneManager::backgroundLoad(), nullptr);
    AsyncLoad* load = SceneManager::loadSceneAsync(1);
    EXPECT_EQ(SceneManager::backgroundLoad(), load);  // what a loading screen shows
    EXPECT_EQ(load->serial(), 1);
    // The loader thread needs real time, however fast the frames run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a load that never finishes into a failed check instead of a hang, and the
    // short sleep leaves the loader thread time to run.
    while (!load->isDone() && std::chrono::steady_clock::now() < deadline) {
        rt.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(find("fromB"), nullptr);
    SceneManager::loadScene(7);  // no such scene: logged, nothing changes
    rt.frame(1.0f / 60);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
    // The second background load gets 2: neither loadSceneNow(0) nor the refused loadScene(7) used
    // up a number.
    EXPECT_EQ(SceneManager::loadSceneAsync(0)->serial(), 2);  // a later load is told apart
}

// A scene whose preparation takes `ms` of real time on the loader thread.
class TimedSource : public FunctionSceneSource {
public:
    explicit TimedSource(int ms) : FunctionSceneSource([](Scene&) { GameObject::create("loaded"); }), ms_(ms) {}
    // The wait sits here and not in the scene function, so it delays the loader thread and not the
    // frame that builds the scene.
    bool prepare(std::string&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms_));
        return true;
    }

private:
    int ms_;
};

// Not a LifecycleTest, since backgroundLoadFrames has to be in the config a Runtime is built with.
// Each pass makes its own runtime, which ends before the next one begins.
TEST(BackgroundLoadByFrames, SwitchesAtTheSameFrameHoweverLongTheLoaderTakes) {
    // A loader much slower than the frames, and one done before the first frame.
    for (int ms : {150, 0}) {
        RuntimeConfig config;
        config.backgroundLoadFrames = 5;
        Runtime rt(config);
        std::vector<BuildEntry> list;
        list.push_back({"a", [] { return std::make_unique<FunctionSceneSource>([](Scene&) {}); }});
        list.push_back({"b", [ms] { return std::make_unique<TimedSource>(ms); }});
        SceneManager::setBuildList(std::move(list));
        ASSERT_TRUE(rt.loadSceneNow(0));
        AsyncLoad* load = SceneManager::loadSceneAsync(1);
        // Lets the instant loader finish before the first frame, to show that being ready early
        // does not bring the switch forward.
        if (ms == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int f = 1; f < 5; ++f) {
            rt.frame(1.0f / 60);
            EXPECT_FALSE(load->isDone()) << ms << " ms, frame " << f;
            EXPECT_EQ(SceneManager::activeBuildIndex(), 0) << ms << " ms, frame " << f;
            // Progress follows the frame count and not the loader: 0.05, 0.10, 0.15 and 0.20 after
            // frames 1 to 4, the same for both loaders.
            EXPECT_FLOAT_EQ(load->progress(), 0.05f * static_cast<float>(f));
        }
        // The fifth frame must end with the switch made. With the 150 ms loader, the quick frames
        // before it are over long before the scene is ready, so this call has to wait for it.
        rt.frame(1.0f / 60);
        EXPECT_TRUE(load->isDone()) << ms << " ms";
        EXPECT_EQ(SceneManager::activeBuildIndex(), 1) << ms << " ms";
        EXPECT_NE(find("loaded"), nullptr);
    }
}

}  // namespace

namespace {

// A component that looks for a later object of its scene while it wakes.
class EarlyFinder : public Component {
public:
    bool foundLater = false;
    // Searches by path and by type, since both must reach objects that have not woken yet.
    void awake() override { foundLater = find("later") != nullptr && findObjectOfType<Spy>() != nullptr; }
};

TEST_F(LifecycleTest, WakingObjectsSeeTheWholeSceneAndSwitchLaterObjectsOffBeforeTheyWake) {
    class Switcher : public Component {
    public:
        void awake() override {
            if (GameObject* t = findIncludingInactive("track")) t->setActive(false);
        }
    };
    EarlyFinder* finder = nullptr;
    rt.loadSceneNow("s", [&](Scene&) {
        // Creation order matters here: the finder wakes before "later", and the switcher before
        // "track", so each acts on an object whose turn has not come.
        finder = GameObject::create("first")->addComponent<EarlyFinder>();
        GameObject::create("switcher")->addComponent<Switcher>();
        spyOn(GameObject::create("track"), "track");
        spyOn(GameObject::create("later"), "later");
    });
    EXPECT_TRUE(finder->foundLater);
    // Switched off before its turn, so the load must check the active state when it reaches an
    // object and not when it starts.
    EXPECT_EQ(countOf("track.awake"), 0);
    EXPECT_EQ(countOf("later.awake"), 1);
}

}  // namespace

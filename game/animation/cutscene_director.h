#pragma once
// What the four intro cutscenes share: a fixed run of camera shots styled as
// surveillance footage (camera labels, a blinking recording label), a skip
// button shown after a few seconds, then a loading screen with flashing police
// lights and the load of a fixed build index. Each cutscene is a subclass that
// names its shots and labels and gives its timeline.

#include <span>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace game {

struct CutsceneTimeline {
    float delaySkip;      // the skip button appears
    float play2;          // the second shot
    float play3;          // the third shot; below 0 for two-shot cutscenes
    float end;            // the end step (Sound)
    float loadDelay;      // from the end step to the load
    int buildIndex;       // the scene loaded at the end
    bool hideShotsAtEnd;  // the end step switches the shots off too
};

class CutsceneDirector : public engine::Component {
public:
    engine::ObjectRef SoundOff;
    engine::ObjectRef CCTVImage;
    engine::ObjectRef Loading;
    engine::ObjectRef LightBlue, RedBlue;
    int Counter = 3;  // 0 blue phase, 1 red phase, anything else dark
    engine::ObjectRef RecText;
    int RecCounter = 0;  // 0 shown, 1 hidden
    bool TextBool = true;
    bool skipBool = false;
    engine::ObjectRef SkipButton;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void DelaySkip();
    void AnimationPlay2();
    void Sound();
    void LaodLevel();
    void CounterRed();
    void CounterBlue();
    void RecCallOff();
    void RecCallOn();
    void SkipClick();

    const CutsceneTimeline& timeline() const { return timeline_; }

protected:
    explicit CutsceneDirector(const CutsceneTimeline& timeline) : timeline_(timeline) {}
    // The shot objects and their camera labels, in order (same length).
    virtual std::span<engine::ObjectRef* const> shots() = 0;
    virtual std::span<engine::ObjectRef* const> labels() = 0;
    // Shows shot `n` alone, unless the player has skipped.
    void switchToShot(size_t n);

private:
    void showOnly(size_t n);
    CutsceneTimeline timeline_;
    bool reportedMissingScene_ = false;
};

// Registers the fields that follow the shots (SoundOff .. Loading).
template <class T>
void registerCutsceneEnding(engine::TypeBuilder<T>& t) {
    t.field("SoundOff", &CutsceneDirector::SoundOff);
    t.field("CCTVImage", &CutsceneDirector::CCTVImage);
    t.field("Loading", &CutsceneDirector::Loading);
}

// Registers the fields that follow the labels (LightBlue .. SkipButton) and the
// named steps every cutscene has.
template <class T>
void registerCutsceneLightsAndSteps(engine::TypeBuilder<T>& t) {
    t.field("LightBlue", &CutsceneDirector::LightBlue);
    t.field("RedBlue", &CutsceneDirector::RedBlue);
    t.field("Counter", &CutsceneDirector::Counter);
    t.field("RecText", &CutsceneDirector::RecText);
    t.field("RecCounter", &CutsceneDirector::RecCounter);
    t.field("TextBool", &CutsceneDirector::TextBool);
    t.field("skipBool", &CutsceneDirector::skipBool);
    t.field("SkipButton", &CutsceneDirector::SkipButton);
    t.method("DelaySkip", &CutsceneDirector::DelaySkip);
    t.method("AnimationPlay2", &CutsceneDirector::AnimationPlay2);
    t.method("Sound", &CutsceneDirector::Sound);
    t.method("LaodLevel", &CutsceneDirector::LaodLevel);
    t.method("CounterRed", &CutsceneDirector::CounterRed);
    t.method("CounterBlue", &CutsceneDirector::CounterBlue);
    t.method("RecCallOff", &CutsceneDirector::RecCallOff);
    t.method("RecCallOn", &CutsceneDirector::RecCallOn);
    t.method("SkipClick", &CutsceneDirector::SkipClick);
}

}  // namespace game

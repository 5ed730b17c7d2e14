#pragma once
// The tutorial pager on each tutorial panel: one page at a time; past the last
// page the game runs again and the panel closes.

#include "engine/core/object.h"

namespace game {

class TUTScriptt : public engine::Component {
public:
    int StatusCounter = 0;
    engine::ObjectRef Step1, Step2, Step3, Step4;

    void update() override;
    void TutorialBtn_Click();
};

}  // namespace game

#pragma once
// The share button (Android only): starts an Android text share with the
// game's title and its store page.

#include <string>

#include "engine/core/object.h"

namespace game {

class ShareAndr : public engine::Component {
public:
    std::string subject;  // empty in the scene: the "ShareSubject" setting
    std::string body;     // empty in the scene: this game's Android store page

    void awake() override;
    void shareText();
};

}  // namespace game

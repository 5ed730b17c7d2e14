#pragma once
// The share button: on Android it starts an Android text share with the
// game's title and its store page; on a desktop it copies them (the store's
// web page) to the clipboard. Whenever the text lands on the clipboard, the
// toast says so.

#include <string>

#include "engine/core/object.h"

namespace game {

class ShareAndr : public engine::Component {
public:
    std::string subject;            // empty in the scene: the "ShareSubject" setting
    std::string body;               // empty in the scene: this game's Android store page
    engine::ObjectRef CopiedToast;  // "Link copied to the clipboard", hides itself

    void awake() override;
    void shareText();

private:
    void startShareIntent();
};

}  // namespace game

#pragma once
// The exit dialog's yes button reaches the return reminders through this: the
// reminder component lives on the start-up scene's services object, which
// stays for the whole run, so the menu finds it by type when the button is
// pressed instead of holding a reference into another scene.

#include "engine/core/object.h"

namespace game {

class ExitReminders : public engine::Component {
public:
    void QuitYes();
};

}  // namespace game

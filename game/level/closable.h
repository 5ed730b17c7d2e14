#pragma once
// A panel with a close button of its own: Close hides the panel's object and
// nothing else (the controls panel, left without changing the scheme).

#include "engine/core/object.h"

namespace game {

class Closable : public engine::Component {
public:
    void Close();
};

}  // namespace game

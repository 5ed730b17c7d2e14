#pragma once
// The privacy consent dialog: shown at every start of its scene until the player agrees once.

#include "engine/core/object.h"

namespace game {

class PrivacyPolicy : public engine::Component {
public:
    engine::ObjectRef privacyPolicyDialogue;

    void start() override;
    void AgreeBtnClicked();
    void ShowPrivacyClicked();
};

}  // namespace game

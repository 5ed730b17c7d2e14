#pragma once
// A surface held down with a finger or the mouse: calls handlers by name when
// the press starts and when it ends (the garage's drag area raises and lowers
// the car-view camera through CameraRot's Click1 and click2). A press that is
// cut short by hiding the surface ends too.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace game {

class HoldHandlers : public engine::Component, public engine::PointerHandler {
public:
    // Entry i calls method pressMethods[i] of pressTargets[i]; the same for release.
    std::vector<engine::Ref<engine::Component>> pressTargets;
    std::vector<std::string> pressMethods;
    std::vector<engine::Ref<engine::Component>> releaseTargets;
    std::vector<std::string> releaseMethods;

    bool held() const { return pointer_.has_value(); }

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void onDisable() override;

private:
    void release();
    std::optional<int> pointer_;  // the one pointer that holds it
};

}  // namespace game

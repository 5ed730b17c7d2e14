#pragma once
// A camera renders the scene from its object's pose, looking along the object's
// forward (+z) axis. Cameras render in order of depth (lower first); a higher
// one draws on top (an overlay camera).

#include "engine/core/object.h"

namespace engine {

struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;  // normalised viewport
};

class Camera : public Component {
public:
    enum class Clear { Skybox, SolidColor, DepthOnly, Nothing };

    ~Camera() override;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    Clear clearFlags = Clear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ViewRect viewport;
    int cullingMask = -1;  // layer bits; -1 sees every layer
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units

    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    // Width over height of the camera's part of the screen.
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

}  // namespace engine

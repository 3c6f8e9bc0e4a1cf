#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Bloom.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Nothing };

// Camera stacking: a base camera draws into its target (the screen or its texture), then each overlay
// camera of its stack draws on top, in order, into the same target without clearing its colour. An overlay
// camera draws as part of a stack (left out of every stack, it draws on its own). A base camera's
// post-processing (the glow) covers the whole stack.
enum class CameraRenderType { Base, Overlay };

// An orthographic 2D camera looking down +z. Screen points are pixels with origin bottom-left; viewport
// points are 0..1 over the target; the z of a screen/viewport point is the distance in front of the camera.
class Camera : public Component {
public:
    bool orthographic = true;
    // Half the visible height in world units.
    float orthographicSize = 5.76f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Bit per object layer; objects on a layer whose bit is clear are not drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Cameras draw in order of depth, lowest first.
    float depth = 0;
    // When set the camera draws into it instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    CameraRenderType renderType = CameraRenderType::Base;
    // Of a base camera: the overlay cameras drawn after it, in order.
    std::vector<Ref<Camera>> cameraStack;
    // Of a base camera: the glow over everything its stack drew.
    BloomSettings bloom;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // Draws this camera now, into its target.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Camera>(); }
};

} // namespace engine

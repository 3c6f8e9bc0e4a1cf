#pragma once
#include <memory>
#include <vector>

#include "RyxBase/Core/GameTemplates/Coloring/BrushData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class GameObject;
class PaintManager;
class SpriteRenderer;
class Texture;
namespace ui {
class EventTrigger;
class PointerEventData;
} // namespace ui
} // namespace engine

namespace RyxBase::Core::GameTemplates::Coloring {

struct PixelPosition {
    int x = 0;
    int y = 0;
};

// Turns a picture of separate part sprites into a colouring surface: each part is painted only inside
// its own shape, with a free brush under the finger or with a bucket fill that grows from the tap until
// it covers the part.
class ColoringSprite : public engine::Component {
public:
    bool InitializeOnStart = true;
    std::shared_ptr<engine::Texture> BorderTexture;
    // Derive the fill duration from FillSpeed (brush-size units per second).
    bool UseSpeed = false;
    float FillSpeed = 1;
    // Seconds a bucket fill takes when UseSpeed is off.
    float FillDuration = 1;
    BrushData CurrentBrushData;
    engine::BindableEvent<engine::PaintManager*> OnPointerDown;
    engine::BindableEvent<engine::PaintManager*> OnPointerUp;
    engine::BindableEvent<> OnLoadingComplete;

    std::vector<engine::Ref<engine::SpriteRenderer>> parts;
    engine::Ref<engine::SpriteRenderer> border;

    static constexpr const char* MaskTex = "_MaskTex";

    bool IsBucketColoring() const { return _isBucketColoring; }
    // In bucket mode only this component paints: the painting layer's own pointer input is off.
    void SetIsBucketColoring(bool value);
    bool IsBGFinished() const { return isBGFinished; }
    void SetIsBGFinished(bool value) { isBGFinished = value; }
    bool Loading() const { return loading_; }
    bool Loaded() const { return loaded_; }
    const std::vector<engine::Ref<engine::PaintManager>>& paintManagers() const { return _paintManagerReferences; }
    // Parts whose bucket fill is running.
    size_t bucketFillsRunning() const;

    void Initialize();
    // A world point to a pixel of the renderer's sprite; the horizontal scale serves both axes.
    static PixelPosition WorldToTexture(engine::Vec2 worldPosition, const engine::SpriteRenderer& spriteRenderer);

    void Awake() override;
    void Start() override;

private:
    engine::Routine InitializeRoutine();
    engine::Routine BucketFill(engine::Vec2 screenPosition, engine::Ref<engine::SpriteRenderer> spriteRenderer,
                               engine::Ref<engine::PaintManager> paintManager);
    void InitBrush(const BrushData& brushData, engine::PaintManager* paintManager);
    void DrawPoint(engine::Vec2 screenPosition, float size, bool enableRecorderOnComplete, const BrushData& data,
                   engine::PaintManager& manager);
    void PartPointerDown(int part, engine::ui::PointerEventData& e);
    void PartPointerUp(int part);

    bool _isBucketColoring = false;
    bool isBGFinished = false;
    bool loading_ = false;
    bool loaded_ = false;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::SpriteRenderer> ownRenderer_;
    std::vector<engine::Ref<engine::PaintManager>> _paintManagerReferences;
    std::vector<engine::Ref<engine::GameObject>> _bucketFillQueue;
    // Listeners this component put on the parts' triggers, so a second initialisation replaces them.
    struct Wiring {
        engine::Ref<engine::ui::EventTrigger> trigger;
        int down = 0, up = 0;
    };
    std::vector<Wiring> wiring_;
};

} // namespace RyxBase::Core::GameTemplates::Coloring

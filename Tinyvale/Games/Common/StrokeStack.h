#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine
namespace engine::ui {
class Button;
class GraphicRaycaster;
} // namespace engine::ui

namespace Tinyvale::Games::Common {

// The strokes of a finger-drawing game and their editing: strokes on screen and undone ones, undo,
// redo and delete-all, the buttons' states and the tap and delete sounds. A stroke is an object; undo
// hides it, redo shows it again, and it is destroyed only by delete-all or by a new stroke made after
// an undo (which throws the undone strokes away).
class StrokeStack {
public:
    StrokeStack() = default;
    StrokeStack(const StrokeStack&) = delete;
    StrokeStack& operator=(const StrokeStack&) = delete;

    // Binds the three buttons to Undo, Redo and DeleteAll and sets their states. Any may be missing.
    void Bind(engine::Ref<engine::ui::Button> undo, engine::Ref<engine::ui::Button> redo,
              engine::Ref<engine::ui::Button> deleteAll, std::shared_ptr<engine::AudioClip> tapClip,
              std::shared_ptr<engine::AudioClip> deleteClip);

    // A new stroke on top; the undone strokes go, with the delete sound.
    void Push(engine::GameObject* stroke);
    void Undo();
    void Redo();
    // Both stacks go with one delete sound.
    void DeleteAll();
    void UpdateButtons();
    void PlayTap() const;
    void PlayDelete() const;

    // Oldest first; the newest stroke and the most recently undone one are at the back.
    const std::vector<engine::Ref<engine::GameObject>>& drawn() const { return drawn_; }
    const std::vector<engine::Ref<engine::GameObject>>& undone() const { return undone_; }

private:
    static void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& stack);

    engine::Ref<engine::ui::Button> undo_, redo_, delete_;
    std::shared_ptr<engine::AudioClip> tapClip_, deleteClip_;
    std::vector<engine::Ref<engine::GameObject>> drawn_, undone_;
};

// Whether a press at this screen point lands on a UI graphic of the raycaster's canvas (a button, a
// colour, a panel), so that it works that control and draws nothing. No raycaster: nothing is hit.
bool IsOverUi(engine::ui::GraphicRaycaster* raycaster, engine::Vec2 screenPoint);

} // namespace Tinyvale::Games::Common

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Motion.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a TweenAnimation animates on its own object.
enum class TweenRecipe {
    Move,        // world position to endValue
    LocalMove,   // local position to endValue
    Scale,       // local scale to endValue
    Rotate,      // world euler angles to endValue
    LocalRotate, // local euler angles to endValue
    Fade,        // alpha to endAlpha: sprite renderer, UI graphic or canvas group, whichever is there
    Color,       // colour to endColor: sprite renderer or UI graphic
    AnchorPos,   // a UI rect's anchored position to endValue's x and y
    Path,        // through `waypoints`, starting on the first (as WaypointPath flies)
};

// A tween set up in a template and played on its own object: by the object itself (autoPlay), by
// code holding it, or by id from anywhere (TweenAnimation::PlayById("Hay0")). The tween is built once,
// on the first frame or on the first control call, and kept alive so it can be paused, resumed,
// rewound and restarted. Several animations on one object may share an id; the id calls reach all.
class TweenAnimation : public Component {
public:
    // Template data.
    TweenRecipe recipe = TweenRecipe::Move;
    std::string id;
    Vec3 endValue{};
    float endAlpha = 0;
    engine::Color endColor = engine::Color::White();
    std::vector<Vec3> waypoints; // Path: world points; the first is the start
    PathType pathType = PathType::CatmullRom;
    RotateMode rotateMode = RotateMode::Fast;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float easeOvershoot = kEaseDefaultParam;
    int loops = 1; // -1: without end
    LoopType loopType = LoopType::Restart;
    bool relative = false;      // endValue counts from where the object is when the tween starts
    bool isFrom = false;        // runs from endValue back to where the object is
    bool autoPlay = true;       // plays from the first frame; otherwise waits for a Play
    bool ignoreTimeScale = false;
    bool hasOnComplete = true;  // onComplete is raised only when set

    BindableEvent<> onStart;
    BindableEvent<> onStepComplete; // end of each loop
    BindableEvent<> onComplete;     // end of the last loop

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Plays on from where it is; a finished animation starts again from the start.
    void Play();
    void Pause();
    void Resume() { Play(); }
    void TogglePause();
    // From the start again, playing (the delay is waited again).
    void Restart();
    // Back to the start, paused.
    void Rewind();
    // Straight to the end (raises onComplete); no effect on endless loops.
    void Complete();
    // Stops for good; a later control call builds it anew.
    void Kill();

    // Changing the id after the tween is built also renames the tween.
    void SetId(std::string newId);
    bool IsPlaying() const { return tween_.IsPlaying(); }
    bool IsComplete() const { return tween_.IsComplete(); }
    float Elapsed() const { return tween_.Elapsed(); }
    const Tween& tween() const { return tween_; }

    // Control by id of every live animation with that id, in the current engine. They answer how many
    // animations they reached.
    static int PlayById(const std::string& id);
    static int PauseById(const std::string& id);
    static int ResumeById(const std::string& id) { return PlayById(id); }
    static int RestartById(const std::string& id);
    static int RewindById(const std::string& id);
    static int CompleteById(const std::string& id);
    static std::vector<TweenAnimation*> FindById(const std::string& id);

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<TweenAnimation>(); }

private:
    void Build();
    Tween MakeRecipeTween();
    Tween tween_;
};

} // namespace engine

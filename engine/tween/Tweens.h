#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

// Tweens of any value through a getter and a setter. Bind them to their owner with SetTarget, so
// they die with it: To(get, set, 1.f, 0.3f).SetTarget(this).
namespace Tweens {
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);

// A tween that only waits (and runs its callbacks): a delayed call.
Tween DelayedCall(float seconds, std::function<void()> callback);

// Control of the current engine's tweens. Members of sequences are reached through their sequence.
// They return how many tweens they killed.
int Kill(const Object* target, bool complete = false);
int Kill(int id, bool complete = false);
int Kill(const std::string& id, bool complete = false);
inline int Kill(const char* id, bool complete = false) { return Kill(std::string(id ? id : ""), complete); }
int KillAll(bool complete = false);
// Paused tweens count unless onlyPlaying.
bool IsTweening(const Object* target, bool onlyPlaying = false);
int TotalPlaying();
int TotalActive();

// Defaults for tweens made from now on in this engine (OutQuad, auto-kill on).
void SetDefaultEase(Ease ease);
Ease DefaultEase();
void SetDefaultAutoKill(bool autoKill);
} // namespace Tweens

// Colour and alpha through accessors; renderers wrap these for their own colour.
Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
Tween DoFade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha, float duration);
// Types `text` into the setter character by character (UTF-8 aware) over the duration, from empty.
// Linear unless another ease is set.
Tween DoText(std::function<void(const std::string&)> setter, std::string text, float duration);

} // namespace engine

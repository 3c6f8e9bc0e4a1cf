/*
 * Runs a join-the-dots game in which a manager shows one picture at a time and each picture leads
 * through its dots in order. Popping a dot shows its line and makes the next dot tappable; the
 * last one hides the lines and brings out the final balloon. Popping that balloon, its rope end
 * touching the sky edge, or an arrow button asks the manager for a step. The manager slides the
 * old picture away, then destroys it and builds the next, and drops requests that arrive during
 * the slide.
 */
#include "Tinyvale/Games/Floatsy2/DotConnect/JoinTheDots.h"

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::Floatsy2::DotConnect::Scripts {

using Common::Scripts::TrueRandomGenerator;
using Common::Scripts::TutorialMode;
using Common::Scripts::TutorialPrefsHandler;
using Common::Scripts::VictoryAnimationHandler;

// ---- balloons ----

void BalloonTapHandler::Pop() {
    // A popped balloon is inactive, so a second call ends here without another event, burst or
    // sound.
    if (!gameObject()->activeInHierarchy()) return;
    // Listeners run while the balloon is still active and may destroy it, so the reference is
    // tested before members are touched again.
    engine::Ref<BalloonTapHandler> self(this);
    OnPop.Invoke();
    if (!self) return;
    if (auto* burst = engine::Instantiate(popEffectTemplate)) {
        burst->transform()->SetPosition(transform()->position());
        burst->transform()->SetRotation(engine::Quat::Identity());
        // The burst has no parent, so its size comes from the balloon's local scale alone: local
        // scale 1 and factor 2.4 give 2.4, whatever the scale of the picture around it.
        engine::Vec3 s = transform()->localScale() * popEffectScaleFactor;
        burst->transform()->SetLocalScale(s);
        if (auto* tint = burst->GetComponent<ParticleColorHandler>()) tint->SetColor(popEffectColor);
        engine::Destroy(burst, 3);
    }
    if (auto* app = PluginManager::Instance())
        for (const auto& clip : popEffectAudios)
            if (clip) app->PlaySound(clip);
    // Gone at once, so it cannot be popped twice.
    gameObject()->SetActive(false);
}

// Puts the dot into its waiting state: half transparent, collider off so presses miss it, line
// hidden. Call it once per dot, since each call adds another OnPop listener and a second one would
// move the picture on twice for one pop.
void DotBalloonHandler::Initialize(const BalloonData& balloonData, engine::GameObject* line) {
    currentObject = engine::Ref<JoinTheDotsObject>(gameObject()->GetComponentInParent<JoinTheDotsObject>(true));
    if (!_collider2D) _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    if (_collider2D) _collider2D->SetEnabled(false);
    if (auto* r = balloonSpriteRenderer.get()) {
        if (balloonData.sprite) r->sprite = balloonData.sprite;
        r->color.a = 0.5f;
    }
    popEffectColor = balloonData.color;
    lineSpriteRenderer = engine::Ref<engine::GameObject>(line);
    if (line) line->SetActive(false);
    engine::Ref<DotBalloonHandler> self(this);
    OnPop += [self] {
        if (!self) return;
        // The line is shown before the picture moves on. After the last dot the picture hides all
        // its lines, and the reverse order would leave this one visible.
        if (auto* l = self->lineSpriteRenderer.get()) l->SetActive(true);
        if (auto* picture = self->currentObject.get()) picture->SetNextBalloonActive();
    };
}

// Undoes the waiting state set by Initialize and moves the tap hint to this dot. It is called for
// one dot at a time, which keeps the popping order.
void DotBalloonHandler::SetPopActive() {
    if (auto* r = balloonSpriteRenderer.get()) r->color.a = 1;
    if (_collider2D) _collider2D->SetEnabled(true);
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->SetMode(TutorialMode::Tap, transform());
}

bool DotBalloonHandler::tappable() const { return _collider2D && _collider2D->enabled() && gameObject()->activeInHierarchy(); }

// Uses the base class's event, so the celebration and the step to the next picture start before
// the burst and before the balloon disappears. The step is dropped if a slide is already running.
void FinalBalloonHandler::Start() {
    popEffectColor = _popEffectColor;
    OnPop += [] {
        if (auto* victory = VictoryAnimationHandler::Instance()) victory->VictoryAnim();
        if (auto* manager = JoinTheDotsManager::Instance()) manager->OnNextClick();
    };
}

// ---- a picture ----

void JoinTheDotsObject::Initialize(const BalloonData& balloonData) {
    // The size has to be saved before it is zeroed, because Entry grows the picture back to this
    // value.
    _scale = transform()->localScale();
    transform()->SetLocalScale({0, 0, 0});
    // Dots and lines are paired by index. A dot beyond the end of the lines gets null and pops
    // without showing one.
    for (size_t k = 0; k < dotBalloons.size(); ++k)
        if (auto* dot = dotBalloons[k].get()) dot->Initialize(balloonData, k < lines.size() ? lines[k].get() : nullptr);
    StartCoroutine(Entry());
}

// Waits 1 s, grows the picture over 0.5 s, then starts the play. Dots keep their colliders off
// until then, so presses during the entry do nothing.
engine::Routine JoinTheDotsObject::Entry() {
    co_await engine::WaitForSeconds(1);
    _entered = false;
    engine::DoScale(transform(), _scale, 0.5f).SetTarget(transform()).OnComplete([this] { _entered = true; });
    co_await engine::WaitUntil([this] { return _entered; });
    if (dotBalloons.empty()) co_return;
    // The first dot is enabled and then popped by code, which shows its line and enables the
    // second. With five dots the player pops four.
    if (auto* first = dotBalloons[0].get()) first->SetPopActive();
    if (currentDotBalloon < static_cast<int>(dotBalloons.size()))
        if (auto* dot = dotBalloons[currentDotBalloon].get()) dot->Pop();
}

// Runs from a dot's OnPop. With four dots, the pops at index 0, 1 and 2 move on to 1, 2 and 3; the
// pop at 3 falls through to the ending, and the index stays on the last dot.
void JoinTheDotsObject::SetNextBalloonActive() {
    if (currentDotBalloon + 1 < static_cast<int>(dotBalloons.size())) {
        ++currentDotBalloon;
        if (auto* dot = dotBalloons[currentDotBalloon].get()) dot->SetPopActive();
        return;
    }
    _finished = true;
    if (auto* fb = finalBalloon.get()) fb->SetActive(true);
    for (auto& line : lines)
        if (line) line->SetActive(false);
    if (auto* hint = TutorialPrefsHandler::Instance(); hint && finalBalloon) hint->SetMode(TutorialMode::TapTemplate, finalBalloon->transform());
    if (auto* victory = VictoryAnimationHandler::Instance()) victory->VictoryAnim();
    engine::Log::Info("JoinTheDots: a picture is joined");
}

void RopeEndConnectTheDots::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only the edge of the sky lets the balloon go, and only the rope of the picture on show: a rope
    // sliding out with an old picture, or brushing a dot, is no step.
    if (!other || other->gameObject()->tag != kSkyTag) return;
    auto* manager = JoinTheDotsManager::Instance();
    auto* picture = gameObject()->GetComponentInParent<JoinTheDotsObject>(true);
    // A rope without a picture above it is let through. The comparison holds during the slide too,
    // as the outgoing picture remains the current one until it is replaced; such a request is
    // dropped in Step.
    if (manager && (!picture || manager->currentGame.get() != picture->gameObject())) return;
    if (manager) manager->OnNextClick();
    // The balloon is hidden even when the step request was dropped.
    if (auto* b = balloon.get()) b->SetActive(false);
}

// ---- the manager ----

JoinTheDotsManager::JoinTheDotsManager() = default;
// Defined here because the header only declares TrueRandomGenerator, and the unique_ptr needs the
// complete type to delete it.
JoinTheDotsManager::~JoinTheDotsManager() = default;

// Wraps the unbounded step counter into the template list in both directions. With five pictures,
// 7 gives 2, and -1 gives -1 + 5 = 4, because % keeps the sign in C++. An empty list gives 0,
// which GenerateGame then rejects.
int JoinTheDotsManager::PictureIndex() const {
    const int n = static_cast<int>(_objectTemplates.size());
    if (n == 0) return 0;
    return ((_currentIndex % n) + n) % n;
}

void JoinTheDotsManager::StartGame() {
    // The first frame and the reveal both ask; building twice would show the first picture twice.
    if (_started) return;
    _started = true;
    // Has to exist before GenerateGame, which draws a style from it. Its range is fixed here, so
    // the styles must be filled in before the start.
    randomDotBalloonDataGenerator = std::make_unique<TrueRandomGenerator>(static_cast<int>(dotBalloonsData.size()));
    GenerateGame(PictureIndex(), SlideDirection::None, [this] { SetButtonsInteractable(true); });
    engine::Ref<JoinTheDotsManager> self(this);
    if (auto* b = nextButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] { if (self) self->OnNextClick(); });
    }
    if (auto* b = previousButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] { if (self) self->OnPreviousClick(); });
    }
}

void JoinTheDotsManager::SetButtonsInteractable(bool value) {
    if (auto* b = nextButton.get()) b->SetInteractable(value);
    if (auto* b = previousButton.get()) b->SetInteractable(value);
}

// Replaces the current picture. The old one goes first, so a bad index or a failed template leaves
// none on show. Those early exits also skip OnComplete.
void JoinTheDotsManager::GenerateGame(int index, SlideDirection, std::function<void()> OnComplete) {
    if (auto* old = currentGame.get()) engine::Destroy(old);
    currentGame.Reset();
    if (index < 0 || index >= static_cast<int>(_objectTemplates.size())) return;
    auto* go = engine::Instantiate(_objectTemplates[index], gameParent.get());
    if (!go) return;
    currentGame = engine::Ref<engine::GameObject>(go);
    ++_built;
    // If no style can be drawn, the default has no sprite and a white burst, and the dots keep the
    // sprite they were built with.
    BalloonData style;
    if (randomDotBalloonDataGenerator) {
        int i = randomDotBalloonDataGenerator->GetTrueRandomIndex();
        if (i >= 0 && i < static_cast<int>(dotBalloonsData.size())) style = dotBalloonsData[i];
    }
    if (auto* picture = go->GetComponent<JoinTheDotsObject>()) picture->Initialize(style);
    if (OnComplete) OnComplete();
}

void JoinTheDotsManager::OnNextClick() { Step(+1); }
void JoinTheDotsManager::OnPreviousClick() { Step(-1); }

void JoinTheDotsManager::Step(int delta) {
    // One step at a time: a press, a final pop and a rope end during the slide all start nothing.
    if (_sliding) return;
    _sliding = true;
    SetButtonsInteractable(false);
    // The counter may leave the range of the list; PictureIndex wraps it when the next picture is
    // built.
    _currentIndex += delta;
    if (auto* picture = currentGame.get()) {
        // Next slides the picture to positive x, previous to negative x. With a width of 0 and the
        // default offset of 15 the targets are 15 and -15.
        float x = (_width + slideStartOffset) * (delta > 0 ? 1.f : -1.f);
        engine::DoMoveX(picture->transform(), x, 1.f).SetTarget(picture->transform());
    }
    StartCoroutine(AfterSlide());
}

// The wait equals the slide's 1 s; a shorter one would destroy the picture while it is still
// moving. The buttons are re-enabled here and not through OnComplete, so they come back even if no
// picture could be built.
engine::Routine JoinTheDotsManager::AfterSlide() {
    co_await engine::WaitForSecondsRealtime(1.f);
    _sliding = false;
    GenerateGame(PictureIndex(), SlideDirection::None, nullptr);
    SetButtonsInteractable(true);
}

} // namespace Tinyvale::Games::Floatsy2::DotConnect::Scripts

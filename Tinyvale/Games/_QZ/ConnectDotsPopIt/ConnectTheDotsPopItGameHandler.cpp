/*
 * Cycles through the pictures, keeping one at a time, and plays the sounds and effects for what
 * happens in it. A change starts from a button through BeginChange, or from a finished picture
 * through PictureFinished and readyToSpawn. Both lead to LoadRoutine, which destroys the old
 * picture, slides in the new one and then initializes it. changing_ is the shared lock: it is set
 * before a load is started and cleared by that load's completion callback, so two loads do not
 * overlap.
 */
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItGameHandler.h"

#include "Tinyvale/Games/Common/AppTouch.h"
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"

namespace _QZ::Games::ConnectDotsPopIt::Scripts {

void ConnectTheDotsPopItGameHandler::Start() {
    _audioHandler = engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler>(
        GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>());
    engine::Ref<ConnectTheDotsPopItGameHandler> self(this);
    readyToSpawn.AddListener([self] {
        if (self) self->OnAnimationComplete();
    });
    if (auto* c = canvas.get()) c->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
    // The first load takes the lock as well, so the buttons stay off until picture 0 has arrived.
    changing_ = true;
    buttonChange_ = true;
    StartCoroutine(LoadRoutine(0, SlideDirection::Right, [self] {
        if (!self) return;
        self->changing_ = false;
        self->buttonChange_ = false;
    }));
    if (auto* b = nextButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnNextClick(); });
    }
    if (auto* b = previousButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnPreviousClick(); });
    }
}

void ConnectTheDotsPopItGameHandler::Update() {
    bool popup = false;
    if (auto* loader = GameLoader::Instance(); loader && loader->exitpopup) popup = loader->exitpopup->activeInHierarchy();
    // Off through any change, the automatic advance too: a press then would start a second one.
    bool on = !popup && !changing_;
    for (auto* b : {nextButton.get(), previousButton.get()})
        if (b) b->interactable = on;
}

void ConnectTheDotsPopItGameHandler::Play(const std::shared_ptr<engine::AudioClip>& clip, bool vary) {
    auto* a = _audioHandler.get();
    if (!a) return;
    if (vary) a->PlaySoundWithVariation(clip);
    else a->PlaySound(clip);
}

engine::Routine ConnectTheDotsPopItGameHandler::LoadRoutine(int index, SlideDirection direction, std::function<void()> onComplete) {
    if (_currentGameObject) {
        engine::Destroy(_currentGameObject.get());
        _currentGameObject = {};
        Tinyvale::Games::BlockAppTouch(false);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (popItTemplates.empty()) {
        engine::Log::Warning("connect-the-dots pop-it: no pictures");
        co_return;
    }
    int n = static_cast<int>(popItTemplates.size());
    // The remainder of a negative number is negative or zero in C++, so n is added and the
    // remainder taken again: with 5 pictures, index -1 gives -1, then 4.
    auto* go = engine::Instantiate(popItTemplates[static_cast<size_t>(((index % n) + n) % n)], transform());
    if (!go) co_return;
    engine::Vec3 at = transform()->position();
    at.x += direction == SlideDirection::Right ? -slideStartOffset : slideStartOffset;
    at.y -= kPictureDrop;
    // The picture starts slideStartOffset to one side and kPictureDrop below the handler. The
    // tween moves x alone, so this y is also where it rests.
    go->transform()->SetPosition(at);
    _currentGameObject = engine::Ref<engine::GameObject>(go);
    ++loaded_;
    engine::Log::Info("connect-the-dots pop-it: picture " + std::to_string(((index % n) + n) % n) + " slides in");
    engine::DoMoveX(go->transform(), 0, 1.f);
    co_await engine::WaitForSeconds(1.f);
    // The routine was suspended during the slide and the picture may have been replaced meanwhile,
    // so the pointer is compared with the current one before anything is read through it.
    if (!go || _currentGameObject.get() != go) co_return;
    if (auto* picture = go->GetComponent<ConnectTheDotsPopItObject>()) {
        engine::Ref<ConnectTheDotsPopItGameHandler> self(this);
        auto dotPop = dotPopSound;
        // The five callbacks are matched by position and share one type, so a swap would still
        // compile. In order: a bubble popped, all bubbles popped, all dots joined, a dot popped, a
        // dot joined.
        picture->Initialize(
            [self] {
                if (self) self->Play(self->popSound, true);
            },
            [self] {
                if (!self) return;
                if (!self->popItTemplates.empty() && !self->objectNames.empty()) {
                    // Copied now, because _currentIndex may move on to another picture during the
                    // second before the name is spoken.
                    int i = self->_currentIndex;
                    engine::Tweens::DelayedCall(1.f, [self, i] {
                        if (!self || i < 0 || i >= static_cast<int>(self->objectNames.size())) return;
                        ++self->namesSpoken_;
                        self->Play(self->objectNames[static_cast<size_t>(i)]);
                    }).SetUpdate(true).SetTarget(self.get());
                }
                for (auto* p : {self->starParticle.get(), self->sparkleEndParticle.get()})
                    if (p) p->Play();
                self->Play(self->correctSound);
                self->Play(self->gameCompletedSound);
            },
            [self] {
                if (!self) return;
                self->Play(self->correctSound);
                if (self->starParticle) self->starParticle->Play();
            },
            [self, dotPop] {
                if (self) self->Play(dotPop);
            },
            [self] {
                if (!self) return;
                self->Play(self->dotConnectSound);
                if (self->_isTutorialPlayed && self->_tutorial) self->_tutorial->HideTutorial();
            });
    }
    // The hint is shown once. A picture without one leaves the flag unset, so a later picture can
    // still show its own.
    if (!_isTutorialPlayed)
        if (auto* hint = go->GetComponentInChildren<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>(true)) {
            hint->gameObject()->SetActive(true);
            hint->PlayNextTutorial();
            _tutorial = engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>(hint);
            _isTutorialPlayed = true;
        }
    // Comes last because it releases changing_: the picture is in place and its callbacks are set
    // before another change can start.
    if (onComplete) onComplete();
}

void ConnectTheDotsPopItGameHandler::BeginChange(int step) {
    // One change at a time: a press while a picture is on its way changes nothing.
    if (changing_) return;
    changing_ = true;
    buttonChange_ = true;
    // At least 1, so an empty list does not lead to a remainder by zero. Stepping back from index
    // 0 of 5 gives (-1 + 5) % 5 = 4.
    int n = std::max(1, static_cast<int>(popItTemplates.size()));
    _currentIndex = ((_currentIndex + step) % n + n) % n;
    SlideDirection direction = step > 0 ? SlideDirection::Right : SlideDirection::Left;
    engine::Ref<ConnectTheDotsPopItGameHandler> self(this);
    // The old picture stays up during this second. LoadRoutine then pauses for 0.5 and slides for
    // 1, so the buttons come back about 2.5 seconds after the press.
    engine::Tweens::DelayedCall(1.f, [self, direction] {
        if (!self) return;
        self->StartCoroutine(self->LoadRoutine(self->_currentIndex, direction, [self] {
            if (!self) return;
            self->changing_ = false;
            self->buttonChange_ = false;
        }));
    }).SetUpdate(true).SetTarget(this);
}

void ConnectTheDotsPopItGameHandler::OnNextClick() { BeginChange(+1); }
void ConnectTheDotsPopItGameHandler::OnPreviousClick() { BeginChange(-1); }

void ConnectTheDotsPopItGameHandler::PictureFinished(ConnectTheDotsPopItObject* picture) {
    if (!picture || picture->gameObject() != _currentGameObject.get()) return; // a picture already replaced
    readyToSpawn.Invoke();
}

void ConnectTheDotsPopItGameHandler::OnAnimationComplete() {
    // A button press already has another picture coming, so a finish during that time adds no
    // second step.
    if (changing_) return;
    changing_ = true;
    int n = std::max(1, static_cast<int>(popItTemplates.size()));
    _currentIndex = (_currentIndex + 1) % n;
    engine::Ref<ConnectTheDotsPopItGameHandler> self(this);
    StartCoroutine(LoadRoutine(_currentIndex, SlideDirection::Right, [self] {
        if (self) self->changing_ = false;
    }));
}

} // namespace _QZ::Games::ConnectDotsPopIt::Scripts

/*
 * Runs a connect-the-dots picture from setup to reveal. Start lists the dots, gives them tags and
 * visible copies, and plays a pop-in during which neither pen nor taps respond. After that, a pen
 * hover and a tap on the right dot both lead to OnPenHover, which advances _currentDotIndex, gives
 * the pen the next dot's tag and updates the highlights. That index names the dot to reach next,
 * not the one last reached. Reaching the last dot sets _completed, and GameCompleted follows once
 * the pen's closing move and a short wait are over.
 */
#include "RyxBase/GameTemplates/ConnectTheDots/Scripts/CTDHandler.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::GameTemplates::ConnectTheDots::Scripts {

using GameUtils::Scripts::Container;
using GameUtils::Scripts::Tappable;

namespace {
const engine::Color kReached{0, 1, 0, 1};

template <class T> T* GetOrAdd(engine::GameObject* go) {
    if (auto* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
}

// The visible dot's own renderer (its art's first one when the copy's root draws nothing); the
// number or decorations on it keep their colours.
engine::SpriteRenderer* DotRenderer(engine::Transform* t) {
    if (!t) return nullptr;
    if (auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>()) return r;
    return t->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void TintNow(engine::Transform* t, engine::Color c) {
    if (auto* r = DotRenderer(t)) r->color = c;
}

void TintOver(engine::Transform* t, engine::Color c, float duration) {
    auto* r = DotRenderer(t);
    if (!r) return;
    engine::Ref<engine::SpriteRenderer> ref(r);
    // The tween outlives this call, so both lambdas test the Ref: with the renderer gone, the
    // getter answers white and the setter does nothing.
    engine::DoColor([ref] { return ref ? ref->color : engine::Color::White(); },
                    [ref](engine::Color v) { if (ref) ref->color = v; }, c, duration)
        .SetTarget(r);
}
} // namespace

std::string CTDHandler::DotName(int index) { return "DOT " + std::to_string(index + 1); }

engine::Transform* CTDHandler::DotTransform(int i) const {
    return i >= 0 && i < static_cast<int>(_dotsPositionTransforms.size()) ? _dotsPositionTransforms[static_cast<size_t>(i)].get() : nullptr;
}

// Null has two causes here: an index out of range, or a dot that got no visible copy. The tint and
// pulse helpers accept it.
engine::Transform* CTDHandler::DotRenderTransform(int i) const {
    return i >= 0 && i < static_cast<int>(_dotsRenderTransforms.size()) ? _dotsRenderTransforms[static_cast<size_t>(i)].get() : nullptr;
}

void CTDHandler::Awake() {
    SingletonBehaviour::Awake();
    _currentDotIndex = 1;
    _pen = GetComponentInChildren<CTDPen>(true);
    if (_pen) {
        // The pen begins on index 0, so its first goal is index 1, whose tag is "DOT 2".
        _pen->SetTagToCompare(DotName(1));
        _pen->SetIsDraggable(false);
    }
    if (_finalImage) {
        _finalImage->SetColor(finalImageStartColor);
        _finalImage->SetSortingLayer("Background");
    }
}

// The order of the first three calls matters: the first fills the dot list and adds the tappables,
// the second fills the visible copies into a list sized by the first, and the third hooks
// listeners to those tappables.
void CTDHandler::Start() {
    InitializeDots();
    AddRenderDots();
    AddTappingCallbacks();
    int n = _dotsCount;
    if (!_pen || n < 2) {
        engine::Log::Warning("Connect the dots needs a pen and at least two dots");
        return;
    }

    _pen->transform()->SetPosition(DotTransform(0)->position());
    // The last dot's position goes in before the first one's, so the closing side is there from
    // the start: five dots give 5, 1, and then 2, 3, 4, 5 as they are reached. These positions
    // must be read before the loop below collapses the dots onto their parent's origin.
    _pen->AddCompletedPosition(DotTransform(n - 1)->position());
    _pen->AddCompletedPosition(DotTransform(0)->position());

    if (_finalImage) _finalImage->FadeIn(0.75f, 0.f, _finalImage->Alpha());

    for (int i = 0; i < n; ++i) {
        engine::Transform* dot = DotTransform(i);
        // Place and scale are read before being zeroed, as they are the tweens' end values. The
        // scale is the dotScale that AddRenderDots set.
        engine::Vec3 place = dot->localPosition(), scale = dot->localScale();
        dot->SetLocalPosition({0, 0, 0});
        dot->SetLocalScale({0, 0, 0});
        float delay = static_cast<float>(i) * kPopInStagger;
        engine::DoLocalMove(dot, place, 1.3f).SetEase(engine::Ease::OutBack).SetDelay(delay);
        engine::DoScale(dot, scale, 1.3f).SetEase(engine::Ease::OutBack).SetDelay(delay);
    }

    if (_pen->hoverAction) _pen->hoverAction->OnTimerEnd.AddListener(this, [this] { OnPenHover(); });

    // Ten dots give 10 * 0.15 + 0.5 = 2 s. The first pulse, the pen's renderer setup and the
    // wake-up below share this delay. The pulse scales the visible copy and the pop-in scales its
    // parent dot, so the two tweens don't fight over one scale.
    float d = PopInDuration();
    HandleNextDotTween(DotRenderTransform(1), d);
    _pen->RendererInit(d);
    Invoke([this] {
        if (_pen) _pen->SetIsDraggable(true);
        TintOver(DotRenderTransform(0), kReached, 0.5f);
        for (auto& dot : _dotsPositionTransforms)
            if (dot)
                if (auto* tap = dot->gameObject()->GetComponent<Tappable>()) tap->isTappable = true;
    }, d);
}

void CTDHandler::InitializeDots() {
    _pen = GetComponentInChildren<CTDPen>(true);
    PopulateDotsTransformsList();
    for (int i = 0; i < _dotsCount; ++i) {
        engine::GameObject* dot = DotTransform(i)->gameObject();
        // Name, container tag and tap tag are one string, the same one DotName gives the pen; a
        // change to one alone would stop the matching.
        dot->name = DotName(i);
        auto* circle = GetOrAdd<engine::CircleCollider2D>(dot);
        circle->SetRadius(circleColliderRadius);
        circle->SetIsTrigger(false);
        // A container made here starts with no hover listeners of its own.
        auto* container = GetOrAdd<Container>(dot);
        container->SetTagToCompare(dot->name);
        auto* tap = GetOrAdd<Tappable>(dot);
        tap->SetTagToCompare(dot->name);
        tap->isTappable = false;
    }
}

void CTDHandler::PopulateDotsTransformsList() {
    _dotsPositionTransforms.clear();
    if (dotsParent)
        for (engine::Transform* child : dotsParent->Children()) _dotsPositionTransforms.emplace_back(child);
    _dotsCount = static_cast<int>(_dotsPositionTransforms.size());
    // Filled with empty refs so that an index means the same dot in both lists, even where no copy
    // is made.
    _dotsRenderTransforms.assign(static_cast<size_t>(_dotsCount), engine::Ref<engine::Transform>());
}

void CTDHandler::AddRenderDots() {
    int n = _dotsCount;
    for (int i = 0; i < n; ++i) {
        engine::Transform* dot = DotTransform(i);
        // Every child but the interaction collider goes, wherever that collider sits among them.
        std::vector<engine::GameObject*> stale;
        for (engine::Transform* child : dot->Children())
            if (child->gameObject()->name != InteractionColliderObjectName) stale.push_back(child->gameObject());
        // Destroyed in a second pass, because removing children at once would disturb the child
        // list while it is being walked.
        for (engine::GameObject* go : stale) engine::DestroyImmediate(go);

        if (i < static_cast<int>(dotsRenderLst.size())) {
            if (engine::GameObject* copy = engine::Instantiate(dotsRenderLst[static_cast<size_t>(i)], dot)) {
                copy->transform()->SetPosition(dot->position());
                // The copy gets an identity world rotation, so it stands upright even on a turned
                // dot.
                copy->transform()->SetRotation(engine::Quat::Identity());
                _dotsRenderTransforms[static_cast<size_t>(i)] = copy->transform();
            }
        } else {
            engine::Log::Warning("Connect the dots: no visible dot for " + dot->gameObject()->name);
        }
        dot->SetLocalScale({dotScale, dotScale, dotScale});
        auto* group = GetOrAdd<engine::SortingGroup>(dot->gameObject());
        // Earlier dots get the higher order: with five dots, index 0 gets 5 and index 4 gets 1.
        group->sortingOrder = n - i;
        group->SetSortingLayerName("Midground");
    }
    if (dotsParent) {
        auto* group = GetOrAdd<SpriteRendererGroup>(dotsParent->gameObject());
        group->PopulateSpriteRenderersWithChildren();
        // A group already assigned to _dotsImage is kept; the one on the parent only fills the
        // gap.
        if (!_dotsImage) _dotsImage = group;
    }
}

void CTDHandler::AddTappingCallbacks() {
    for (int i = 0; i < _dotsCount; ++i)
        if (auto* tap = DotTransform(i)->gameObject()->GetComponent<Tappable>())
            tap->onTap.AddListener(this, [this, i] { OnDotTapped(i); });
}

void CTDHandler::OnDotTapped(int index) {
    // A finished picture takes no more taps.
    if (_completed || !_pen) return;
    auto* tap = DotTransform(index)->gameObject()->GetComponent<Tappable>();
    // The pen carries the next dot's tag, so a tap on a dot out of turn ends here.
    if (!tap || _pen->tagToCompare != tap->tagToCompare) return;
    // Progress is recorded before the pen travels, so a second tap on the same dot no longer
    // matches the pen's tag.
    OnPenHover();
    _pen->SetIsDraggable(false);
    engine::Ref<CTDPen> pen = _pen;
    engine::Ref<CTDHandler> self(this);
    engine::DoMove(_pen->transform(), DotTransform(index)->position(), 0.5f).OnComplete([pen, self] {
        // Once the last dot is reached the pen stays put: the picture is done.
        if (pen && self && !self->_completed) pen->SetIsDraggable(true);
    });
}

void CTDHandler::OnPenHover() {
    int k = _currentDotIndex;
    int n = _dotsCount;
    // After the last dot the index equals the dot count, so a further hover stops here and cannot
    // start the ending twice.
    if (k < 0 || k >= n) {
        engine::Log::Info("OnPenHOver: Invalid _currentDotIndex: " + std::to_string(k) + ". List size: " + std::to_string(n));
        return;
    }
    engine::Transform* dot = DotTransform(k);
    // The initial position is given in the space of the pen's parent, or in world space when it
    // has none.
    _pen->SetInitialPos(_pen->transform()->parent() ? _pen->transform()->parent()->InverseTransformPoint(dot->position())
                                                    : dot->position());
    _pen->AddCompletedPosition(dot->position());
    if (k >= n - 1) {
        // Set before any tween starts, so that the completion callback of a tap's move sees it and
        // leaves the pen locked.
        _completed = true;
        _pen->SetIsDraggable(false);
        engine::Ref<CTDHandler> self(this);
        engine::DoMove(_pen->transform(), dot->position(), 0.5f).SetEase(engine::Ease::InOutBack).OnComplete([self] {
            // The 0.5 s move and this 0.5 s wait put the ending about one second after the last
            // dot is reached.
            if (self) self->Invoke([h = self] { if (h) h->GameCompleted(); }, 0.5f);
        });
        _currentDotIndex = k + 1;
        HandleHighlights();
        // The last dot raises no onDotConnected; its listeners' counterpart is onAllDotsConnected,
        // raised in GameCompleted.
        return;
    }
    _currentDotIndex = k + 1;
    // DotName adds one itself: when index 1 has just been reached, k + 1 is 2 and the pen's new
    // tag is "DOT 3".
    _pen->SetTagToCompare(DotName(k + 1));
    HandleHighlights();
    onDotConnected.Invoke();
}

// Expects _currentDotIndex to be advanced already: the dot just reached is k - 1 and the next one
// k. When k equals the count there is no next dot, so the last is tinted and the pulse ends.
void CTDHandler::HandleHighlights() {
    int k = _currentDotIndex;
    int n = _dotsCount;
    if (k == n) {
        TintNow(DotRenderTransform(n - 1), kReached);
        if (_nextDotTween) _nextDotTween.Kill();
        return;
    }
    if (k > 0 && k < n) {
        HandleNextDotTween(DotRenderTransform(k), 0);
        TintNow(DotRenderTransform(k - 1), kReached);
    }
}

void CTDHandler::HandleNextDotTween(engine::Transform* g, float delay) {
    if (_nextDotTween.IsActive()) {
        // A pulse can be cut off at any size, so the old target gets its starting scale back
        // before the tween is killed.
        if (_nextDotTarget) _nextDotTarget->SetLocalScale(_nextDotStartScale);
        _nextDotTween.Kill();
    }
    if (!g) return;
    _nextDotTarget = g;
    _nextDotStartScale = g->localScale();
    // Loops without end; only a Kill here or in HandleHighlights stops it.
    _nextDotTween = engine::DoScale(g, 1.1f, 0.3f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(delay);
}

void CTDHandler::GameCompleted() {
    const engine::Color clear{0, 0, 0, 0};
    if (_pen) {
        for (engine::LineRenderer* line : {_pen->completedLineRenderer.get(), _pen->currentLineRenderer.get()})
            CTDPen::FadeLine(line, clear, clear, 0.6f);
        if (auto* g = _pen->GetSpriteRendererGroup()) g->FadeOut(0.6f);
    }
    if (_dotsImage) {
        // Collected again so that the fade covers the renderers present now, not those found at
        // setup.
        _dotsImage->PopulateSpriteRenderersWithChildren();
        _dotsImage->FadeOut(0.6f);
    }
    if (_finalImage) {
        // Full white replaces the dim start colour from Awake, so the picture shows in its own
        // colours.
        _finalImage->DoColor({1, 1, 1, 1}, 2.f);
        engine::DoScale(_finalImage->transform(), 0.92f, 1.f).SetEase(engine::Ease::InOutBack).SetDelay(0.5f);
    }
    engine::Log::Info("All Dots Connected");
    onAllDotsConnected.Invoke();
    if (auto* app = PluginManager::Instance()) app->PlaySound(gameCompletedSound);
}

} // namespace RyxBase::GameTemplates::ConnectTheDots::Scripts

/*
 * Runs one pinata after another on the same hanging object. Start picks the first, and SpawnPinata
 * starts a routine that waits for the template to load, swaps it in for the old one and takes up
 * its collider, body and effects. Taps push the rigid body until the tenth hides the pinata's body
 * and starts PinataExit, which lets the effect play and hands over to ChangePinata. That spawns
 * the next pinata from the wipe's callback and sets the tap count back to zero. _isComplete keeps
 * drags out from the burst until the next pinata is up.
 */
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataHandler.h"

#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataGameHandler.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataParts.h"
#include "core/PluginManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace PinataGame::Common::Scripts {

namespace {

// One loader shared by all handlers. It is built on first use, so SetLoader works even during
// static start-up.
PinataHandler::Loader& TheLoader() {
    static PinataHandler::Loader loader;
    return loader;
}

void DefaultLoad(const std::string& name, std::function<void(bool)> done) {
    using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;
    // With the catalogue ready the answer comes through LoadAsset's callback; otherwise done runs
    // before this function returns, so a caller must cope with an immediate answer.
    if (Helper::IsReady()) {
        Helper::Instance()->LoadAsset<engine::GameObjectAsset>(name, [done](const engine::GameObjectAsset* a) { done(a != nullptr); });
        return;
    }
    done(engine::Templates::Has(name));
}

engine::Vec3 World(const engine::ui::PointerEventData& e) {
    auto* cam = engine::Camera::main();
    if (!cam) return {};
    engine::Vec3 p = cam->ScreenToWorldPoint({e.position.x, e.position.y, 10});
    return {p.x, p.y, 0};
}

} // namespace

void PinataHandler::SetLoader(Loader loader) { TheLoader() = std::move(loader); }

std::string PinataHandler::StoredKey() const { return _game ? _game->gameObject()->name : std::string("Pinata"); }

void PinataHandler::Start() {
    _rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    // PinataEnter moves the hook to this height, so it has to be set before that routine starts.
    if (_game && _game->_pinataHookReferenceTransform) _hookStartPosition = _game->_pinataHookReferenceTransform->position();
    else if (_hookTransform) _hookStartPosition = _hookTransform->position();
    PinataDataProvider::Initialize();
    PinataData* first = nullptr;
    if (_game && _game->isSubSelectionScreenMode) first = PinataDataProvider::GetPinataData(_game->pinataTemplate, true);
    else first = PinataDataProvider::GetNextPinataData();
    if (first) SpawnPinata(first);
    StartCoroutine(PinataEnter());
}

void PinataHandler::SpawnPinata(PinataData* data) {
    if (!data) return;
    if (_game && !_game->isSubSelectionScreenMode)
        if (auto* strip = SelectionPanelHandler::Instance()) strip->SetOutline(data->buttonTransform.get());
    // The data is copied into the routine's frame, so the caller's object may go once this
    // returns; ChangePinata passes the address of a lambda's own copy.
    StartCoroutine(SpawnPinataRoutine(*data));
}

engine::Routine PinataHandler::SpawnPinataRoutine(PinataData data) {
    // The latest spawn wins: a load still pending when a newer spawn starts is dropped when it lands.
    const int generation = ++_spawnGeneration;
    struct Pending {
        bool done = false, ok = false;
    };
    auto pending = std::make_shared<Pending>();
    // An empty loader, as it is until SetLoader is called, falls back to DefaultLoad.
    Loader& load = TheLoader();
    // The callback holds the state weakly: once the routine's frame has gone, a late answer finds
    // nothing to write to.
    std::weak_ptr<Pending> weak = pending;
    (load ? load : Loader(DefaultLoad))(data.templateName, [weak](bool ok) {
        if (auto p = weak.lock()) {
            p->done = true;
            p->ok = ok;
        }
    });
    // A plain pointer into this frame: GCC 12 may destroy a co_await temporary twice.
    const Pending* watched = pending.get();
    co_await engine::WaitUntil([watched] { return watched->done; });
    // If spawns 1 and 2 overlap and load 1 lands last, 1 no longer equals the current 2 and the
    // routine ends without touching the pinata.
    if (generation != _spawnGeneration) co_return;
    if (!pending->ok) {
        // The pinata on the hook stays: a failed load must not leave the rope empty.
        engine::Log::Error("Pinata: could not load " + data.templateName + "; keeping the current pinata");
        co_return;
    }
    if (_currentPinata) engine::DestroyImmediate(_currentPinata.get());
    auto* pinata = engine::Instantiate(data.templateName, transform());
    if (!pinata) {
        engine::Log::Error("Pinata: no template " + data.templateName);
        co_return;
    }
    pinata->transform()->SetLocalPosition({0, 0, 0});
    pinata->transform()->SetLocalRotation(engine::Quat::Identity());
    _currentPinata = pinata;
    _collider2D = pinata->GetComponentInChildren<engine::Collider2D>();
    if (auto* t = pinata->GetComponent<PinataTemplate>()) {
        _pinataMainBody = t->_mainBody;
        _hitParticleSystem = t->_hitParticleSystem;
        _smokeParticleSystem = t->_smokeParticleSystem;
    }
    _isComplete = false;
    if (engine::Settings::GetInt(StoredKey()) == 0 && _handTutorial) _handTutorial->SetActive(true);
    engine::Log::Info("Pinata: " + data.templateName + " is up");
}

engine::Routine PinataHandler::PinataEnter() {
    if (_hookTransform) {
        engine::Vec3 p = _hookTransform->position();
        _hookTransform->SetPosition({p.x, _hookStartPosition.y, p.z});
    }
    // _isTriggered is never set back to false, so this wait ends once; later pinatas turn solid in
    // OnTriggerStay2D alone.
    const bool* triggered = &_isTriggered;
    co_await engine::WaitUntil([triggered] { return *triggered; });
    if (_collider2D) _collider2D->SetIsTrigger(false);
}

void PinataHandler::OnTriggerStay2D(engine::Collider2D* other) {
    // The zone is known by its name, so the scene's object must keep "Detect" in it. A dragged
    // pinata stays a trigger until it is let go and overlaps the zone.
    if (!other || _isDragging || other->gameObject()->name.find("Detect") == std::string::npos) return;
    if (_collider2D) _collider2D->SetIsTrigger(false);
    if (!_isTriggered) {
        _isTriggered = true;
        if (_rb) {
            _rb->SetVelocity({0, 0});
            _rb->SetAngularVelocity(0);
        }
    }
}

void PinataHandler::OnPointerDown(engine::ui::PointerEventData& e) {
    // After the tenth tap the count stays at 10 and further taps do nothing until ChangePinata's
    // action resets it.
    if (_clickCount >= kTapsToBurst || !_currentPinata) return;
    ++_clickCount;
    engine::Log::Info("Pinata: tap " + std::to_string(_clickCount));
    if (_rb) {
        // Stopping the swing first makes each knock start from rest, whatever the last one left.
        _rb->SetVelocity({0, 0});
        _rb->SetAngularVelocity(0);
    }
    auto* pm = PluginManager::Instance();
    if (_clickCount == kTapsToBurst) {
        if (_pinataMainBody) _pinataMainBody->SetActive(false);
        if (pm) {
            pm->PlaySound(_confettiSound);
            pm->BlockTouch(this, true);
        }
        bool same = _game && _game->isSubSelectionScreenMode;
        // In the fixed-pinata mode the same pinata comes back after a burst.
        PinataData* next = same ? PinataDataProvider::GetCurrentPinataData() : PinataDataProvider::GetNextPinataData();
        StartCoroutine(PinataExit(next));
        _isComplete = true;
        engine::Log::Info("Pinata: burst after " + std::to_string(kTapsToBurst) + " taps");
    } else if (_rb) {
        // Sideways either way at random. With the scene's mass of 40, a force of 10000 is an
        // acceleration of 250 before drag.
        _rb->AddForce({engine::Random::Range(0, 2) == 0 ? -HORIZONTAL_FORCE : HORIZONTAL_FORCE, 0});
    }
    if (_rb) _rb->AddForce({0, BOUNCY_FORCE});
    if (_hitParticleSystem) {
        _hitParticleSystem->transform()->SetPosition(World(e));
        _hitParticleSystem->Play();
    }
    if (pm) pm->PlaySound(_hitAudio);
    if (engine::Settings::GetInt(StoredKey()) == 0) {
        engine::Settings::SetInt(StoredKey(), 1);
        if (_handTutorial) _handTutorial->SetActive(false);
    }
}

engine::Routine PinataHandler::PinataExit(PinataData* next) {
    float wait = 0.25f;
    if (_smokeParticleSystem) {
        _smokeParticleSystem->gameObject()->SetActive(true);
        _smokeParticleSystem->Play();
        // The scene's burst effect lasts 0.6 s, so the swap starts after 0.85 s.
        wait += _smokeParticleSystem->main.duration;
    }
    co_await engine::WaitForSeconds(wait);
    ChangePinata(next);
}

void PinataHandler::ChangePinata(PinataData* data) {
    if (!data) return;
    engine::Ref<PinataHandler> self(this);
    PinataData copy = *data;
    // The action may run later, from the wipe, so it owns its data and checks that the handler
    // still exists. It is mutable because SpawnPinata takes a non-const pointer.
    auto action = [self, copy]() mutable {
        if (!self) return;
        // At full cover the wipe holds touch until it ends; the burst's or the button's hold goes now.
        if (auto* pm = PluginManager::Instance()) pm->BlockTouch(self.get(), false);
        self->_clickCount = 0;
        self->SpawnPinata(&copy);
    };
    auto* wipe = CircleTransitionHandler::Instance();
    if (!wipe) {
        action();
        return;
    }
    // A callback already set on the wipe is kept and runs first.
    auto before = wipe->OnTransitionAction;
    wipe->OnTransitionAction = [before, action]() mutable {
        if (before) before();
        action();
    };
    wipe->ShowPanel();
}

void PinataHandler::OnBeginDrag(engine::ui::PointerEventData&) {
    if (_isComplete) return;
    _targetJoint = gameObject()->AddComponent<engine::TargetJoint2D>();
    _isDragging = true;
    // As a trigger the pinata passes through other colliders while it is dragged.
    if (_collider2D) _collider2D->SetIsTrigger(true);
}

void PinataHandler::OnDrag(engine::ui::PointerEventData& e) {
    if (_isComplete || !_isDragging) return;
    engine::Vec3 p = World(e);
    if (_targetJoint) _targetJoint->SetTarget({p.x, p.y});
    transform()->SetPosition(p);
}

// There is no _isComplete check here, so a drag cut short by the burst still gives up its joint.
// If no drag began, the joint is null and nothing is destroyed.
void PinataHandler::OnEndDrag(engine::ui::PointerEventData&) {
    if (_targetJoint) engine::Destroy(_targetJoint.get());
    _targetJoint = nullptr;
    _isDragging = false;
}

} // namespace PinataGame::Common::Scripts

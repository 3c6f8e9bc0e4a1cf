/*
 * Runs the dressing game: it brings in a character, builds a button for each of its items and
 * swaps to another character after a victory or a tap on the selection strip. Both ways go through
 * ChangeCharacter, which lets the circle transition call SwapTo. Each setup keeps one order:
 * SetupCharacterData makes the character, InitializeUI builds buttons from its items, and the
 * character's Initialize binds to those buttons. The hint hand follows at the end of the frame,
 * until its setting records a first success.
 */
#include "Tinyvale/Games/Dressup/Common/Scripts/DressupGameManager.h"

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressButton.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressupCharacterHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"

namespace Dressup::Common::Scripts {

namespace {
// Where a UI object's middle lies in the world, seen through the main camera.
engine::Vec3 WorldPointOf(engine::Transform* ui) {
    // An object without a RectTransform gives its plain position, and a null one gives the origin.
    // Otherwise the middle is halfway between two opposite corners. On a world-space canvas, or
    // without a camera, that is already the answer; other canvases need the trip through screen
    // space.
    auto* rt = ui ? ui->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return ui ? ui->position() : engine::Vec3{};
    engine::Vec3 c[4];
    rt->GetWorldCorners(c);
    engine::Vec3 mid = (c[0] + c[2]) * 0.5f;
    auto* canvas = ui->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    auto* cam = engine::Camera::main();
    if (!cam || (canvas && canvas->renderMode == engine::ui::RenderMode::WorldSpace)) return {mid.x, mid.y, 0};
    engine::Vec2 screen = engine::ui::UiWorldToScreen(canvas ? canvas->rootCanvas() : nullptr, mid);
    engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}
} // namespace

void DressupGameManager::Awake() {
    // The base class runs first so that its singleton setup is done before anything else here.
    SingletonBehaviour::Awake();
    for (auto& c : _canvases)
        if (c) c->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
}

void DressupGameManager::Start() {
    const bool banner = GameLoader::Instance() && GameLoader::Instance()->showad;
    // Only the top offset changes, to make room for the banner; the x offset is kept.
    if (auto* view = _viewport.get()) view->SetOffsetMax({view->offsetMax().x, banner ? kViewportTopWithBanner : kViewportTopWithoutBanner});
    if (auto* strip = _selectionPanelHandler.get()) {
        // The strip's callbacks hold a checked reference, so a tap after this manager is gone does
        // nothing.
        engine::Ref<DressupGameManager> self(this);
        for (size_t i = 0; i < _characterDataList.size(); ++i) {
            int index = static_cast<int>(i);
            auto* b = strip->SpawnButton(_characterDataList[i].buttonSprite, i == 0, [self, index] {
                if (self) self->OnStripButton(index);
            });
            _characterDataList[i].button = engine::Ref<engine::ui::Button>(b);
        }
    }
    // Comes after the strip is filled, because SetupCharacterData outlines the record's strip
    // button.
    Initialize();
    StartCoroutine(ChangeBgAudio(_bgMusic));
    StartCoroutine(WaitForEndFrame());
}

// A tap on the current character is ignored. Touch is held during the transition, and SwapTo lets
// it go again.
void DressupGameManager::OnStripButton(int index) {
    if (index == _currentCharacterIndex || index < 0 || index >= static_cast<int>(_characterDataList.size())) return;
    HoldTouch(true);
    ChangeCharacter(_characterDataList[static_cast<size_t>(index)]);
    _currentCharacterIndex = index;
}

// The index moves on by one and is wrapped twice, since % keeps a negative sign in C++. With 4
// characters, -1 becomes 0, 3 becomes 0, and -6 becomes 3. An empty list stops here, before the
// division.
void DressupGameManager::Initialize() {
    if (_characterDataList.empty()) {
        engine::Log::Error("DressupGameManager: no characters to dress");
        return;
    }
    const int count = static_cast<int>(_characterDataList.size());
    // The first character is the current one from the start, so its strip button (and the next
    // friend after its victory) read the right index.
    _currentCharacterIndex = ((_currentCharacterIndex + 1) % count + count) % count;
    auto& record = _characterDataList[static_cast<size_t>(_currentCharacterIndex)];
    SetupCharacterData(record);
    InitializeUI();
    if (auto* c = _currentCharacter.get()) c->Initialize();
}

// The old reference is cleared first, so a template that fails to load leaves no current
// character, and the callers check for that. The counter goes up even then.
void DressupGameManager::SetupCharacterData(CharacterData& record) {
    if (auto* bg = _bg.get()) bg->sprite = record.bg;
    _currentCharacter = {};
    if (auto* go = engine::Instantiate(record.characterTemplate, _characterParent.get())) {
        go->transform()->SetLocalScale({0.6f, 0.6f, 1});
        _currentCharacter = engine::Ref<DressupCharacterHandler>(go->GetComponent<DressupCharacterHandler>());
        if (!_currentCharacter) engine::Log::Error("DressupGameManager: " + record.characterTemplate + " has no DressupCharacterHandler");
    }
    ++charactersShown_;
    if (auto* strip = _selectionPanelHandler.get()) strip->SetOutline(record.button ? record.button->transform() : nullptr);
}

// Rebuilds the buttons in the order of the character's items, and the handler relies on those
// matching indices. A button reference is stored even when the component is missing, so later
// items keep their places.
void DressupGameManager::InitializeUI() {
    for (auto& b : _dressButtonList)
        if (auto* button = b.get()) {
            // Out of the layout at once; the object goes at the end of the frame.
            button->gameObject()->SetActive(false);
            engine::Destroy(button->gameObject());
        }
    _dressButtonList.clear();
    auto* character = _currentCharacter.get();
    if (character) {
        for (const auto& item : character->dressDataList) {
            auto* go = engine::Instantiate(_buttonTemplate, _buttonParent.get());
            if (!go) break;
            auto* button = go->GetComponent<engine::ui::Button>();
            if (go->transform()->childCount() > 0)
                if (auto* img = go->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>()) img->SetSprite(item.buttonSprite);
            // Starts at zero size in x and y for ButtonZoomInSequence to scale up.
            go->transform()->SetLocalScale({0, 0, 1});
            _dressButtonList.push_back(engine::Ref<engine::ui::Button>(button));
        }
    }
    // A zoom still running for the previous buttons is stopped before the new one starts.
    StopCoroutine(zoomRoutine_);
    zoomRoutine_ = StartCoroutine(ButtonZoomInSequence());
}

// Works on a copy of the list, because InitializeUI may rebuild the original during a wait. The
// first button grows at once, the second after one kZoomInStagger, the third after two. Destroyed
// buttons are skipped.
engine::Routine DressupGameManager::ButtonZoomInSequence() {
    const auto buttons = _dressButtonList;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds(kZoomInStagger);
        if (auto* b = buttons[i].get())
            engine::DoScale(b->transform(), engine::Vec3{1, 1, 1}, BUTTON_ANIM_DURATION).SetEase(engine::Ease::OutBack).SetTarget(b->transform());
    }
}

// With a circle transition the swap waits for its callback; without one it happens before this
// returns.
void DressupGameManager::ChangeCharacter(CharacterData& record) {
    engine::Log::Info("Changing character");
    auto* circle = CircleTransitionHandler::Instance();
    if (!circle) {
        SwapTo(record);
        return;
    }
    circle->ChangeColor(record.panelColor);
    engine::Ref<DressupGameManager> self(this);
    // The callback keeps a plain pointer into _characterDataList, so adding or removing records
    // while a transition runs would leave it dangling.
    CharacterData* target = &record; // the list is fixed once the game runs
    circle->OnTransitionAction = [self, target] {
        if (self) self->SwapTo(*target);
    };
    circle->ShowPanel();
}

// The old character is hidden at once, so it is not seen beside the new one while its destruction
// is pending. Touch is released last, when the new buttons are bound.
void DressupGameManager::SwapTo(CharacterData& record) {
    if (auto* c = _currentCharacter.get()) {
        c->gameObject()->SetActive(false);
        engine::Destroy(c->gameObject());
    }
    SetupCharacterData(record);
    InitializeUI();
    if (auto* c = _currentCharacter.get()) c->Initialize();
    StartCoroutine(WaitForEndFrame());
    HoldTouch(false);
    engine::Log::Info("Dress up friends: " + (_currentCharacter ? _currentCharacter->gameObject()->name : std::string("nobody")) +
                      " comes in");
}

// This is more than a getter: it advances the current index, wrapping from the last character to
// the first. With an empty list it returns one shared blank record, which callers should not fill
// in.
CharacterData& DressupGameManager::GetNextCharacterData() {
    const int count = static_cast<int>(_characterDataList.size());
    _currentCharacterIndex = count > 0 ? (_currentCharacterIndex + 1) % count : 0;
    static CharacterData none;
    return count > 0 ? _characterDataList[static_cast<size_t>(_currentCharacterIndex)] : none;
}

engine::Routine DressupGameManager::ChangeBgAudio(std::shared_ptr<engine::AudioClip> clip) {
    // The music waits for the window to have focus; with no engine instance the wait ends at once.
    co_await engine::WaitUntil([] {
        auto* e = engine::Engine::Instance();
        return !e || e->focused();
    });
    engine::Log::Info("going for PluginManager");
    if (auto* pm = PluginManager::Instance(); pm && clip) pm->ChangeBgMusic(clip);
}

// Gives the new buttons the rest of the frame to take their places before the hint reads the first
// one's position.
engine::Routine DressupGameManager::WaitForEndFrame() {
    co_await engine::WaitForEndOfFrame{};
    InitializeHandTutorial();
}

// The object's name doubles as the settings key, so renaming the object makes the hint appear
// again.
std::string DressupGameManager::hintKey() const { return gameObject()->name; }

// Does nothing once the setting is nonzero. Until then the hand hides when a drag of the first
// button begins and returns after a miss. Putting on an item stores 1 and hides it for good.
// SwapTo leads back here for each new character, since the listeners belong to the character and
// button of that moment.
void DressupGameManager::InitializeHandTutorial() {
    const std::string key = hintKey();
    if (engine::Settings::GetInt(key, 0) != 0) return;
    auto* hand = _handTutorial.get();
    auto* character = _currentCharacter.get();
    if (!hand || !character || _dressButtonList.empty() || !_dressButtonList.front()) return;
    auto* first = _dressButtonList.front().get();
    const engine::Vec3 start = WorldPointOf(first->transform());
    hand->Initialize(start, _characterParent.get());
    hand->gameObject()->SetActive(true);
    engine::Log::Info("Dress up friends: the hint hand shows a drag from (" + std::to_string(start.x) + ", " + std::to_string(start.y) +
                      ") to the character");
    engine::Ref<HandTutorial> h(hand);
    // The key is copied into the callback, which can then save the setting without touching the
    // manager.
    character->OnCorrect.Add(hand, [h, key] {
        engine::Settings::SetInt(key, 1);
        if (h) h->gameObject()->SetActive(false);
    });
    if (auto* drag = first->gameObject()->GetComponent<DressButton>()) {
        drag->onBeginDrag.AddListener(hand, [h] {
            if (h) h->gameObject()->SetActive(false);
        });
        drag->onEndDrag.AddListener(hand, [h, key] {
            if (h && engine::Settings::GetInt(key, 0) == 0) h->gameObject()->SetActive(true);
        });
    }
}

// Passes this manager as the holder for both block and release, so the two calls refer to the same
// one.
void DressupGameManager::HoldTouch(bool value) {
    if (auto* pm = PluginManager::Instance()) pm->BlockTouch(this, value);
}

} // namespace Dressup::Common::Scripts

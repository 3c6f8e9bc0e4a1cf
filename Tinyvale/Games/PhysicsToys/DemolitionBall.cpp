/*
 * Runs the demolition toy: flinging the ball, and building, clearing and rebuilding the block
 * structures. A press on the ball sets a flag that Update turns into one impulse at the next mouse
 * release. The generator works in coroutines that hand over to one another: Begin makes the block
 * parent, GenerateNextStructure fills it, and the button replaces whatever is running with
 * DestroyAndGenerateNextStructure, which ends by starting the next build. Clearing takes a touch
 * block that the build after it must give back on both of its ways out.
 */
#include "Tinyvale/Games/PhysicsToys/DemolitionBall.h"

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameUtils/Scripts/RigidBodyDragDropHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

namespace {
void BlockTouch(const engine::Object* owner, bool value) {
    if (auto* pm = PluginManager::Instance()) pm->BlockTouch(owner, value);
}
} // namespace

// ---- the ball

void DemolitionBallHandler::Awake() { _rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void DemolitionBallHandler::OnPointerDown(engine::ui::PointerEventData&) { _isTouched = true; }

// The release is polled here, not taken from a pointer event, so it counts wherever the pointer is
// by then.
void DemolitionBallHandler::Update() {
    if (!_isTouched || !engine::Input::GetMouseButtonUp(0)) return;
    // Cleared before the position lookup, so a release with neither a screen handler nor a camera
    // still ends the drag, just without a push.
    _isTouched = false;
    engine::Vec3 ball = transform()->position();
    engine::Vec3 release;
    if (auto* screen = ScreenColliderHandler::Instance()) release = screen->GetInputPositionWithinScreenBounds(engine::Input::mousePosition());
    else if (auto* cam = engine::Camera::main()) release = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    else return;
    // The minus here and the one in AddForce cancel out. Ball at (0, -2), release at (2, -2): the
    // pull is (2, 0), the argument (-50, 0) and the impulse (50, 0), towards the release.
    engine::Vec2 pull{release.x - ball.x, release.y - ball.y};
    AddForce(pull * -FORCE_FACTOR);
}

void DemolitionBallHandler::AddForce(engine::Vec2 force) {
    if (_rigidbody2D) _rigidbody2D->AddForce(force * -1.f, engine::ForceMode2D::Impulse);
}

// ---- blocks

void RigidBodyConstraintHandler::Start() { StartCoroutine(Hold()); }

// Only sideways movement is frozen, so the block can still fall and turn. The None at the end
// lifts every constraint on the body, not just this one.
engine::Routine RigidBodyConstraintHandler::Hold() {
    auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!rb) co_return;
    rb->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionX);
    co_await engine::WaitForSeconds(1.f);
    rb->SetConstraints(engine::RigidbodyConstraints2D::None);
}

// ---- the generator

void ObjectGenerator::Start() { StartCoroutine(Begin()); }

engine::Routine ObjectGenerator::Begin() {
    if (_canvas) _canvas->worldCamera = engine::Camera::main();
    auto* blocks = engine::GameObject::Create("Blocks", transform());
    blocks->transform()->SetPosition({0, 0, 0});
    _blockParentTransform = blocks->transform();
    co_await engine::WaitForSeconds(0.5f);
    StartCoroutine(GenerateNextStructure());
}

engine::Routine ObjectGenerator::GenerateNextStructure() {
    // Must come before the modulo below, which would divide by zero on an empty list. The touch
    // block is given back here too, or the screen would stay blocked after a clear.
    if (_structureList.empty() || !_blockParentTransform) {
        BlockTouch(this, false);
        co_return;
    }
    // Starting from -1, the first build gets 0; with three structures the index then goes 1, 2 and
    // back to 0.
    _currentStructureIndex = (_currentStructureIndex + 1) % static_cast<int>(_structureList.size());
    engine::Log::Info("DemolitionBall: building structure " + std::to_string(_currentStructureIndex + 1));
    // A copy: the list may not change under a running build, but a copy costs nothing here.
    const std::vector<StructureDataAsset::BlockData> blocks = _structureList[static_cast<size_t>(_currentStructureIndex)].blockDataList;
    for (const auto& data : blocks) {
        co_await engine::WaitForSeconds(_animDelaySeconds);
        auto* block = engine::Instantiate(data.gameObj, _blockParentTransform.get());
        if (!block) {
            engine::Log::Error("DemolitionBall: no block template " + data.gameObj);
            continue;
        }
        block->transform()->SetPosition(GetSpawnPosition(data.position));
        block->transform()->SetRotation(engine::Quat::Euler(data.rotation.x, data.rotation.y, data.rotation.z));
        // Grows from nothing in 0.25 s while a new block starts every 0.1 s, so the growth of
        // neighbours overlaps.
        block->transform()->SetLocalScale({0, 0, 0});
        engine::DoScale(block->transform(), 1.f, 0.25f);
        AddObjectComponents(*block);
    }
    BlockTouch(this, false);
    engine::Log::Info("DemolitionBall: structure " + std::to_string(_currentStructureIndex + 1) + " built with " +
                      std::to_string(blocks.size()) + " blocks");
}

void ObjectGenerator::AddObjectComponents(engine::GameObject& block) {
    // The block templates bring only a picture and a collider. The body goes on before the
    // constraint handler, whose Hold looks for it once and gives up without it.
    auto* rb = block.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    rb->interpolation = engine::RigidbodyInterpolation2D::Interpolate;
    block.AddComponent<RigidBodyDragDropHandler>();
    block.AddComponent<RigidBodyConstraintHandler>();
}

void ObjectGenerator::GenerateRandomStructure() {
    // Stops a build under way, which would otherwise keep adding blocks during the clearing. It
    // has to come before the start below, or it would stop the new routine as well.
    StopAllCoroutines();
    StartCoroutine(DestroyAndGenerateNextStructure());
}

void ObjectGenerator::DestroyAllBlocks() {
    if (!_blockParentTransform) return;
    // Counts down so that a child leaving the list cannot shift those still to be visited.
    for (int i = _blockParentTransform->childCount() - 1; i >= 0; --i)
        engine::Destroy(_blockParentTransform->GetChild(i)->gameObject());
}

engine::Routine ObjectGenerator::DestroyAndGenerateNextStructure() {
    BlockTouch(this, true);
    if (!_blockParentTransform) {
        // Pressed before the first build began: the start routine was stopped, so make the parent now.
        _blockParentTransform = engine::GameObject::Create("Blocks", transform())->transform();
        _blockParentTransform->SetPosition({0, 0, 0});
    }
    // References, not plain pointers: a block may go away during the waits, and the check before
    // each shrink then skips it.
    std::vector<engine::Ref<engine::Transform>> children;
    for (int i = 0; i < _blockParentTransform->childCount(); ++i) children.emplace_back(_blockParentTransform->GetChild(i));
    for (auto& child : children) {
        co_await engine::WaitForSeconds(_animDelaySeconds);
        if (child) engine::DoScale(child.get(), 0.f, 0.25f);
    }
    // Lets the last shrink finish. Nine blocks take 9 * 0.1 + 0.25 = 1.15 s before they are
    // destroyed.
    co_await engine::WaitForSeconds(0.25f);
    DestroyAllBlocks();
    // A plain pointer into this frame: GCC 12 may destroy a co_await temporary twice, which a captured
    // handle would not survive.
    engine::Ref<engine::Transform> parent = _blockParentTransform;
    const engine::Ref<engine::Transform>* watched = &parent;
    // The next build shares this parent, so it waits until the old blocks have left it. A parent
    // that is gone ends the wait too, and the build then only gives the touch block back.
    co_await engine::WaitUntil([watched] { return !*watched || (*watched)->childCount() == 0; });
    StartCoroutine(GenerateNextStructure());
}

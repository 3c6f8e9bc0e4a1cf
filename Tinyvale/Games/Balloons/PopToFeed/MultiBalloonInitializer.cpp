/*
 * Handles a bunch of balloons from its looks to its last pop. A click makes a balloon play its
 * sound and effect, report to its bunch and destroy itself. The bunch counts these reports, tilts
 * according to the balloons that remain and, when the count reaches the number of balloons, drops
 * the food, asks the spawner for a refill and schedules its own destruction. Each balloon must
 * report exactly once, or the food falls at the wrong time.
 */
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonInitializer.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "Tinyvale/Games/Balloons/PopToFeed/AttachmentScript.h"
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonSpawnner.h"
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedManager.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"

using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;

float MultiBalloonTiltAngle(const std::vector<std::pair<MultiBalloonTapHandler::BalloonStringType, float>>& balloons) {
    using T = MultiBalloonTapHandler::BalloonStringType;
    int L = 0, C = 0, R = 0;
    float SL = 0, SR = 0, ML = 0, MR = 0;
    for (auto [type, z] : balloons) {
        // Folds the angle into -180 to 180 so that only the lean counts: 350 becomes -10 and adds
        // 10 to its side.
        float a = std::fmod(z, 360.f);
        if (a < 0) a += 360;
        if (a > 180) a -= 360;
        float t = std::fabs(a);
        if (type == T::left) ++L, SL += t, ML = std::max(ML, t);
        else if (type == T::right) ++R, SR += t, MR = std::max(MR, t);
        else ++C;
    }
    // Tilt when only one side is left; a centre balloon weakens it. One balloon at 20 gives 20, or
    // 10 with a centre. Two at 10 and 20 give their mean, 15, or 20 / 2 = 10 with a centre.
    auto side = [C](int n, float sum, float max) {
        if (n == 1) return C >= 1 ? max / 2 : max;
        return C >= 1 ? max / static_cast<float>(n) : sum / static_cast<float>(n);
    };
    if (L == 0 && R >= 1) return side(R, SR, MR);
    if (R == 0 && L >= 1) return -side(L, SL, ML);
    // Both sides pull against each other and centre balloons have no say: 10 on the left and 20 on
    // the right give (20 - 10) / 4 = 2.5.
    if (L >= 1 && R >= 1) return (SR - SL) / 4;
    return 0;
}

void MultiBalloonTapHandler::OnEnable() {
    // The lambda calls the virtual method, so a derived balloon's version runs. It captures this,
    // hence the stored id that lets OnDisable remove it.
    clickId_ = OnClick.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerClick(g, p); });
}

void MultiBalloonTapHandler::OnDisable() { OnClick.Remove(clickId_); }

void MultiBalloonTapHandler::OnPointerClick(engine::GameObject*, engine::Vec3) {
    if (!canClick) return;
    // Destruction waits for the end of the frame, so this flag is what stops a second click from
    // counting the balloon twice.
    canClick = false;
    PlayPopSound();
    PlayPopEffect();
}

void FeedBalloonTapHandler::OnPointerClick(engine::GameObject*, engine::Vec3) {
    // One pop per balloon: it is destroyed at the end of this frame.
    if (!canClick) return;
    canClick = false;
    PlayPopSound();
    PlayPopEffect();
    if (auto* m = PopToFeedManager::Instance()) m->PlayCharacterAnimation(CharacterScript::FrogAnimations::LookUp);
}

void MultiBalloonTapHandler::PlayPopSound() {
    if (auto* b = multiBalloonInitialiser.get()) b->PlayPopAudio();
}

// Finishes the whole pop, not just the effect: it also reports to the bunch and destroys the
// balloon, so callers must not do either again. Without a bunch there is no effect or report, but
// the balloon still goes.
void MultiBalloonTapHandler::PlayPopEffect() {
    auto* bunch = multiBalloonInitialiser.get();
    engine::Transform* at = popEffectSpawnPos ? popEffectSpawnPos.get() : transform();
    if (bunch) SpawnPopEffect(bunch->popEffectTemplate, at->position(), bunch->popEffectScaleFactor, popEffectColor);
    AttachmentLogic();
    DestroyBalloon();
}

void MultiBalloonTapHandler::AttachmentLogic() {
    if (auto* b = multiBalloonInitialiser.get()) b->AttachmentLogic();
}

void MultiBalloonTapHandler::DestroyBalloon() {
    // Has to come before the destruction, which would take a hand parented to this balloon with
    // it.
    SendHintHome();
    engine::Destroy(gameObject());
}

// Done when the balloon pops, not from its destruction hook: re-parenting while a scene is being torn
// down would move the hand into objects already gone.
void MultiBalloonTapHandler::SendHintHome() {
    // The hint hand may ride on this balloon; it goes home rather than down with it.
    auto* hint = TutorialPrefsHandler::Instance();
    if (!hint) return;
    engine::Transform* hand = hint->_tapTutorial ? hint->_tapTutorial->transform() : nullptr;
    // Climbs through all of the hand's ancestors, since it may hang deeper than a direct child. A
    // hand on another balloon is left alone.
    for (engine::Transform* p = hand ? hand->parent() : nullptr; p; p = p->parent())
        if (p == transform()) {
            hint->SetParent(hint->transform(), {0, 0, 0});
            break;
        }
}

void MultiBalloonInitializer::GenerateBalloons(const std::vector<std::shared_ptr<engine::Sprite>>& looks,
                                               const std::vector<engine::Color>& colours) {
    // Stops at the shorter of the two lists; balloons beyond it keep their look. A missing colour
    // leaves the balloon's pop colour as it was.
    for (size_t k = 0; k < multiBalloonsData.size() && k < looks.size(); ++k) {
        auto& b = multiBalloonsData[k];
        if (auto* sr = b.visualSR.get()) sr->sprite = looks[k];
        if (!b.visualsTransform) continue;
        if (auto* tap = b.visualsTransform->GetComponent<MultiBalloonTapHandler>()) {
            if (k < colours.size()) tap->popEffectColor = colours[k];
            tap->popEffectSpawnPos = engine::Ref<engine::Transform>(b.visualSR ? b.visualSR->transform() : nullptr);
        }
    }
}

void MultiBalloonInitializer::GenerateAttachment(std::shared_ptr<engine::Sprite> sprite, engine::Color colour) {
    if (auto* sr = randomAttachmentSR.get()) sr->sprite = std::move(sprite);
    // Kept on the bunch until the last pop, when it is passed to the food for tinting its eating
    // burst.
    randomAttachmentColor = colour;
}

void MultiBalloonInitializer::SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed) {
    auto* m = balloonMainMovement.get();
    if (!m) return;
    m->SetBalloonMoveDirection(direction);
    m->SetBalloonSpeed(speed);
    m->SetCanMove(canMove);
}

void MultiBalloonInitializer::SetBalloonEffectData(bool on, BalloonDataSO::BalloonEffectType type, float speed, float amplitude) {
    auto* e = balloonEffectDirection.get();
    if (!e) return;
    e->SetBalloonEffectType(type);
    e->SetBalloonEffectSpeed(speed);
    e->SetBalloonEffectAmplitude(amplitude);
    e->SetCanEffect(on);
}

// Popped balloons have empty references and drop out, so the choice is among those still there.
// The chosen one is remembered for GetRandomBalloonTransform.
std::optional<engine::Vec3> MultiBalloonInitializer::GetRandomBalloonTransformPos() {
    std::vector<engine::Transform*> alive;
    for (auto& b : multiBalloonsData)
        if (b.visualSR) alive.push_back(b.visualSR->transform());
    if (alive.empty()) return std::nullopt;
    engine::Transform* t = alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
    randomSelectedTransform = engine::Ref<engine::Transform>(t);
    // The point lies 1.65 units along the balloon's own up direction, so it follows the lean: an
    // upright balloon at (2, 1) gives (2, 2.65).
    return t->position() + t->up() * 1.65f;
}

void MultiBalloonInitializer::AttachmentLogic() {
    StartCoroutine(Tilt());
    attachmentCounter += 1;
    // With three balloons the first two pops stop here after starting a tilt, and the third goes
    // on to release the food.
    if (attachmentCounter != GetMultiBalloonDataLength() || !attachmentObject) return;
    engine::GameObject* food = attachmentObject.get();
    // Moves the food out of the bunch, keeping its world position, so that it survives the bunch's
    // destruction.
    food->transform()->SetParent(transform()->parent(), true);
    if (auto* a = food->GetComponent<AttachmentScript>()) a->SetAttachmentColor(randomAttachmentColor);
    // The body is added only now; until the last pop the food just hangs from the bunch.
    if (!food->GetComponent<engine::Rigidbody2D>()) food->AddComponent<engine::Rigidbody2D>();
    // A limit for food that never meets a trigger that ends its fall.
    engine::Destroy(food, attachmentSelfDestroyTime);
    // The spawner refills this bunch's own point: a routine of the bunch would die with it at 1.6 s,
    // and refilling every point piled bunches on the others.
    if (auto* spawner = MultiBalloonSpawnner::instance()) spawner->RefillSpawnPoint(transform()->parent(), 1.5f);
    engine::Destroy(gameObject(), 1.6f);
}

// The 0.1 s wait lets the popped balloon, destroyed at the end of its frame, leave the holder
// before the rest are read. With the default turn of 0.5 s the tilt ends 0.6 s after the pop, well
// within the bunch's last 1.6 s.
engine::Routine MultiBalloonInitializer::Tilt() {
    co_await engine::WaitForSeconds{0.1f};
    std::vector<std::pair<MultiBalloonTapHandler::BalloonStringType, float>> left;
    // With no holder, or no balloons left in it, the list is empty and the bunch turns back to 0.
    if (auto* holder = BalloonsHolderParent.get())
        for (int i = 0; i < holder->childCount(); ++i) {
            engine::Transform* c = holder->GetChild(i);
            auto* tap = c->GetComponent<MultiBalloonTapHandler>();
            if (!tap) continue;
            left.emplace_back(tap->balloonStringType, c->localEulerAngles().z);
        }
    float a = MultiBalloonTiltAngle(left);
    engine::DoRotate(transform(), {0, 0, a}, attachmentRotationTime).SetTarget(gameObject());
}

void MultiBalloonInitializer::PlayPopAudio() {
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(popAudio);
}

void MultiBalloonInitializer::SetAttachmentGO(bool active) {
    if (attachmentObject) attachmentObject->SetActive(active);
}

// Also false once the food has been destroyed.
bool MultiBalloonInitializer::GetAttachmentGoStatus() const { return attachmentObject && attachmentObject->activeSelf(); }

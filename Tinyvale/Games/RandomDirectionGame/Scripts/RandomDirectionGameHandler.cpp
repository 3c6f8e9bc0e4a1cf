/*
 * Keeps characters popping up in the quarters of the screen and sends a tapped one running off
 * along a wave. The game handler owns the list of free quadrants: spawning takes one out, and a
 * tap puts the runner's starting quadrant back. A tap first spawns the replacement, then builds a
 * path from the character's current position to the exit point chosen in Initialize. The character
 * destroys itself when the path ends.
 */
#include "Tinyvale/Games/RandomDirectionGame/Scripts/RandomDirectionGameHandler.h"

#include <algorithm>
#include <cmath>

#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"

namespace RandomDirectionGame::Scripts {

void RandomDirectionGameHandler::Start() {
    availableQuadrants = {Quadrant::TopLeft, Quadrant::TopRight, Quadrant::BottomRight, Quadrant::BottomLeft};
    // Each spawn removes its quadrant from the list, so only TopRight is free afterwards and the
    // first tap fills it.
    for (Quadrant q : {Quadrant::TopLeft, Quadrant::BottomLeft, Quadrant::BottomRight}) SpawnCharacter(q);
}

engine::GameObject* RandomDirectionGameHandler::SpawnCharacter(Quadrant q) {
    float w = ScreenBoundsManager::GetScreenHalfWidth(), h = ScreenBoundsManager::GetScreenHalfHeight();
    bool left = q == Quadrant::TopLeft || q == Quadrant::BottomLeft;
    bool top = q == Quadrant::TopLeft || q == Quadrant::TopRight;
    // Keeps the character one unit inside the outer edge. With a half width of 9, a left one gets
    // x from -8 to 0 and a right one from 0 to 8.
    float x = left ? engine::Random::Range(1 - w, 0.f) : engine::Random::Range(0.f, w - 1);
    float y = top ? engine::Random::Range(0.f, h - 1) : engine::Random::Range(1 - h, 0.f);
    // Taken before the template is looked up, so the quadrant counts as used even when null is
    // returned.
    std::erase(availableQuadrants, q);
    if (characters.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound; size() itself is no valid index.
    const std::string& name = characters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(characters.size())))];
    engine::GameObject* go = engine::Instantiate(name, characterParent ? characterParent.get() : transform());
    if (!go) {
        engine::Log::Warning("RandomDirection: no character template \"" + name + "\"");
        return nullptr;
    }
    go->transform()->SetPosition({x, y, 0});
    go->transform()->SetRotation(engine::Quat::Identity());
    if (auto* c = go->GetComponent<CharacterHandler>()) c->Initialize(q);
    return go;
}

void RandomDirectionGameHandler::AddAvailableQuadrants(Quadrant q) {
    // A quadrant is listed at most once, which keeps the draw in GetRandomQuadrant even.
    if (std::find(availableQuadrants.begin(), availableQuadrants.end(), q) == availableQuadrants.end()) availableQuadrants.push_back(q);
}

Quadrant RandomDirectionGameHandler::GetRandomQuadrant() const {
    if (availableQuadrants.empty()) return Quadrant::TopRight;
    return availableQuadrants[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(availableQuadrants.size())))];
}

engine::GameObject* RandomDirectionGameHandler::GetRandomPath() const {
    if (paths.empty()) return nullptr;
    return paths[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(paths.size())))].get();
}

// --- CharacterHandler ---

void CharacterHandler::Awake() { _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>()); }

void CharacterHandler::Initialize(Quadrant startQuadrant) {
    engine::Transform* t = transform();
    // The template's own scale is saved before it is zeroed, because the tween grows back to it.
    engine::Vec3 scale = t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::DoScale(t, scale, 1.f).SetEase(engine::Ease::OutBack).SetTarget(t);
    _startQuadrant = startQuadrant;
    float w = ScreenBoundsManager::GetScreenHalfWidth(), h = ScreenBoundsManager::GetScreenHalfHeight();
    // The exit point lies beyond the screen on both axes, and the two random signs choose the
    // corner. At least one unit of margin is needed vertically, since the wave can pull the last
    // point back by up to 1.
    float u = engine::Random::Range(w + 1, w + 2);
    float v = engine::Random::Range(h + 1, h + 1.5f);
    float sx = engine::Random::value() < 0.5f ? -1.f : 1.f;
    float sy = engine::Random::value() < 0.5f ? -1.f : 1.f;
    _exitPoint = {sx * u, sy * v, 0};
}

std::vector<engine::Vec3> CharacterHandler::SetWayPoints() const {
    engine::Vec3 p = transform()->position();
    engine::Vec3 e = _exitPoint;
    float dx = e.x - p.x;
    float m = std::abs(dx) < 1e-4f ? 0.f : (e.y - p.y) / dx;
    std::vector<engine::Vec3> points;
    for (int i = 1; i <= NUMBER_OF_POINTS; ++i) {
        // Four steps of a quarter each. From (-4, 2) to (10, -7) x becomes -0.5, 3, 6.5 and 10;
        // the first point is at 2 - 2.25 + sin(-0.5), about -0.73.
        float x = p.x + dx * 0.25f * static_cast<float>(i);
        // The slope line through the character itself, with the wave on top of it.
        points.push_back({x, p.y + m * (x - p.x) + std::sin(x), 0});
    }
    return points;
}

void CharacterHandler::OnPointerDown(engine::ui::PointerEventData&) {
    auto* game = RandomDirectionGameHandler::Instance();
    if (!isMoving) {
        isMoving = true;
        if (game) {
            // The replacement is placed before the runner's quadrant is freed, so it cannot pop up
            // in the place being left. The isMoving test allows one replacement for each
            // character.
            game->SpawnCharacter(game->GetRandomQuadrant());
            game->AddAvailableQuadrants(_startQuadrant);
        }
        engine::Log::Info("RandomDirection: a tapped character runs off; a new one pops up");
    }
    // A second tap sets a new course from where it is; the first run is stopped, not doubled.
    _tweenPath.Kill();
    engine::Transform* t = transform();
    engine::Ref<CharacterHandler> self(this);
    _tweenPath = engine::DoPath(t, SetWayPoints(), pathDuration, engine::PathType::CatmullRom, 10)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(t)
                     .OnComplete([self] {
                         if (self) engine::Destroy(self->gameObject());
                     });
}

} // namespace RandomDirectionGame::Scripts

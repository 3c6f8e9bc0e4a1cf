/*
 * Plays a random sad clip on each animator at the start, and a random happy clip on whichever
 * animator ChangeExpression is given. A null animator, an empty clip list or a null clip plays
 * nothing.
 */
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/MouthHandler.h"

#include "engine/core/Random.h"

namespace _NewGames::Brushing::Scripts {

namespace {
void PlayAny(engine::Animator* animator, const std::vector<engine::ClipPtr>& clips) {
    if (!animator || clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) animator->Play(clip->name);
}
} // namespace

void MouthHandler::Start() {
    for (auto& a : animators) PlayAny(a.get(), sadExpressions);
}

void MouthHandler::ChangeExpression(engine::Animator* animator) { PlayAny(animator, happyExpressions); }

} // namespace _NewGames::Brushing::Scripts

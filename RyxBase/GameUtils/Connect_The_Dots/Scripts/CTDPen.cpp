/*
 * Draws the pen's two lines and decorates the finished one. Update stretches the current line from
 * the last completed position to the pen, while AddCompletedPosition extends the completed line
 * and scatters shines along the new segment. RendererInit fades both lines in through FadeLine.
 * All of them share completedPositions, and until it holds a point the current line isn't updated.
 */
#include "RyxBase/GameUtils/Connect_The_Dots/Scripts/CTDPen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::GameUtils::Connect_The_Dots::Scripts {

namespace {
constexpr float kLineFade = 0.6f;
} // namespace

void CTDPen::FadeLine(engine::LineRenderer* line, engine::Color toStart, engine::Color toEnd, float duration, float delay) {
    if (!line) return;
    // The tween can outlast the line, so the setter goes through this reference and stops touching
    // colours once it is empty.
    engine::Ref<engine::LineRenderer> ref(line);
    engine::Color fromStart = line->startColor, fromEnd = line->endColor;
    // The getter and setter are separate closures that outlive this call, so they share the
    // progress value on the heap.
    auto progress = std::make_shared<float>(0.f);
    engine::Tweens::To([progress] { return *progress; },
                       [ref, progress, fromStart, fromEnd, toStart, toEnd](float t) {
                           *progress = t;
                           if (!ref) return;
                           ref->startColor = engine::Color::Lerp(fromStart, toStart, t);
                           ref->endColor = engine::Color::Lerp(fromEnd, toEnd, t);
                       },
                       1.f, duration)
        .SetDelay(delay)
        .SetTarget(line);
}

void CTDPen::Awake() {
    Draggable::Awake();
    // Update writes indices 0 and 1, so the line needs its two points beforehand.
    if (currentLineRenderer) currentLineRenderer->SetPositionCount(2);
    hoverAction = GetComponent<GameUtils::Scripts::Basic::HoverActions::TimerHoverAction>();
}

void CTDPen::Update() {
    if (!currentLineRenderer || completedPositions.empty()) return;
    currentLineRenderer->SetPosition(0, completedPositions.back());
    currentLineRenderer->SetPosition(1, transform()->position());
}

void CTDPen::RendererInit(float initialDelay) {
    const engine::Color clear{0, 0, 0, 0};
    for (engine::LineRenderer* line : {completedLineRenderer.get(), currentLineRenderer.get()}) {
        if (!line) continue;
        // The present colours become the fade's targets, so they have to be read before the line
        // is cleared. Call this while the lines have their final colours; during a fade it would
        // take half-faded ones as targets.
        engine::Color s = line->startColor, e = line->endColor;
        line->startColor = clear;
        line->endColor = clear;
        FadeLine(line, s, e, kLineFade, initialDelay);
    }
}

void CTDPen::AddCompletedPosition(engine::Vec3 position) {
    completedPositions.push_back(position);
    if (completedLineRenderer) {
        // The count has to grow before the new last index can be written.
        completedLineRenderer->SetPositionCount(static_cast<int>(completedPositions.size()));
        completedLineRenderer->SetPosition(static_cast<int>(completedPositions.size()) - 1, position);
    }
    if (completedPositions.size() >= 2)
        AddShineBetweenPositions(position, completedPositions[completedPositions.size() - 2]);
}

void CTDPen::DecreaseDistanceBetweenVectorsByPercentage(engine::Vec3& pos1, engine::Vec3& pos2, float percentage) {
    engine::Vec3 d = pos2 - pos1;
    if (d.Length() <= 0.00001f) return;
    engine::Vec3 step = d * percentage;
    pos1 = pos1 + step;
    pos2 = pos2 - step;
}

std::vector<engine::Vec3> CTDPen::ShinePositions(engine::Vec3 pos1, engine::Vec3 pos2, float randomT) {
    // Moving both ends by 0.7 takes them past each other: ends at 0 and 10 become 7 and 3, which
    // leaves a stretch of 4.
    DecreaseDistanceBetweenVectorsByPercentage(pos1, pos2, 0.7f);
    float length = (pos1 - pos2).Length();
    std::vector<engine::Vec3> out;
    if (length < 0.5f) return out;
    if (length <= 4.f) {
        out.push_back(engine::Vec3::Lerp(pos2, pos1, randomT));
        return out;
    }
    // A stretch of 10 gives 4 shines at 0, 0.25, 0.5 and 0.75 of the way from pos2, so the pos1
    // end stays free. Lengths here exceed 4, so count is at least 1.
    int count = static_cast<int>(std::floor(length / 2.5f));
    for (int i = 0; i < count; ++i) out.push_back(engine::Vec3::Lerp(pos2, pos1, static_cast<float>(i) / count));
    return out;
}

void CTDPen::AddShineBetweenPositions(engine::Vec3 pos1, engine::Vec3 pos2) {
    auto points = ShinePositions(pos1, pos2, engine::Random::Range(0.f, 1.f));
    if (_shineForLinerendererLst.empty()) return;
    engine::Transform* parent = transform()->parent();
    for (const engine::Vec3& p : points) {
        // Using the result as an index relies on the integer Range leaving out its upper bound.
        // The empty list has already returned above.
        const std::string& name =
            _shineForLinerendererLst[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_shineForLinerendererLst.size())))];
        engine::GameObject* shine = engine::Instantiate(name, parent);
        if (!shine) continue;
        // The points are in world space, so they are set as world position after parenting.
        shine->transform()->SetPosition(p);
        shine->transform()->SetRotation(engine::Quat::Identity());
    }
}

} // namespace RyxBase::GameUtils::Connect_The_Dots::Scripts

#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The first-run onboarding under `canvas`, inactive until the splash shows it: a welcome page that
// asks the child's age, a page of interests, a processing page that reports the answers, and a
// last page whose play button closes the onboarding.
engine::GameObject* BuildOnboarding(engine::Transform* canvas);

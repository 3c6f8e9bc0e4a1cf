#pragma once
#include <string>

#include "engine/core/Math.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace Tinyvale::Games::Common::Scripts {

// Victory stars over the visible screen.
class VictoryAnimationHandler : public NUX::GameUtils::SingletonBehaviour<VictoryAnimationHandler> {
public:
    static constexpr int kStarCount = 20;
    static constexpr float kStarZ = -2.f;

    std::string starTemplate; // template data: the name of the star's template (it animates and removes itself)

    void Start() override;

    void VictoryAnim();
    // The given z is ignored: stars always sit in front of the game.
    void SpawnStar(engine::Vec3 starPos);

    float xMin() const { return _xMin; }
    float xMax() const { return _xMax; }
    float yMin() const { return _yMin; }
    float yMax() const { return _yMax; }

private:
    float _xMin = 0, _xMax = 0, _yMin = 0, _yMax = 0;
};

} // namespace Tinyvale::Games::Common::Scripts

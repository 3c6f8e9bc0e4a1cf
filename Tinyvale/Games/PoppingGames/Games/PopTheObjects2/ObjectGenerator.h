#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Sprite;
} // namespace engine

namespace PoppingGames::Games::PopTheObjects2::Scripts {

// Every second an object with a random picture falls from above the top; a tap takes it away.
class ObjectGenerator : public engine::Component {
public:
    // Template data.
    std::string _objectTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> _objectSpriteList;

    void Awake() override;
    int popped() const { return _popped; }

private:
    engine::Routine Generate();

    float _initialXRange = 0;
    float _initialYPos = 0;
    int _popped = 0;
};

} // namespace PoppingGames::Games::PopTheObjects2::Scripts

/*
 * Hands out random balloon looks and splash shapes from two lists filled in beforehand, each
 * through its own index generator made on first use.
 */
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonDataHandler.h"

#include "engine/core/Log.h"

namespace Tinyvale::Games::PopColoring::Scripts::Main {

void BalloonDataHandler::Start() { MakeGenerators(); }

void BalloonDataHandler::MakeGenerators() {
    // Made once with the list's size at that moment, so fill the lists before the first request;
    // entries added later are not counted.
    if (!_randomBalloonGenerator)
        _randomBalloonGenerator = std::make_unique<Common::Scripts::TrueRandomGenerator>(static_cast<int>(_balloonDataList.size()));
    if (!_randomSplashGenerator)
        _randomSplashGenerator = std::make_unique<Common::Scripts::TrueRandomGenerator>(static_cast<int>(_splashDataList.size()));
}

BalloonData BalloonDataHandler::GetRandomBalloonData() {
    MakeGenerators(); // a balloon made before this object's first frame still gets a look
    int i = _randomBalloonGenerator->GetTrueRandomIndex();
    // Catches an empty list too. The caller then gets a null sprite and white, which
    // SetBalloonSprite tolerates.
    if (i < 0 || i >= static_cast<int>(_balloonDataList.size())) {
        engine::Log::Warning("PopColoring: no balloon looks to give");
        return {};
    }
    return _balloonDataList[static_cast<size_t>(i)];
}

SplashData BalloonDataHandler::GetRandomSplashData() {
    MakeGenerators();
    int i = _randomSplashGenerator->GetTrueRandomIndex();
    if (i < 0 || i >= static_cast<int>(_splashDataList.size())) {
        engine::Log::Warning("PopColoring: no splash shapes to give");
        return {};
    }
    return _splashDataList[static_cast<size_t>(i)];
}

} // namespace Tinyvale::Games::PopColoring::Scripts::Main

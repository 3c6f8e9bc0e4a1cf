#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonData.h"
#include "engine/core/Component.h"

namespace Tinyvale::Games::PopColoring::Scripts::Main {

// The balloon template and the looks and splashes balloons are given, drawn without repeats.
class BalloonDataHandler : public engine::Component {
public:
    std::string _balloonTemplate;
    std::vector<BalloonData> _balloonDataList;
    std::vector<SplashData> _splashDataList;

    void Start() override;
    // An empty list gives an empty look (and a log line), never a crash.
    BalloonData GetRandomBalloonData();
    SplashData GetRandomSplashData();

private:
    void MakeGenerators();
    std::unique_ptr<Common::Scripts::TrueRandomGenerator> _randomBalloonGenerator;
    std::unique_ptr<Common::Scripts::TrueRandomGenerator> _randomSplashGenerator;
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Main

/*
 * Puts the setup of the balloon and pop-it games, along with several toy-board, puzzle, farm and
 * arcade games, behind a single call. The function runs each game's own register function in turn,
 * keeps no state and looks at no result. What a game builds stays in its own sources; here it
 * needs its header and its call. Code that opens one of these games by name depends on this call
 * having run first.
 */
#include "Tinyvale/Games/BalloonAndPopItGames.h"

#include "Tinyvale/Games/Balloons/PopToChomp/PopToChompGame.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"
#include "Tinyvale/Games/Balloons/SantaBalloonAdventure/SantaBalloonAdventureGame.h"
#include "Tinyvale/Games/Fireworks/FireworksGames.h"
#include "Tinyvale/Games/BusyBoard/BusyBoardTemplate.h"
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopBoardTemplate.h"
#include "Tinyvale/Games/ToyBoards/ToyBoardsTemplate.h"
#include "Tinyvale/Games/FarmThemeGames/FarmThemeGames.h"
#include "Tinyvale/Games/ArcadeTapGames.h"
#include "Tinyvale/Games/PhysicsSorting/PhysicsSortingGame.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/WaterSplatGame.h"
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonsGame.h"
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedGame.h"
#include "Tinyvale/Games/Floatsy2/DotConnect/JoinTheDotsGame.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/SurprisePopGame.h"
#include "Tinyvale/Games/BalloonMaking/Common/BalloonMakingGame.h"
#include "Tinyvale/Games/Balloons/MemoryBoxPop/MemoryBoxPopGame.h"
#include "Tinyvale/Games/Balloons/DartPop/DartPopGame.h"
#include "Tinyvale/Games/PopColoring/PopColoringTemplates.h"
#include "Tinyvale/Games/PopIt/PopItToys/PopItToysGame.h"
#include "Tinyvale/Games/PopToFill/PopToFillGame.h"
#include "Tinyvale/Games/PuzzlePop/PuzzlePopGame.h"
#include "Tinyvale/Games/ShapePuzzle/ShapePuzzleGame.h"
#include "Tinyvale/Games/HalfFruitMatching/HalfFruitMatchGame.h"
#include "Tinyvale/Games/_NewGames/Brushing/BrushingGame.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairGame.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItGame.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerGamePopIt.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/ShapeTracingPopItGame.h"
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectDotsPopItGame.h"
#include "Tinyvale/Games/Pop_Learn/PopLearnGames.h"
#include "Tinyvale/Games/PopIt/PopItMaze/PopItMazeGame.h"
#include "Tinyvale/Games/PopIt/PopItKeyboard/PopItKeyboardGame.h"
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects2/PopTheObjectsGame.h"
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentsGames.h"
#include "Tinyvale/Games/SurpriseEggs/SurpriseEggsGame.h"
#include "Tinyvale/Games/ShapesToy/ShapesToyGame.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonGames.h"
#include "Tinyvale/Games/PoppingGames/SplatTheBalloon/SplatTheJellyGame.h"

namespace Tinyvale::Games {

// An include alone registers nothing: a game whose call is left out stays unknown by name unless
// other code registers it. There is no guard against a second run, which would go through every
// register function again.
void RegisterBalloonAndPopItGames() {
    RisingBalloons::RegisterRisingBalloons();
    Floatsy::Games::BalloonWaterSplat::RegisterWaterSplat();
    Floatsy::Games::RollingBalloons::RegisterRollingBalloons();
    PopToFeed::RegisterPopToFeed();
    Floatsy2::MultipleBalloonSurprisePop::RegisterSurprisePop();
    // BalloonMaking is a top-level namespace, found because name lookup widens from
    // Tinyvale::Games outwards. The call registers two names, "BalloonMaking" for the game and
    // "MakingBalloon" for the balloon, which the running game instantiates by name.
    BalloonMaking::Common::RegisterBalloonMaking();
    MemoryBoxPop::RegisterMemoryBoxPop();
    DartPop::RegisterDartPop();
    // The spelling follows the namespace, not the folder: the header lies under PopIt/PopItToys,
    // the function in PopItGames::Common::Scripts.
    PopItGames::Common::Scripts::RegisterPopItToysGame();
    _QZ::Games::ColoringPopIt::Scripts::RegisterColoringPopIt();
    _QZ::Games::RunnerGamePopIt::Scripts::RegisterPopItRunner();
    _QZ::Games::ShapeTracingPopIt::Scripts::RegisterShapeTracingPopIt();
    _QZ::Games::ConnectDotsPopIt::Scripts::RegisterConnectDotsPopIt();
    Tinyvale::Games::Pop_Learn::RegisterPopLearnGames();
    RegisterPopItMaze();
    RegisterPopItKeyboard();
    PoppingGames::PopTheBalloon::RegisterPopTheBalloonGames();
    PoppingGames::SplatTheBalloon::RegisterSplatTheJelly();
    PoppingGames::Games::PopTheObjects2::Scripts::RegisterPopTheObjects();
    PopToChomp::RegisterPopToChomp();
    SantaBalloonAdventure::RegisterSantaBalloonAdventure();
    Tinyvale::Fireworks::RegisterFireworksGames();
    BusyBoard::RegisterBusyBoardGames();
    PopColoring::RegisterPopColoring();
    PopToFill::RegisterPopToFill();
    PuzzlePop::RegisterPuzzlePop();
    // The workshop board has a header and a register function of its own, so the BusyBoard call
    // above does not stand in for it.
    BusyBoard::RegisterWorkshopBoard();
    MusicalInstruments::RegisterMusicalInstrumentsGames();
    SurpriseEggs::RegisterSurpriseEggs();
    ShapesToy::RegisterShapesToy();
    ToyBoards::RegisterToyBoardGames();
    FarmThemeGames::RegisterFarmThemeGames();
    RegisterArcadeTapGames();
    ::PhysicsSorting::RegisterPhysicsSorting();
    // The neighbouring calls that begin with :: start their lookup at global scope, so a namespace
    // of the same name inside Tinyvale::Games could not be picked by mistake.
    Floatsy2::DotConnect::RegisterJoinTheDots();
    ::ShapePuzzle::RegisterShapePuzzleGames();
    ::HalfFruitMatching::RegisterHalfFruitMatch();
    ::_NewGames::Brushing::RegisterTeethBrushing();
    ::WobboPreschool::RegisterMatchThePair();
}

} // namespace Tinyvale::Games

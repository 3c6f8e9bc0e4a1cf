#pragma once

// The contract between the game screen and a mini-game on the game's root object: the screen calls
// StartGame on every implementer once its reveal has finished, and StopGame on the first one when
// the player leaves.
class IGameHandler {
public:
    virtual ~IGameHandler() = default;
    virtual void StartGame() = 0;
    virtual void StopGame() = 0;
};

class IExtendedGameHandler : public IGameHandler {
public:
    virtual void HideGameGuide() = 0;
};

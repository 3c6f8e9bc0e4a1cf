#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/GameRecords.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Component.h"

// The part of a category screen that shows the games; the panel template carries one kind of it.
class SubSelectionPanelHandler : public engine::Component {
public:
    using Action = std::function<void()>;
    // Shown for a game whose picture the category's atlas does not have.
    static constexpr const char* kMissingPicture = "Star";

    SubSelectionData subSelectionData;
    // Empty when the category's atlas did not load.
    std::optional<engine::SpriteAtlasAsset> spriteAtlas;

    void Init(const SubSelectionData& data, const std::optional<engine::SpriteAtlasAsset>& atlas);

    virtual void SetUp() = 0;
    virtual void OnBackPressed() = 0;
    virtual void OnSceneReveal() = 0;

    // A tap on a game: remember it, come back here afterwards, and open the game screen.
    static Action GetButtonAction(const GameData& gameData);

protected:
    // The atlas sprite for a game, or the stand-in (with a log line) when the atlas lacks it.
    std::string PictureFor(const GameData& game) const;
};

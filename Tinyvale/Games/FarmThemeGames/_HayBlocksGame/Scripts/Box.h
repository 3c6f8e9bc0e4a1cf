#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

// One square of a hay block: the cell it was last entered in, by grid index (-1: never entered).
class Box : public engine::Component {
public:
    int myRow = -1; // x index
    int myCol = -1; // y index

    void SetIndexes(int row, int column);
    void ResetIndexes();
    int GetRow() const { return myRow; }
    int GetCol() const { return myCol; }

    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<Box>(); }
};

// One block type of the tray: its icon and the template of the block it makes.
struct BlockData {
    std::shared_ptr<engine::Sprite> blockSprite;
    std::string blockTemplate;
};

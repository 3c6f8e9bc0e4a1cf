/*
 * Sets, clears and copies a box's pair of grid indexes; a copy from another component type changes
 * nothing and returns false.
 */
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/Box.h"


void Box::SetIndexes(int row, int column) {
    myRow = row;
    myCol = column;
}

void Box::ResetIndexes() {
    myRow = -1;
    myCol = -1;
}

bool Box::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const Box*>(&other);
    if (!o) return false;
    myRow = o->myRow;
    myCol = o->myCol;
    return true;
}

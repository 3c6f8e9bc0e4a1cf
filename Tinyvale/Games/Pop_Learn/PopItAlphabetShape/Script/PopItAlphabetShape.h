/*
 * Gives the letter game component types of its own over shared bases: the manager adds nothing,
 * and the bubble only answers that its pop sound stays the same.
 */
#pragma once
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/PopItShapeHandler.h"
#include "Tinyvale/Games/Squishle/Common/Scripts/PopChangeBehaviour.h"

namespace Tinyvale::Games::Pop_Learn::PopItAlphabetShape::Script {

class PopItAlphabetShapeHandler : public Common::Scripts::PopItShapeHandler {};

// A letter's bubble: the same pop every time.
class PopChangeAlphabet : public Squishle::Common::Scripts::PopChangeBehaviour {
protected:
    bool VariesPopSound() const override { return false; }
};

} // namespace Tinyvale::Games::Pop_Learn::PopItAlphabetShape::Script

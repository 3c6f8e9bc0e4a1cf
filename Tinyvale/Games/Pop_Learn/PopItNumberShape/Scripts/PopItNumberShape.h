#pragma once
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/PopItShapeHandler.h"
#include "Tinyvale/Games/Squishle/Common/Scripts/PopChangeBehaviour.h"

namespace Tinyvale::Games::Pop_Learn::PopItNumberShape::Scripts {

class PopItNumberShapeHandler : public Common::Scripts::PopItShapeHandler {};

// A numeral's bubble: its pop sound varies a little each time.
class PopChange : public Squishle::Common::Scripts::PopChangeBehaviour {
protected:
    bool VariesPopSound() const override { return true; }
};

} // namespace Tinyvale::Games::Pop_Learn::PopItNumberShape::Scripts

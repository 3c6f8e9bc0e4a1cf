#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Join-the-dots pictures as point lists in world units around their middle (about 7 wide, 6 tall):
// the dots in drawing order, the line pieces running from each dot to the next (and from the last back
// to the first when closed), and an emoji for what the outline becomes.
struct DotPicture {
    std::string name;
    std::string emoji;
    std::vector<Vec2> points;
    bool closed = true;
};
// "Star", "Heart", "House", "Fish", "Boat".
const std::vector<DotPicture>& DotPictures();

} // namespace engine

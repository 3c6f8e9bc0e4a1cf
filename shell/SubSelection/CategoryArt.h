#pragma once
#include <string>
#include <string_view>
#include <vector>

// The pictures of the category screens, drawn at load: a card per game (its atlas sprite), the
// scenery strip of each category's backdrop, and the screen's round arrow and home buttons.
namespace CategoryArt {

inline constexpr const char* kArrowLeft = "SubSelection_ArrowLeft";
inline constexpr const char* kArrowRight = "SubSelection_ArrowRight";
inline constexpr const char* kHome = "SubSelection_Home";

// The kinds of scenery at the bottom of a category backdrop.
enum class Ground { Hills, Field, Floor, City, Waves, Stage };

// "RisingBalloons" -> "Rising Balloons".
std::string SpacedName(std::string_view camelCase);
// The sprite name of a category's scenery strip.
std::string GroundSprite(const std::string& categoryName);

// How a game's name sits on its card's white band (the card is 87 x 100 units): one line, or two
// split at a space, in letters `height` units tall.
struct CardLabel {
    std::vector<std::string> lines;
    float height = 0;
};
CardLabel LayOutCardLabel(const std::string& name);
// Widest a label line may be on the band, in card units.
inline constexpr float kCardLabelRoom = 65.f;
// How wide a line of card text is for each unit of its height.
float CardTextWidthPerHeight(const std::string& text);

void RegisterCategoryArt();

} // namespace CategoryArt

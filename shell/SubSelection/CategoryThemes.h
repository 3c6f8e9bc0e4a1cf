#pragma once
#include <cstdint>
#include <vector>

#include "shell/SubSelection/CategoryArt.h"

// How each category's screen is dressed: its games' pictures and its backdrop.
struct CategoryDecor {
    const char* sprite;
    float x, y;        // world units from the screen's centre
    float height;      // world units
    bool bobs = false; // drifts gently up and down
};

struct CategoryGamePicture {
    const char* game; // the sprite name after "<category>_"
    const char* emoji;
};

struct CategoryTheme {
    const char* category;
    CategoryArt::Ground ground;
    uint32_t groundBack, groundFront; // 0xRRGGBBAA
    std::vector<CategoryGamePicture> games;
    std::vector<CategoryDecor> decor;
};

const std::vector<CategoryTheme>& CategoryThemes();

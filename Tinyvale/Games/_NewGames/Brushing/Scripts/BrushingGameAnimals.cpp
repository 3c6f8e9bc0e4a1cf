/*
 * Starts the closing clip and returns how long the caller should wait; without either clip that is
 * -0.5.
 */
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingGameAnimals.h"

float BrushingGameAnimals::PlayCloseAnimation() {
    if (animator && closingAnimation) animator->Play(closingAnimation->name);
    float closing = closingAnimation ? closingAnimation->length() : 0.f;
    float thumbs = thumbsUpAnimation ? thumbsUpAnimation->length() : 0.f;
    return closing + thumbs - 0.5f;
}

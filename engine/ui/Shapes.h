#pragma once
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A disc centred in the rect, anti-aliased. Its radius is fillAmount of `radius` (half the rect's
// diagonal when 0, so a full circle covers the rect): grow fillAmount for a circle wipe.
class FilledCircle : public Graphic {
public:
    float fillAmount = 1;
    float radius = 0;
    void Populate(const UiDrawArgs& args) override;
};

// A rect with round corners in its colour (anti-aliased), cornerRadius in canvas units.
class RoundedRect : public Graphic {
public:
    float cornerRadius = 16;
    void SetCornerRadius(float r) { cornerRadius = r; }
    void Populate(const UiDrawArgs& args) override;
};

} // namespace engine::ui

/*
 * Holds the settings of a background picker that runs again on every enable, so consecutive picks
 * may repeat.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Image;
}

// Picks one of several backgrounds at random each time it is enabled.
class ChangableBG : public engine::Component {
public:
    std::vector<std::string> allSpritesArray;
    // True uses targetSpriteRenderer and false uses targetImage; the other target is ignored even
    // when it is set.
    bool isSpriteRenderer = true;
    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;
    engine::Ref<engine::ui::Image> targetImage;

    void OnEnable() override { ChangeBGMethod(); }
    void ChangeBGMethod();
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ChangableBG>(); }
};

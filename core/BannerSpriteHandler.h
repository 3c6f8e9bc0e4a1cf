#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace KidsAppPlugin::Scripts {

// The backdrop behind the top banner: hidden when the network was never found, otherwise sized to
// the banner's height plus a margin and hung from the top edge of the play area.
class BannerSpriteHandler : public engine::Component {
public:
    static constexpr float kMargin = 0.25f;
    static constexpr float kScreenHalfHeight = 5.76f;

    engine::Ref<engine::SpriteRenderer> bannerSpriteRenderer;

    void Start() override;

private:
    engine::Routine Place();
};

// Scene objects and asset files may carry these; they do nothing.
class AdNetworkHandler : public engine::Component {};
class AdHandler : public engine::Component {};
struct AdsPreferencesSO {};

} // namespace KidsAppPlugin::Scripts

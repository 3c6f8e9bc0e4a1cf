/*
 * Combines the component base with the hover interface, so hover behaviours can sit on objects.
 */
#pragma once
#include "RyxBase/GameUtils/Scripts/Basic/IHoverAction.h"
#include "engine/core/Component.h"

namespace RyxBase::GameUtils::Scripts::Basic::HoverActions {

class HoverAction : public engine::Component, public IHoverAction {};

} // namespace RyxBase::GameUtils::Scripts::Basic::HoverActions

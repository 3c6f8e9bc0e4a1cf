#pragma once
#include "engine/core/Component.h"

// A marker scenes may carry; it does nothing.
class ScreenFadeTransition : public engine::Component {};

#pragma once
#include "utils/GameUtils/EasingFunction.h"

// The game's own namespace offers the same curves under its name.
namespace Library {
using EasingFunction = NUX::GameUtils::EasingFunction;
} // namespace Library

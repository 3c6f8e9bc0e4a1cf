#pragma once
#include "utils/GameUtils/Collider2DExtension.h"

namespace Library::Extensions {
using Collider2DExtension = NUX::GameUtils::Collider2DExtension;
} // namespace Library::Extensions

#pragma once
#include "utils/GameUtils/DateTimeExtension.h"

namespace Library::Extensions {
using NUX::GameUtils::DateTime;
using DateTimeExtension = NUX::GameUtils::DateTimeExtension;
} // namespace Library::Extensions

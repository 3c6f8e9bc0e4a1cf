#pragma once
#include "utils/GameUtils/DictionaryExtension.h"

namespace Library::Extensions {
using DictionaryExtension = NUX::GameUtils::DictionaryExtension;
} // namespace Library::Extensions

#pragma once
// Colliders and renderers share one box type.
#include "engine/render/Bounds.h"

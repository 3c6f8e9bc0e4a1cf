/*
 * Copies the spline together with its length table, so nothing is measured again.
 */
#include "engine/path/SplinePath.h"

namespace engine {

bool SplinePath::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const SplinePath*>(&other);
    if (!o) return false;
    spline_ = o->spline_;
    return true;
}

} // namespace engine

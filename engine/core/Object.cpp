/*
 * Numbers objects from 1 and clears their shared liveness on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int g_nextId = 1;
}
Object::Object() : state_(std::make_shared<ObjectState>()), id_(g_nextId++) {}
Object::~Object() { state_->alive = false; }
} // namespace engine

/*
 * Ties each object's lifetime to a shared token, so handles that outlive it read null.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {
    life_->target = this;
}

Object::~Object() {
    life_->target = nullptr;
}

}  // namespace engine

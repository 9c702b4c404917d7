/*
 * Forwards a component's transform, tag and message calls to its owning object, and answers type
 * checks for ComponentCast. The forwarding needs owner_, which GameObject::Attach sets, so it
 * cannot be used in a component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Component) {}

Transform* Component::transform() const {
    return owner_->transform();
}
const std::string& Component::tag() const {
    return owner_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return owner_->tag == t;
}

namespace detail {
std::optional<bool> IsRegisteredA(const Component& c, const TypeInfo& want) {
    // Nullopt sends ComponentCast on to dynamic_cast, whereas false would make it return null.
    if (want.kind == TypeInfo::Kind::Unregistered) return std::nullopt;
    return c.GetType().IsA(want);
}
}  // namespace detail

void Component::SendMessage(std::string_view op) const {
    owner_->SendMessage(op);
}
void Component::BroadcastMessage(std::string_view op) const {
    owner_->BroadcastMessage(op);
}
void Component::SendMessage(std::string_view op, const Json& arg) const {
    owner_->SendMessage(op, arg);
}
void Component::BroadcastMessage(std::string_view op, const Json& arg) const {
    owner_->BroadcastMessage(op, arg);
}

}  // namespace engine

// Delayed calls (Invoke): an operation of a behaviour's type by name, once after a delay or
// repeated at a rate, on scaled time, after the routines.
#include <nlohmann/json.hpp>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"

namespace engine {

void World::AddInvoke(Behaviour* owner, std::string_view op, float delay, float rate) {
    if (!owner) return;
    if (!owner->GetType().FindOp(op)) {
        Debug::LogWarning("Trying to Invoke method: " + owner->GetType().name + "." +
                          std::string(op) + " couldn't be called.");
        return;
    }
    invokes_.push_back({owner, std::string(op), time_ + std::max(0.f, delay), rate});
}

void World::CancelInvokes(const Behaviour* owner, std::string_view op) {
    for (auto& e : invokes_)
        if (e.owner == owner && (op.empty() || e.op == op)) e.cancelled = true;
}

bool World::HasInvoke(const Behaviour* owner, std::string_view op) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.owner == owner && (op.empty() || e.op == op)) return true;
    return false;
}

void World::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || time_ + kTimeSlack < invokes_[i].due) continue;
        Behaviour* b = invokes_[i].owner;
        // Delayed calls fire on disabled behaviours too, but wait while the object is inactive.
        if (!b->gameObject()->activeInHierarchy()) continue;
        std::string op = invokes_[i].op;
        if (invokes_[i].rate > 0.f)
            invokes_[i].due += invokes_[i].rate;
        else
            invokes_[i].cancelled = true;
        if (const OpInfo* info = b->GetType().FindOp(op); info && info->params.empty()) {
            Json result;
            GuardCallback(b, "Invoke", [&] {
                std::string err = info->invoke(static_cast<Object*>(b), nullptr, nullptr, result);
                if (!err.empty()) Debug::LogError("Invoke " + op + ": " + err);
            });
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

}  // namespace engine
